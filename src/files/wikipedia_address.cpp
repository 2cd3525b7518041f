/*
 * Turns an entry text of the form "wp." plus a two-letter code, "_", "  -  " and a title into a
 * Wikipedia address on the host named by that code. The title is cut at "//", trimmed of spaces
 * and has its spaces made underscores; "_cat::  -  " adds the edition's category prefix. The whole
 * address then goes through urlEscape.
 */
#include "files/wikipedia_address.h"

#include "util/url_codec.h"

namespace quib {

namespace {

std::string categoryWord(const std::string& language) {
    if (language == "en") return "Category:";
    if (language == "de") return "Kategorie:";
    if (language == "es") return "Categor\xED" "a:";  // split: "a" would run on as a hex digit
    if (language == "fr") return "Cat\xE9gorie:";
    if (language == "it") return "Categorie:";
    if (language == "pt") return "Categoria:";
    return {};
}

// Only spaces are trimmed; text of spaces alone gives empty.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string wikipediaAddress(const std::string& text) {
    if (text.size() < 6 || text.compare(0, 3, "wp.") != 0 || text[5] != '_') return {};
    const size_t dash = text.find("  -  ");
    if (dash == std::string::npos) return {};
    const std::string language = text.substr(3, 2);
    // The code becomes part of a host name: letters only.
    for (char c : language)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
    // At most 255 bytes of title are taken, before the "//" comment is cut off.
    std::string title = text.substr(dash + 5, 255);
    const size_t comment = title.find("//");
    if (comment != std::string::npos) title.resize(comment);
    title = trimmed(title);
    for (char& c : title)
        if (c == ' ') c = '_';
    // The editions' hosts are named by their language code.
    std::string address = "http://" + language + ".wikipedia.org/wiki/";
    const size_t category = text.find("_cat::  -  ");
    // A language that categoryWord does not list adds nothing.
    if (category != std::string::npos && category >= 1) address += categoryWord(language);
    return urlEscape(address + title, true);
}

}  // namespace quib
