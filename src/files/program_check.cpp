#include "files/program_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "files/file_paths.h"
#include "files/recognition/read_head.h"
#include "util/cp1252.h"

namespace quib {

bool isProgramFile(const std::string& path) {
    const std::string os = toOsPath(path);
    struct stat st {};
    // Only a regular file can be started; a FIFO or a device is not read here (it would block).
    if (stat(os.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // File systems without permissions (FAT sticks) mark every file executable: the bits
    // count only for a file without an extension, as programs are named here.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) && lowerExtension(path).empty()) return true;
    static constexpr std::array<std::string_view, 14> programs = {
        ".desktop", ".sh",  ".bash", ".run", ".bin", ".appimage", ".exe",
        ".bat",     ".cmd", ".com",  ".msi", ".jar", ".py",       ".pl"};
    const std::string ext = lowerExtension(path);
    if (std::find(programs.begin(), programs.end(), ext) != programs.end()) return true;
    std::string head;
    if (!readHead(path, 4, head)) return false;
    if (head.size() >= 2 && head[0] == '#' && head[1] == '!') return true;
    return head == std::string_view(
                       "\x7F"
                       "ELF",
                       4);
}

std::string runProgramQuestion(const std::string& path) {
    return path + " is a program. Run it?";
}

}  // namespace quib
