#pragma once
// Sizes and file facts as the status bar shows them.
#include <cstdint>
#include <string>

namespace quib {

// How the user's locale writes numbers.
struct NumberFormat {
    std::string thousands = ",";
    std::string decimal = ".";
};
// The user's locale's separators (the C locale's when it names none).
NumberFormat userNumberFormat();

// "1,536 Byte"; with `scaled` and at least 1024 bytes "1.5 kB", with `withBytes`
// "1.5 kB (1,536 Byte)". Tebibytes and more stay in GB.
std::string sizeText(int64_t bytes, bool scaled, bool withBytes,
                     const NumberFormat& format = userNumberFormat());

// "~" + modification time + " / *" + creation time + " / " + the scaled size with bytes, the
// times as dotted date stamps with time. Where the file system keeps no creation time the
// time of the last status change stands in. Empty when the file cannot be read.
std::string fileInfoText(const std::string& path, const NumberFormat& format = userNumberFormat());

}  // namespace quib
