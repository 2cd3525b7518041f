#include "net/websearch/web_search.h"

#include "net/http/internet_options.h"
#include "net/http/open_web_address.h"
#include "net/websearch/search_engines.h"
#include "platform/ui.h"
#include "util/url_codec.h"

namespace quib {

namespace {

bool isGap(char c) {
    return c == ' ' || c == '&' || c == '+' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string webSearchWords(const std::string& boxText) {
    std::string words;
    bool gap = false;
    for (char c : boxText) {
        if (isGap(c)) {
            // A gap becomes a "+" only after a word has been seen, and a run of gap characters
            // gives one "+": "  a && b " gives "a+b", with no leading or trailing "+".
            gap = !words.empty();
            continue;
        }
        if (gap) words += '+';
        gap = false;
        words += c;
    }
    return words;
}

std::string escapeSearchWords(const std::string& words) {
    static const char* kHex = "0123456789ABCDEF";
    std::string prepared;
    for (char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        // Escapes "%" as "%25" and a tab as "%09", with upper-case hex.
        if (c == '%' || c < 32 || c == 127) {
            prepared += '%';
            prepared += kHex[c >> 4];
            prepared += kHex[c & 15];
        } else {
            prepared += ch;
        }
    }
    // The address escape leaves "%" as it is, so the escapes made above stay single.
    return urlEscape(prepared, false);
}

std::string webSearchAddress(const std::string& engine, const std::string& words) {
    return "http://" + engine + escapeSearchWords(words);
}

bool webSearch(const std::string& boxText, const std::string& engine,
               const InternetOptions& options, Ui& ui, Shell& shell) {
    const std::string words = webSearchWords(boxText);
    if (words.empty()) {
        ui.beep();
        return false;
    }
    // The question shows only the host part of the engine line, as engineCaption cuts it.
    if (ui.ask(engineCaption(engine) + "\r\r" + "search" + "\r\r" + words, "InterNet Search",
               Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    return openWebAddress(webSearchAddress(engine, words), true, options.tlsFirst,
                          options.tlsQuestion, ui, shell);
}

}  // namespace quib
