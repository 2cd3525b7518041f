// Page mode of the page analysis: any bytes as a saved article page. The walk ends, an open
// link target is reported with its block, and the tree text keeps its line structure.
#include "devo/page_analysis.h"
#include "fuzz/devo_lines_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    quib::DevoText result;
    std::string message;
    if (!quib::pageTreeText(html, "wikipedia.org", quib::DateTime{}, result, message)) {
        quib::fuzz::check(!message.empty() && result.text.empty());
        return 0;
    }
    // The count leaves out the root line.
    quib::fuzz::checkDevoTreeText(result.text, result.count, result.count + 1);
    return 0;
}
