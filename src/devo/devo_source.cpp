/*
 * Sorts the selected item into an analysis source and derives the names a download needs.
 * chooseDevoSource sends web items to fromAddress and file items to fromFile, which tells saved
 * wikitext from saved pages by name and extension. rawFileName gives a download the same "wp_w__"
 * prefix and ".txt" extension that fromFile recognises, so the download can be chosen again later
 * as a wikitext file.
 */
#include "devo/devo_source.h"

#include <cctype>

#include "model/type_ids.h"
#include "net/http/download_names.h"
#include "util/cp1252.h"
#include "util/url_codec.h"

namespace quib {

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

DevoSource refused(const char* message) {
    DevoSource source;
    source.message = message;
    return source;
}

DevoSource fromAddress(const std::string& text, const std::string& domain) {
    // The text must be two language letters, then this marker, then at least one article byte.
    // With domain "example.org", "en.example.org/wiki/Physics" gives language "en" and article
    // "Physics".
    const std::string marker = "." + domain + "/wiki/";
    if (text.size() <= 2 + marker.size() || text.compare(2, marker.size(), marker) != 0)
        return refused(kDevoWrongItem);
    DevoSource source;
    source.kind = DevoKind::Download;
    source.language = text.substr(0, 2);
    source.article = text.substr(2 + marker.size());
    source.address = text;
    return source;
}

DevoSource fromWikitextFile(const std::string& path, const std::string& name,
                            const std::string& domain) {
    // The language is the two characters before ").txt"; `close < 2` keeps that substring inside
    // the name.
    const size_t close = name.rfind(").txt");
    if (close == std::string::npos || close < 2) return refused(kDevoBadFileName);
    DevoSource source;
    source.kind = DevoKind::WikitextFile;
    source.language = name.substr(close - 2, 2);
    // Skipping six characters drops the "wp_w__" the caller checked. The article runs to the first
    // "__", so "wp_w__Physics__(en).txt" gives article "Physics" and language "en".
    const std::string rest = name.substr(6);
    source.article = rest.substr(0, rest.find("__"));
    source.address = source.language + "." + domain + "/wiki/" + source.article;
    source.path = path;
    return source;
}

DevoSource fromFile(const std::string& path, const std::string& domain) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : lowerCase(name.substr(dot));
    if (name.starts_with("wp_w__") && extension == ".txt")
        return fromWikitextFile(path, name, domain);
    // Any extension containing ".htm" passes, ".html" included. A page then needs both "wp_" and
    // ").htm", or "wikip" anywhere in the lowercased name.
    if (extension.find(".htm") == std::string::npos) return refused(kDevoIllegalType);
    const std::string lower = lowerCase(name);
    const bool saved =
        lower.find("wp_") != std::string::npos && lower.find(").htm") != std::string::npos;
    if (!saved && lower.find("wikip") == std::string::npos) return refused(kDevoNoWikip);
    DevoSource source;
    source.kind = DevoKind::Page;
    source.path = path;
    return source;
}

}  // namespace

DevoSource chooseDevoSource(int type, const std::string& text, const std::string& domain) {
    if (type == txInternet) return fromAddress(text, domain);
    if (type == txFile) return fromFile(text, domain);
    return refused(kDevoWrongItem);
}

std::string rawPageAddress(const DevoSource& source, const std::string& domain) {
    const std::string name =
        urlDecode(source.article.substr(0, source.article.find('#')), false, false);
    return source.language + "." + domain + "/w/index.php?action=raw&title=" +
           percentEscapeBytes(cp1252ToUtf8(name, KeptBytes::Restore), true) + "&maxlag=4";
}

std::string rawFileName(const DevoSource& source, const std::string& domain,
                        const std::string& wpPraefix, const DateTime& today) {
    const std::string page = source.address.substr(0, source.address.find('#'));
    std::string name = downloadFileName(page, DownloadNameRules{wpPraefix, domain, today});
    if (name.ends_with(".htm")) name.replace(name.size() - 4, 4, ".txt");
    // Only the first "wp__" is replaced, and with the ".txt" above this makes fromFile take the
    // file as a WikitextFile.
    if (const size_t at = name.find("wp__"); at != std::string::npos) name.replace(at, 4, "wp_w__");
    return name;
}

std::string articleTitle(const std::string& article) {
    std::string title = article.substr(0, article.find('#'));
    // Underscores become blanks before decoding, so an escaped underscore survives:
    // "Ohm%27s_law#History" gives "Ohm's law".
    for (char& c : title)
        if (c == '_') c = ' ';
    return urlDecode(title, false, false);
}

}  // namespace quib
