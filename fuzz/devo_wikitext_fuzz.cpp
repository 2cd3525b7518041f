// Raw mode of the page analysis: any bytes as the wikitext of an article. The scanner ends,
// and the tree text keeps its line structure whatever the page's comments, templates, links
// and headings leave open.
#include "devo/raw_analysis.h"
#include "fuzz/devo_lines_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const bool fromFile = input.take() % 2;
    const std::string text = input.rest();
    const quib::RawArticle article{"en", "Fuzz", "en.wikipedia.org/wiki/Fuzz",
                                   "/tmp/wp_w__Fuzz.txt", fromFile};
    const quib::DevoText result = quib::rawTreeText(text, article, quib::DateTime{});
    quib::fuzz::checkDevoTreeText(result.text, result.count, result.count);
    return 0;
}
