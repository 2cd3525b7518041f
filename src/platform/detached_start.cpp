#include "platform/detached_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quib {

namespace {

[[noreturn]] void reportAndEnd(int report) {
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    ::_exit(127);
}

// Between fork and exec only async-signal-safe calls: everything is prepared before.
[[noreturn]] void runChild(const char* folder, std::vector<char*>& argv, int report) {
    if (::setsid() < 0 || (folder && ::chdir(folder) != 0)) reportAndEnd(report);
    // The second fork leaves the program to init: no zombie waits for this process.
    const pid_t program = ::fork();
    if (program < 0) reportAndEnd(report);
    if (program > 0) ::_exit(0);
    ::execv(argv[0], argv.data());
    reportAndEnd(report);
}

}  // namespace

std::string startDetached(const std::vector<std::string>& osCommand, const std::string& osFolder) {
    if (osCommand.empty()) return "no program named";
    std::vector<char*> argv;
    for (const std::string& word : osCommand) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    // The pipe closes on a successful exec; a failed one writes its errno first.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return std::strerror(error);
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(osFolder.empty() ? nullptr : osFolder.c_str(), argv, fds[1]);
    }
    ::close(fds[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(fds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(fds[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? std::strerror(error) : std::string();
}

}  // namespace quib
