#pragma once
// The desktop's UDP socket: non-blocking, connected to the server so that the kernel drops every
// datagram from any other address or port.

#include "services/ranking/DatagramSocket.h"

namespace ranking {

class PosixUdpSocket final : public DatagramSocket {
public:
    // Room in the kernel for a burst of answers between two frames.
    static constexpr int kReceiveBufferBytes = 256 * 1024;

    ~PosixUdpSocket() override { Close(); }
    bool Open(const ServerEndpoint& server) override;
    bool IsOpen() const override { return descriptor >= 0; }
    bool Send(ByteView datagram) override;
    Received Receive(std::span<std::uint8_t> buffer) override;
    void Close() override;
    // The local port the system chose (0 while closed).
    std::uint16_t LocalPort() const;
    bool WaitReadable(int timeoutMs) const override;

private:
    int descriptor = -1;
};

}  // namespace ranking
