#pragma once
// A private X server for a test: Xvfb picks a free display number itself and tells it back,
// so tests running side by side never share one. It keeps its state between connections
// (no reset when the last client leaves), as a desktop session does. Stopped when the
// object goes.
#include <string>
#include <sys/types.h>

namespace quib::test {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !m_display.empty(); }
    // ":N", for XOpenDisplay.
    const std::string& display() const { return m_display; }
    // Why it is not running.
    const std::string& error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

}  // namespace quib::test
