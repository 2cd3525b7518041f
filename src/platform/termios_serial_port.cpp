/*
 * Drives a serial device through termios with a non-blocking descriptor. open takes the device
 * exclusively (advisory lock plus TIOCEXCL), puts it in raw mode with the caller's line settings
 * and leaves DTR and RTS low. write retries a full output queue within a bounded wait, readReady
 * drains everything that has arrived into the listener, and close lets pending output leave for a
 * bounded time before dropping what is left. Two free functions list candidate devices by number
 * and probe whether one could be opened now.
 */
#include "platform/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quib {

namespace {

// Any rate not listed here, for example 14400, silently becomes B9600.
speed_t speedOf(int baud) {
    switch (baud) {
        case 300:
            return B300;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
    }
}

// Only 5, 6 and 7 have their own size flag; any other count, 9 or 0 included, gives 8 data bits.
tcflag_t sizeOf(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

// cfmakeraw runs first so that the flags set after it are not undone. Hardware flow control is
// cleared, CLOCAL ignores the carrier line, and HUPCL drops DTR on the last close.
void applyLine(termios& t, const LineSettings& line) {
    cfmakeraw(&t);
    cfsetispeed(&t, speedOf(line.baud));
    cfsetospeed(&t, speedOf(line.baud));
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= sizeOf(line.dataBits) | CREAD | CLOCAL | HUPCL;
    // Odd parity needs both PARENB and PARODD; even parity is PARENB alone.
    if (line.parity != Parity::None) t.c_cflag |= PARENB;
    if (line.parity == Parity::Odd) t.c_cflag |= PARODD;
    if (line.stopBits == StopBits::Two) t.c_cflag |= CSTOPB;
    // With O_NONBLOCK this makes "nothing yet" EAGAIN, so a read of 0 means the device hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

// O_NONBLOCK: neither a missing carrier nor a busy driver can hold the window.
int openTerminal(const std::string& device) {
    return ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

TermiosSerialPort::~TermiosSerialPort() {
    close();
}

// Keeps the system's text for the errno and releases a half-opened descriptor, so isOpen stays
// false after a failed open. It always returns false, so each step of open can return it directly.
bool TermiosSerialPort::fail(int error) {
    m_error = std::strerror(error);
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return false;
}

// A port that is already open returns true at once, without applying the new line settings.
bool TermiosSerialPort::open(const std::string& device, const LineSettings& line) {
    if (m_fd >= 0) return true;
    m_fd = openTerminal(device);
    if (m_fd < 0) return fail(errno);
    if (!isatty(m_fd)) return fail(ENOTTY);
    // A lock held elsewhere is reported as EBUSY rather than EWOULDBLOCK, so errorText reads as a
    // busy device.
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno);
    if (ioctl(m_fd, TIOCEXCL) != 0) return fail(errno);
    termios t{};
    if (tcgetattr(m_fd, &t) != 0) return fail(errno);
    applyLine(t, line);
    if (tcsetattr(m_fd, TCSANOW, &t) != 0) return fail(errno);
    // Discards bytes left in the driver's queues from before this open, so the listener sees only
    // what arrives afterwards.
    tcflush(m_fd, TCIOFLUSH);
    // The line starts quiet; the caller raises DTR and RTS when it is ready to talk.
    setDtr(false);
    setRts(false);
    m_error.clear();
    return true;
}

// Partial writes advance `done`, and EINTR retries at once. EAGAIN means the queue is full, so the
// loop polls for room in 100 ms steps until kWriteWaitMs of waiting is spent; at 2000 that is 20
// polls. Any other error returns false immediately.
bool TermiosSerialPort::write(const std::string& bytes) {
    size_t done = 0;
    int waited = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            m_error = std::strerror(errno);
            return false;
        }
        if (waited >= kWriteWaitMs) break;
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        waited += 100;
    }
    // A timeout sets no text of its own, so the EAGAIN text is used; text an earlier failure left
    // stays.
    if (done < bytes.size() && m_error.empty()) m_error = std::strerror(EAGAIN);
    return done == bytes.size();
}

// TIOCMBIS sets and TIOCMBIC clears only the chosen bit and leaves the other modem lines as they
// are.
bool TermiosSerialPort::setModemLine(ModemLine line, bool on) {
    if (m_fd < 0) return false;
    int bits = line == kDtr ? TIOCM_DTR : TIOCM_RTS;
    return ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

// Reads in 512-byte chunks until EAGAIN, so one call drains everything waiting. A read of 0
// (hang-up) or any error other than EINTR or EAGAIN returns false.
bool TermiosSerialPort::readReady() {
    char buffer[512];
    while (m_fd >= 0) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n <= 0) return false;
        // The listener may close the port or replace itself.
        Listener listener = m_listener;
        if (listener) listener(std::string(buffer, static_cast<size_t>(n)));
    }
    return true;
}

// Polls the output queue every 50 ms, at most kCloseWaitMs long (20 checks at 1000). It stops as
// soon as the queue is empty or the query fails.
void TermiosSerialPort::close() {
    if (m_fd < 0) return;
    // What waits to go out (the dial command) gets a moment to leave; what still waits after
    // that would hold the last close until it drained, so it is dropped.
    for (int waited = 0; waited < kCloseWaitMs; waited += 50) {
        int queued = 0;
        if (ioctl(m_fd, TIOCOUTQ, &queued) != 0 || queued == 0) break;
        ::usleep(50 * 1000);
    }
    int queued = 0;
    // Output still queued is dropped, and pending input always is. TIOCNXCL lifts the exclusive
    // hold before the descriptor closes, and the close releases the flock.
    if (ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0) tcflush(m_fd, TCOFLUSH);
    tcflush(m_fd, TCIFLUSH);
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
}

// Each kind scans the folder again. A name must be the kind followed by 1 to 9 digits only, which
// keeps stol in range. Sorting by number puts ttyS2 before ttyS10, unlike text order. An
// unreadable folder yields nothing for that kind.
std::vector<std::string> serialPortCandidates(const std::string& devFolder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const char* kind : {"ttyS", "ttyUSB", "ttyACM"}) {
        std::vector<std::pair<long, std::string>> numbered;
        for (const auto& entry : std::filesystem::directory_iterator(devFolder, error)) {
            const std::string name = entry.path().filename().string();
            const size_t len = std::strlen(kind);
            if (name.size() <= len || name.compare(0, len, kind) != 0) continue;
            const std::string digits = name.substr(len);
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            numbered.emplace_back(std::stol(digits), entry.path().string());
        }
        std::sort(numbered.begin(), numbered.end());
        for (auto& [number, path] : numbered) found.push_back(std::move(path));
    }
    return found;
}

// Opens without blocking, checks that the device is a terminal whose attributes can be read, and
// tries the lock. Closing the descriptor gives the lock back, so nothing is held afterwards.
bool serialPortAvailable(const std::string& device) {
    const int fd = openTerminal(device);
    if (fd < 0) return false;
    termios t{};
    const bool usable = isatty(fd) && tcgetattr(fd, &t) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return usable;
}

}  // namespace quib
