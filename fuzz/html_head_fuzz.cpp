// Date, title and author of a saved page from its head.
#include "files/recognition/file_readers.h"
#include "fuzz/fuzz_input.h"
#include "model/type_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    // Bit 0 picks a file name in the saved-Wikipedia-page form, and bit 1 decides whether a host
    // is passed; the other bits are unused.
    const uint8_t flags = input.take();
    const std::string page = input.rest();
    const std::string name = flags & 1 ? "/f/Page_en_wikipedia_org_.htm" : "/f/page.htm";
    const std::string host = flags & 2 ? "example.org" : "";
    const quib::HtmlText found = quib::htmlTextFromData(page, name, host, "wikipedia.org");
    // Whatever the page holds, the result is typed as one of these two kinds only.
    quib::fuzz::check(found.type == quib::txContend || found.type == quib::txWikipedia);
    quib::fuzz::check(!found.hasTitle || !found.text.empty());
    // Nothing past the first 40,000 characters counts.
    if (page.size() > quib::kHtmlHeadBytes) {
        // Parsing only the head must give the same text and type, which shows nothing past that
        // limit is read.
        const quib::HtmlText cut = quib::htmlTextFromData(page.substr(0, quib::kHtmlHeadBytes),
                                                          name, host, "wikipedia.org");
        quib::fuzz::check(cut.text == found.text && cut.type == found.type);
    }
    return 0;
}
