#pragma once

// The floor of the scaling benchmark: the least a process can do with the units' traffic.
// Plain POSIX and epoll, no Qt: connect to each unit's TCP port on 127.0.0.1, then read
// and discard whatever arrives. Its CPU time is what receiving the frames costs at all.

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zorbench {

class EpollFloor
{
public:
    EpollFloor()
        : m_epoll(epoll_create1(EPOLL_CLOEXEC))
    {}
    ~EpollFloor()
    {
        for (int fd : m_sockets)
            close(fd);
        if (m_epoll >= 0)
            close(m_epoll);
    }
    EpollFloor(const EpollFloor&) = delete;
    EpollFloor& operator=(const EpollFloor&) = delete;

    // Connects to 127.0.0.1:port (blocking connect, then non-blocking reads).
    bool connectTo(uint16_t port)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return false;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        return watch(fd) && (m_sockets.push_back(fd), true);
    }

    // Also wakes up for this descriptor (it is not read): runFor returns when it is
    // readable, until forgetStop.
    bool watchStop(int fd) { return watch(fd, true); }
    void forgetStop(int fd) { epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr); }

    // Reads and discards until the stop descriptor is readable, or for at most ms.
    // Returns the bytes read.
    long long runFor(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        long long total = 0;
        epoll_event events[64];
        char buffer[64 * 1024];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return total;
            const int n = epoll_wait(m_epoll, events, 64, int(left.count()));
            if (n < 0 && errno != EINTR)
                return total;
            for (int i = 0; i < n; ++i) {
                if (events[i].data.u64 & kStopBit)
                    return total;
                const int fd = int(events[i].data.u64);
                for (;;) {
                    const ssize_t got = read(fd, buffer, sizeof buffer);
                    if (got > 0) {
                        total += got;
                        if (size_t(got) < sizeof buffer)
                            break;
                        continue;
                    }
                    if (got == 0) // the unit closed: stop watching it
                        epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
                    break;
                }
            }
        }
    }

    int connections() const { return int(m_sockets.size()); }

    static double cpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

private:
    static constexpr uint64_t kStopBit = uint64_t(1) << 40;

    bool watch(int fd, bool stop = false)
    {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = uint64_t(uint32_t(fd)) | (stop ? kStopBit : 0);
        return epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) == 0;
    }

    int m_epoll = -1;
    std::vector<int> m_sockets;
};

} // namespace zorbench
