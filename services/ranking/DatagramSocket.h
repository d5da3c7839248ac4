#pragma once
// The UDP socket under the ranking transport, as a seam: the game uses PosixUdpSocket, tests feed
// datagrams through a scripted one. The socket is bound to the one server: it takes datagrams from
// that address and port only.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "services/ranking/PacketFormat.h"

namespace ranking {

class DatagramSocket {
public:
    enum class Status {
        Datagram,  // `size` bytes arrived
        Nothing,   // nothing waiting
        Error,     // the network refused (for example the server's port is closed)
    };
    struct Received {
        Status status = Status::Nothing;
        std::size_t size = 0;
    };

    virtual ~DatagramSocket() = default;
    // A non-blocking socket on any local port, connected to `server`. False when it cannot open.
    virtual bool Open(const ServerEndpoint& server) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Send(ByteView datagram) = 0;
    // A datagram longer than `buffer` is dropped, as if it had not come.
    virtual Received Receive(std::span<std::uint8_t> buffer) = 0;
    // Waits at most `timeoutMs` for a datagram to read. Whether one is there; a socket that cannot
    // wait answers at once.
    virtual bool WaitReadable(int /*timeoutMs*/) const { return false; }
    virtual void Close() = 0;
};

using DatagramSocketFactory = std::function<std::unique_ptr<DatagramSocket>()>;

}  // namespace ranking
