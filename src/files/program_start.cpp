/*
 * Starts a chosen program detached from this process, in its own folder, with an argument list
 * built directly rather than through a shell.
 */
#include "files/program_start.h"

#include <unistd.h>

#include <vector>

#include "files/recognition/read_head.h"
#include "platform/detached_start.h"
#include "util/cp1252.h"

namespace quib {

namespace {

// The interpreter and its one optional argument from a "#!" line, as the kernel reads it.
std::vector<std::string> shebangOf(const std::string& path) {
    std::string head;
    if (!readHead(path, 256, head) || head.rfind("#!", 0) != 0) return {};
    // Keeps the text between "#!" and the first line end: "#!/usr/bin/env python3\n" leaves
    // "/usr/bin/env python3".
    head = head.substr(
        2, head.find('\n') == std::string::npos ? std::string::npos : head.find('\n') - 2);
    std::vector<std::string> words;
    size_t at = head.find_first_not_of(" \t");
    if (at == std::string::npos) return {};
    const size_t end = head.find_first_of(" \t", at);
    words.push_back(head.substr(at, end - at));
    if (end != std::string::npos) {
        // Everything after the first word, with blanks and a CR from a CRLF line trimmed, is one
        // argument.
        std::string rest = head.substr(end);
        rest.erase(0, rest.find_first_not_of(" \t"));
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.pop_back();
        if (!rest.empty()) words.push_back(rest);
    }
    return words;
}

std::vector<std::string> commandFor(const std::string& os) {
    // An executable file runs by itself; otherwise its "#!" interpreter runs it with the path as
    // last argument.
    if (access(os.c_str(), X_OK) == 0) return {os};
    std::vector<std::string> command = shebangOf(os);
    if (command.empty()) return {os};  // exec reports why it cannot run
    command.push_back(os);
    return command;
}

}  // namespace

std::string startProgram(const std::string& path) {
    const std::string os = toOsPath(path);
    const size_t slash = os.rfind('/');
    // The path is absolute, so it has a slash: "/prog" gives "/", "/home/u/run.sh" gives
    // "/home/u".
    const std::string folder = slash == 0 ? "/" : os.substr(0, slash);
    return startDetached(commandFor(os), folder);
}

}  // namespace quib
