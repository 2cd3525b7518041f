// Exchange blocks on any page and key file lines: the input holds the page and up to six key
// files, separated by NUL bytes. The refresh ends (no crash, no endless expansion); a failed
// refresh leaves the page unchanged; a page without any registered key line stays unchanged;
// the same input refreshes the same way twice, whether the page's lines are copied or moved; a
// refreshed page refreshes to itself.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "html/text_lines.h"
#include "page/xcg.h"
#include "platform/headless_ui.h"

namespace {

using quib::fuzz::check;

struct Parts {
    std::vector<std::string> page;
    std::vector<std::vector<std::string>> keys;
};

// `giveUp`: the page's lines are handed over to be moved rather than copied.
quib::XcgPageResult refresh(const Parts& parts, const std::vector<std::string>& page,
                            bool giveUp = false) {
    quib::HeadlessUi ui;
    quib::TXCGMaster master(ui);
    for (size_t k = 0; k < parts.keys.size(); ++k)
        master.registerXcg(quib::xcgFromLines("key" + std::to_string(k), parts.keys[k]));
    if (!giveUp) return master.refreshPage(page);
    std::vector<std::string> copy = page;
    return master.refreshPage(std::move(copy));
}

bool holdsRegisteredKey(const Parts& parts) {
    for (const std::vector<std::string>& key : parts.keys) {
        const quib::TXCG xcg = quib::xcgFromLines("key", key);
        if (xcg.key.empty()) continue;
        for (const std::string& line : parts.page)
            if (line.rfind(xcg.key.substr(0, 7), 0) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const std::string text = input.rest();
    Parts parts;
    size_t from = 0;
    for (int part = 0; part < 7; ++part) {
        const size_t nul = text.find('\0', from);
        const std::string piece = text.substr(from, nul == std::string::npos ? nul : nul - from);
        std::vector<std::string> lines = quib::splitLines(piece).lines;
        if (part == 0)
            parts.page = std::move(lines);
        else
            parts.keys.push_back(std::move(lines));
        if (nul == std::string::npos) break;
        from = nul + 1;
    }

    const quib::XcgPageResult first = refresh(parts, parts.page);
    if (!first.ok || !first.changed) {
        check(first.lines.empty() && first.replaced == 0);
        if (!holdsRegisteredKey(parts)) check(!first.changed);
        return 0;
    }
    // A changed page held a line that starts like some registered key.
    check(holdsRegisteredKey(parts));
    const quib::XcgPageResult again = refresh(parts, parts.page, true);
    check(again.ok && again.changed && again.lines == first.lines &&
          again.replaced == first.replaced);
    const quib::XcgPageResult second = refresh(parts, first.lines);
    check(second.ok);
    check(!second.changed || second.lines == first.lines);
    return 0;
}
