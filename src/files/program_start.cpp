#include "files/program_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/recognition/read_head.h"
#include "util/cp1252.h"

namespace quib {

namespace {

// The interpreter and its one optional argument from a "#!" line, as the kernel reads it.
std::vector<std::string> shebangOf(const std::string& path) {
    std::string head;
    if (!readHead(path, 256, head) || head.rfind("#!", 0) != 0) return {};
    head = head.substr(
        2, head.find('\n') == std::string::npos ? std::string::npos : head.find('\n') - 2);
    std::vector<std::string> words;
    size_t at = head.find_first_not_of(" \t");
    if (at == std::string::npos) return {};
    const size_t end = head.find_first_of(" \t", at);
    words.push_back(head.substr(at, end - at));
    if (end != std::string::npos) {
        std::string rest = head.substr(end);
        rest.erase(0, rest.find_first_not_of(" \t"));
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.pop_back();
        if (!rest.empty()) words.push_back(rest);
    }
    return words;
}

std::vector<std::string> commandFor(const std::string& os) {
    if (access(os.c_str(), X_OK) == 0) return {os};
    std::vector<std::string> command = shebangOf(os);
    if (command.empty()) return {os};  // exec reports why it cannot run
    command.push_back(os);
    return command;
}

// Between fork and exec only async-signal-safe calls: everything is prepared before.
[[noreturn]] void runChild(const std::string& folder, std::vector<char*>& argv, int report) {
    if (setsid() < 0 || chdir(folder.c_str()) != 0) {
        const int error = errno;
        (void)!write(report, &error, sizeof error);
        _exit(127);
    }
    // The second fork leaves the program to init: no zombie waits for this process.
    const pid_t program = fork();
    if (program < 0) {
        const int error = errno;
        (void)!write(report, &error, sizeof error);
        _exit(127);
    }
    if (program > 0) _exit(0);
    execv(argv[0], argv.data());
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

std::string startProgram(const std::string& path) {
    const std::string os = toOsPath(path);
    const size_t slash = os.rfind('/');
    const std::string folder = slash == 0 ? "/" : os.substr(0, slash);
    std::vector<std::string> command = commandFor(os);
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    int fds[2];
    // The pipe closes on a successful exec; a failed one writes its errno first.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::strerror(errno);
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        return std::strerror(error);
    }
    if (child == 0) {
        close(fds[0]);
        runChild(folder, argv, fds[1]);
    }
    close(fds[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(fds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? std::strerror(error) : std::string();
}

}  // namespace quib
