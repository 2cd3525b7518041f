#include "platform/detached_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace quib {

bool startDetached(const std::string& osProgram, const std::vector<std::string>& osArgs) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(osProgram.c_str()));
    for (const std::string& a : osArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The grandchild reports a failed exec through a pipe closed on exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return got == 0;
}

}  // namespace quib
