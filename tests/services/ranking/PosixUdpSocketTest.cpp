// The desktop socket takes datagrams from the ranking server's address and port only.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "services/ranking/PosixUdpSocket.h"

namespace ranking {
namespace {

// A plain UDP socket on a free loopback port.
class LoopbackPeer {
public:
    LoopbackPeer() {
        descriptor = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still 0, so the kernel picks a free one and parallel runs do
        // not collide.
        bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        // Asks the kernel which port it chose. `length` must hold the buffer size before the call,
        // and the port comes back in network order, hence the ntohs.
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~LoopbackPeer() { close(descriptor); }
    void SendTo(std::uint16_t toPort, std::uint8_t byte) const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(toPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(descriptor, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    int descriptor = -1;
    std::uint16_t port = 0;
};

TEST(RankingSocket, OnlyTheServerGetsThrough) {
    const LoopbackPeer server;
    const LoopbackPeer stranger;
    PosixUdpSocket game;
    ASSERT_TRUE(game.Open(*ServerEndpoint::FromText("127.0.0.1", server.port)));
    // The stranger sends first on purpose. If its datagram were let in, it would be ahead in the
    // queue and Receive would return 0x66.
    stranger.SendTo(game.LocalPort(), 0x66);
    server.SendTo(game.LocalPort(), 0x0d);

    std::uint8_t buffer[16];
    // Waits up to two seconds for a datagram, so the Receive below does not depend on it having
    // arrived already.
    ASSERT_TRUE(game.WaitReadable(2000));
    const auto received = game.Receive(buffer);
    ASSERT_EQ(received.status, DatagramSocket::Status::Datagram);
    EXPECT_EQ(received.size, 1u);
    EXPECT_EQ(buffer[0], 0x0d) << "the stranger's datagram never reaches the game";
    // An empty second read shows that the stranger's datagram is not waiting behind the server's
    // one either.
    EXPECT_EQ(game.Receive(buffer).status, DatagramSocket::Status::Nothing);
}

}  // namespace
}  // namespace ranking
