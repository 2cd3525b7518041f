#pragma once
// The optional log of HTTP traffic, for finding out why a server refuses a download. It is
// off unless the user switches it on, lives in the user data folder, never grows beyond its
// cap (the previous part is kept once as ".old") and never holds a secret: cookies,
// authorisation headers and user info in addresses are replaced before anything is written
// (log_redaction.h).
#include <cstddef>
#include <string>

#include "net/http/log_redaction.h"

namespace quib {

class TrafficLog {
public:
    // `path` is Windows-1252. Nothing is written until the log is enabled.
    explicit TrafficLog(std::string path, size_t capBytes = 1024 * 1024);
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }
    const std::string& path() const { return m_path; }

    // Appends the lines of `text`, each after `prefix` ("> " sent, "< " received, "* " info),
    // redacted. Failures to write are ignored: the log must never stop a download.
    void write(const std::string& prefix, const std::string& text);

private:
    std::string m_path;
    size_t m_cap;
    bool m_enabled = false;
};

}  // namespace quib
