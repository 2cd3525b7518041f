#pragma once
// What the selected item makes of the analysis: the article to download (a web item on the
// encyclopedia), a wikitext saved before ("wp_w__" ... ".txt"), a saved page, or a refusal.
#include <string>

#include "util/date_time.h"

namespace quib {

enum class DevoKind { Download, WikitextFile, Page, Refused };

inline constexpr const char* kDevoWrongItem =
    "Oops! Selected item must be Wikipedia related, either\ra tx_interNet to the English (or "
    "other) Wikipedia or\ran already loaded tx_file (wp_w__...__... .txt)";
inline constexpr const char* kDevoBadFileName = "Error in file name, cancelled";
inline constexpr const char* kDevoNoWikip = "error in file name, missing \"wikip\"";
inline constexpr const char* kDevoIllegalType = "illegal file type, cancelled";

struct DevoSource {
    DevoKind kind = DevoKind::Refused;
    std::string message;   // the refusal
    std::string language;  // two letters (download and wikitext file)
    std::string article;   // as written in the address or file name (with "_" and escapes)
    std::string address;   // the article's address without scheme (download and wikitext file)
    std::string path;      // the file (wikitext file and page)
};

// The source for an item of type `type` with item text `text` (a web address without scheme
// or a file path, Windows-1252), the encyclopedia at `domain` (the host after the language
// code and its dot).
DevoSource chooseDevoSource(int type, const std::string& text, const std::string& domain);

// "L.domain/w/index.php?action=raw&title=" + the article percent-encoded as UTF-8 +
// "&maxlag=4": no "&", "#", blank or line break of the name reaches the request.
std::string rawPageAddress(const DevoSource& source, const std::string& domain);

// The file name of the downloaded wikitext: the page download name of the article's address
// with ".txt" for ".htm" and "wp_w__" for the first "wp__".
std::string rawFileName(const DevoSource& source, const std::string& domain,
                        const std::string& wpPraefix, const DateTime& today);

// The display title: "_" as blanks, percent-escapes decoded.
std::string articleTitle(const std::string& article);

}  // namespace quib
