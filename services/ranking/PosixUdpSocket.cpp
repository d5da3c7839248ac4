/*
 * Wraps one connected, non-blocking UDP descriptor. Open creates it and fixes the peer, after
 * which Send and Receive need no address. A descriptor of -1 means closed, and the methods check
 * for it, so calls before Open or after Close fail quietly.
 */
#include "services/ranking/PosixUdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace ranking {

bool PosixUdpSocket::Open(const ServerEndpoint& server) {
    // Reopening would otherwise leak the earlier descriptor.
    Close();
    sockaddr_storage address{};
    socklen_t length = 0;
    if (server.ipv6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(server.port);
        std::memcpy(&v6->sin6_addr, server.address.data(), 16);
        v6->sin6_scope_id = server.scopeId;
        length = sizeof(sockaddr_in6);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(server.port);
        std::memcpy(&v4->sin_addr, server.address.data(), 4);
        length = sizeof(sockaddr_in);
    }
    descriptor = socket(address.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        logging::Error("ranking > cannot open a UDP socket: {0}", std::strerror(errno));
        return false;
    }
    const int bufferBytes = kReceiveBufferBytes;
    // The result is ignored because a smaller buffer still works.
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    // On UDP this sends nothing, so success does not show that the server is there.
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        logging::Error("ranking > cannot address the ranking server: {0}", std::strerror(errno));
        Close();
        return false;
    }
    return true;
}

bool PosixUdpSocket::Send(ByteView datagram) {
    if (descriptor < 0) return false;
    return send(descriptor, datagram.data(), datagram.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(datagram.size());
}

DatagramSocket::Received PosixUdpSocket::Receive(std::span<std::uint8_t> buffer) {
    while (descriptor >= 0) {
        // MSG_TRUNC returns the real length even when the buffer is smaller: 600 bytes into a
        // 508-byte buffer return 600, and the datagram is skipped. A size of 0 is a valid empty
        // datagram.
        const ssize_t size = recv(descriptor, buffer.data(), buffer.size(), MSG_TRUNC);
        if (size >= 0) {
            if (static_cast<std::size_t>(size) > buffer.size()) continue;  // cut short: not a datagram we can read
            return {Status::Datagram, static_cast<std::size_t>(size)};
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {Status::Nothing, 0};
        // On a connected socket this can be the late report of an earlier send, such as a refused
        // port.
        return {Status::Error, 0};
    }
    return {Status::Nothing, 0};
}

std::uint16_t PosixUdpSocket::LocalPort() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (descriptor < 0 || getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

bool PosixUdpSocket::WaitReadable(int timeoutMs) const {
    if (descriptor < 0) return false;
    pollfd wait{descriptor, POLLIN, 0};
    // A pending socket error also counts as readable, and Receive then reports it. A timeout or an
    // interrupted wait gives false.
    return poll(&wait, 1, timeoutMs) > 0;
}

void PosixUdpSocket::Close() {
    if (descriptor >= 0) close(descriptor);
    // Makes a second Close harmless; the number may by then belong to another file.
    descriptor = -1;
}

}  // namespace ranking
