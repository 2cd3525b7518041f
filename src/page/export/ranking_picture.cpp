/*
 * Turns the ranking code after " - mur." in a music item text into a picture file name starting
 * "_r_". Starred codes take a "_new" picture.
 */
#include "page/export/page_export.h"
#include "util/text_checks.h"

namespace quib {

std::string rankingPicture(const std::string& itemText) {
    const size_t mark = itemText.find(" - mur.");
    if (mark == std::string::npos) return {};
    // Up to five characters are taken. A '*' among them ends a starred code, otherwise four are
    // kept; then the code is cut at the first blank and lower-cased. Example: " - mur.BB+* x"
    // gives "bb+", starred, index 9, so "_r_bbx_new.png".
    std::string code = itemText.substr(mark + 7, 5);
    const size_t star = code.find('*');
    const bool starred = star != std::string::npos;
    code = starred ? code.substr(0, star) : code.substr(0, 4);
    const size_t blank = code.find(' ');
    if (blank != std::string::npos) code.resize(blank);
    code = lowerAscii(code);
    static const char* const kCodes[][2] = {
        {"aaaa", "aaaa"}, {"aaa", "aaa"}, {"aa", "aa"},   {"aa+", "aax"},
        {"a", "a"},       {"a+", "ax"},   {"b", "b"},     {"b+", "bx"},
        {"bb", "bb"},     {"bb+", "bbx"}, {"bbb", "bbb"}, {"bbb+", "bbbx"},
        {"c", "c"},       {"c+", "cx"},   {"d", "d"},     {"d+", "dx"}};
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        if (code != kCodes[i][0]) continue;
        // Starred codes from the top down to "bbb+" have a picture of their own.
        const bool fresh = starred && i <= 11;
        return std::string("_r_") + kCodes[i][1] + (fresh ? "_new.png" : ".png");
    }
    // "e" and "f" share one picture; any other code, empty included, gets the neutral "_r_0.png".
    if (code == "e" || code == "f") return "_r_e.png";
    return "_r_0.png";
}

}  // namespace quib
