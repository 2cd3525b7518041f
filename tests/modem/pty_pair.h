#pragma once
// A pseudo-terminal pair standing in for a serial line with a modem on it: the port under
// test opens the slave side by name, the test plays the modem on the master side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace quib::test {

class PtyPair {
public:
    PtyPair() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slave = ::ptsname(m_master);
    }
    ~PtyPair() {
        if (m_master >= 0) ::close(m_master);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& slave() const { return m_slave; }
    void send(const std::string& bytes) const {
        [[maybe_unused]] ssize_t n = ::write(m_master, bytes.data(), bytes.size());
    }
    // What the port wrote, once `count` bytes came or nothing came for `waitMs`.
    std::string receive(size_t count, int waitMs = 2000) const {
        std::string got;
        char buffer[256];
        pollfd p{m_master, POLLIN, 0};
        while (got.size() < count && ::poll(&p, 1, waitMs) > 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int m_master = -1;
    std::string m_slave;
};

// Waits up to two seconds for the descriptor to become readable.
inline bool waitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 2000) > 0;
}

}  // namespace quib::test
