// The file address decoder: whatever the text, it gives no path or an absolute one without a
// NUL byte, only for a "file:" address of this machine, and encoding that path (and its
// anchor) again decodes to the same. Any absolute path survives encoding and decoding.
#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "util/file_address.h"

namespace {

bool printableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

void roundTrips(const std::string& path, const std::string& anchor) {
    const std::string address = quib::fileAddressOf(path, anchor);
    quib::fuzz::check(address.rfind("file:///", 0) == 0 && printableAscii(address));
    std::string back;
    quib::fuzz::check(quib::fileAddressPath(address, &back) == path);
    quib::fuzz::check(back == anchor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string anchor = "unset";
    const std::string path = quib::fileAddressPath(text, &anchor);
    if (path.empty()) {
        quib::fuzz::check(anchor.empty());
    } else {
        quib::fuzz::check(path[0] == '/');
        quib::fuzz::check(path.find('\0') == std::string::npos &&
                          anchor.find('\0') == std::string::npos);
        quib::fuzz::check(quib::addressScheme(text) == "file");
        roundTrips(path, anchor);
    }
    // The input itself as a path (and an anchor after its first NUL byte).
    const size_t nul = text.find('\0');
    const std::string raw = "/" + text.substr(0, nul);
    const std::string rawAnchor = nul == std::string::npos ? "" : text.substr(nul + 1);
    if (rawAnchor.find('\0') == std::string::npos) roundTrips(raw, rawAnchor);
    return 0;
}
