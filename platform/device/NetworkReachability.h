#pragma once
// Whether the internet may be reachable, asked cheaply and without traffic: some network interface
// other than loopback is up and running with an address. A true answer does not promise a server
// answers; a false one means nothing can.

namespace device {

bool HasNetworkInterfaceUp();

}  // namespace device
