#pragma once
// Sockets on the loopback interface for tests that run real servers and clients: a socket bound
// to a port the system picks, and ports that nothing on this machine uses at the moment.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vt::test {

/// A socket of that type (SOCK_DGRAM or SOCK_STREAM) bound to a free loopback port, or -1.
inline int BindLoopback(int type)
{
    int fd = ::socket(AF_INET, type, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// The port a socket is bound to, or 0.
inline int BoundPort(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

/// A port of that type that is free now; another program may take it before the test does.
inline int FreeLoopbackPort(int type)
{
    int fd = BindLoopback(type);
    int port = BoundPort(fd);
    ::close(fd);
    return port;
}

inline int FreeUdpPort()
{
    return FreeLoopbackPort(SOCK_DGRAM);
}
inline int FreeTcpPort()
{
    return FreeLoopbackPort(SOCK_STREAM);
}

} // namespace vt::test
