#pragma once
// Bounded reads for the file readers: nothing reads more of a file than it needs.
#include <cstdint>
#include <cstdio>
#include <string>

#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

// The first `maxBytes` bytes of the file (fewer when it is shorter); false when it cannot be
// opened.
inline bool readHead(const std::string& path, size_t maxBytes, std::string& out) {
    out.clear();
    FILE* file = openRegularStream(path);
    if (!file) return false;
    out.resize(maxBytes);
    const size_t got = std::fread(out.data(), 1, maxBytes, file);
    out.resize(got);
    std::fclose(file);
    return true;
}

// `count` bytes from `offset` (fewer at the end of the file); false when none could be read.
inline bool readAt(FILE* file, uint64_t offset, size_t count, std::string& out) {
    out.clear();
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
    out.resize(count);
    const size_t got = std::fread(out.data(), 1, count, file);
    out.resize(got);
    return got > 0;
}

}  // namespace quib
