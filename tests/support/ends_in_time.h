#pragma once
// Runs a call that might block for good (an open of a FIFO without a writer) in a child
// process, so that a test fails instead of hanging when it does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace quib::test {

// True when `call` returned within `seconds` (and the child ended normally); the child is
// killed otherwise. `call` runs in the child: what it changes in memory is lost, what it does
// to files stays.
template <typename Call>
bool endsInTime(Call call, int seconds = 5) {
    const pid_t child = ::fork();
    if (child == 0) {
        call();
        ::_exit(0);
    }
    if (child < 0) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quib::test
