#pragma once
// A scratch folder for the targets that write files: made once per process (in /dev/shm when
// there is one, so the stores' disk syncs stay cheap), emptied per input, removed at exit.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace quib::fuzz {

inline const std::string& scratchRoot() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* const root = new std::string([] {
        std::error_code error;
        std::string base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path(error).string();
        std::string pattern = base + "/quib-fuzz-XXXXXX";
        check(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchRoot(), ignored);
        });
        return pattern;
    }());
    return *root;
}

// The folder `name` below the scratch root, emptied.
inline std::string freshFolder(const std::string& name) {
    const std::string folder = scratchRoot() + "/" + name;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    check(!error);
    return folder;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out));
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every path below `folder` (links not followed), relative to it, sorted.
inline std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        paths.push_back(std::filesystem::relative(it->path(), folder, error).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The lines of a text as the tree text reader splits them: at CR LF, LF or CR.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

inline size_t leadingTabs(const std::string& line) {
    size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t') ++tabs;
    return tabs;
}

}  // namespace quib::fuzz
