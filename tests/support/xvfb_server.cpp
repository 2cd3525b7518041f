/*
 * Launches Xvfb with posix_spawnp, hands it a pipe's write end through -displayfd, and reads back
 * the display number it writes there; the destructor sends SIGTERM and reaps the child. Any
 * failure leaves the display empty and a reason in m_error.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace quib::test {

namespace {

// Xvfb writes the display number it took, then a line break, to the descriptor it is given.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    // Each poll waits at most ten seconds for a byte; a timeout, end of file or read error stops
    // with the digits read so far.
    while (poll(&wait, 1, 10000) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    return number;
}

}  // namespace

XvfbServer::XvfbServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        m_error = "no pipe for Xvfb";
        return;
    }
    const std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-noreset",
                                  "-screen", "0", "640x480x24"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that, should Xvfb exit, the read sees end of file.
    close(pipeEnds[1]);
    if (spawned != 0) {
        m_pid = -1;
        m_error = "Xvfb cannot be started (scripts/setup installs it)";
    } else {
        const std::string number = readDisplayNumber(pipeEnds[0]);
        if (number.empty())
            m_error = "Xvfb did not name its display";
        else
            m_display = ":" + number;
    }
    close(pipeEnds[0]);
}

XvfbServer::~XvfbServer() {
    // m_pid is -1 when the spawn failed, so there is no child to stop.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

}  // namespace quib::test
