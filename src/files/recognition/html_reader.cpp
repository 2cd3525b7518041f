// Date, title and author of a saved web page, from its head.
#include <algorithm>
#include <cctype>

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "util/charset.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool digitsAt(const std::string& text, size_t at, size_t count) {
    // A range running past the end fails instead of reading beyond the text.
    if (at + count > text.size()) return false;
    for (size_t n = at; n < at + count; ++n)
        if (!std::isdigit(static_cast<unsigned char>(text[n]))) return false;
    return true;
}

// "2023-05-17" (and "T14:30" with `withTime`) as a dotted stamp; empty when it is none.
std::string isoStamp(const std::string& value, bool withTime) {
    // Positions 0 to 3, 5 to 6 and 8 to 9 must be digits; the separators are not checked, so
    // "2023/05/17" passes too.
    if (!digitsAt(value, 0, 4) || !digitsAt(value, 5, 2) || !digitsAt(value, 8, 2)) return {};
    DateTime moment;
    moment.year = std::stoi(value.substr(0, 4));
    moment.month = std::stoi(value.substr(5, 2));
    moment.day = std::stoi(value.substr(8, 2));
    // Days up to 31 pass for any month.
    if (moment.month < 1 || moment.month > 12 || moment.day < 1 || moment.day > 31) return {};
    // "2023-05-17T14:30" with withTime reads hour 14 and minute 30; if either field is not digits,
    // the date alone is stamped.
    const bool time = withTime && digitsAt(value, 11, 2) && digitsAt(value, 14, 2);
    if (time) {
        moment.hour = std::stoi(value.substr(11, 2));
        moment.minute = std::stoi(value.substr(14, 2));
    }
    return dateStamp(moment, time, false, true);
}

// The content attribute of the tag around `at` (up to its next double quote).
std::string contentOfTag(const std::string& head, const std::string& lowerHead, size_t at) {
    // The value is found in the lowered copy but cut from the original head, so its case survives;
    // this relies on both having the same positions.
    const size_t open = lowerHead.rfind('<', at);
    const size_t close = lowerHead.find('>', at);
    if (open == std::string::npos || close == std::string::npos) return {};
    const size_t content = lowerHead.find("content=\"", open);
    // A content attribute belonging to a later tag lies past close and is rejected.
    if (content == std::string::npos || content > close) return {};
    const size_t from = content + 9;
    const size_t end = head.find('"', from);
    if (end == std::string::npos) return {};
    return head.substr(from, end - from);
}

// A head in a charset other than UTF-8 and the code page (KOI8-R, Shift_JIS, ...) is read
// through its UTF-8 form; the tags are ASCII in all of them.
std::string headInUtf8(const std::string& head) {
    const std::string lower = lowerAscii(head);
    size_t at = lower.find("charset=");
    if (at == std::string::npos) return head;
    at += 8;
    if (at < lower.size() && (lower[at] == '"' || lower[at] == '\'')) ++at;
    // The value may be quoted and ends at a quote, semicolon, blank, slash or '>':
    // charset="koi8-r" gives "koi8-r"; with no ending it runs to the end of the head.
    const std::string charset = lower.substr(at, lower.find_first_of("\"'; />", at) - at);
    std::string utf8;
    // A UTF-8 or code-page head, or one whose conversion fails, is returned unchanged.
    if (isUtf8OrCodePageCharset(charset) || !charsetToUtf8(head, charset, utf8)) return head;
    return utf8;
}

std::string decodeReferences(const std::string& text) {
    std::string out;
    for (size_t n = 0; n < text.size(); ++n) {
        if (text[n] == '&') {
            const size_t semi = text.find(';', n);
            // Only a ';' within nine characters of the '&' makes a reference; "&copy" without one
            // is copied as it stands.
            if (semi != std::string::npos && semi - n <= 9) {
                const std::string c = decodeReference(text.substr(n, semi - n + 1));
                // When decodeReference gives back the byte compared here, the '&' is kept as plain
                // text and the scan goes on after it.
                if (c != "\x81") {
                    out += c;
                    n = semi;
                    continue;
                }
            }
        }
        out += text[n];
    }
    return out;
}

// A line break in a title, with the indentation around it, is one blank as browsers show it.
std::string lineBreaksAsBlanks(const std::string& text) {
    std::string out;
    size_t n = 0;
    while (n < text.size()) {
        // end is the next non-blank; a run of blanks holding a line break becomes one blank, any
        // other run is kept: "Foo\n    Bar" gives "Foo Bar", "Foo  Bar" stays.
        const size_t end = std::min(text.find_first_not_of(" \t\r\n", n), text.size());
        if (end == n) {
            out += text[n++];
            continue;
        }
        const bool lineBreak = text.find_first_of("\r\n", n) < end;
        out += lineBreak ? std::string(" ") : text.substr(n, end - n);
        n = end;
    }
    return out;
}

// The author of the first tag that names one and has a content: a <link rel="author"> names
// a page, not a person, and is passed over.
std::string authorContent(const std::string& head, const std::string& lowerHead) {
    // All quoted matches are tried before any unquoted one; an author tag without a content, or
    // with only blanks in it, is skipped.
    for (const char* key : {"=\"author\"", "=author"}) {
        for (size_t at = lowerHead.find(key); at != std::string::npos;
             at = lowerHead.find(key, at + 1)) {
            const std::string raw = contentOfTag(head, lowerHead, at);
            if (!trimmed(raw).empty()) return raw;
        }
    }
    return {};
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

HtmlText htmlTextFromData(const std::string& data, const std::string& path,
                          const std::string& downloadHost, const std::string& encyclopediaDomain) {
    HtmlText result;
    // Only the first kHtmlHeadBytes are examined, even from longer data.
    const std::string page = data.substr(0, kHtmlHeadBytes);
    const std::string lowerPage = lowerAscii(page);
    std::string language = "xx";
    const size_t lang = lowerPage.find("<html lang=\"");
    // The two characters after the attribute's quote are taken as written; a lang that is not the
    // first attribute leaves "xx".
    if (lang != std::string::npos && lang + 14 <= page.size()) language = page.substr(lang + 12, 2);

    const size_t headStart = lowerPage.find("<head");
    // Without a head the result is empty, so recognize keeps its defaults.
    if (headStart == std::string::npos) return result;
    size_t headEnd = lowerPage.find("/head>", headStart);
    if (headEnd == std::string::npos) {
        const size_t titleEnd = lowerPage.find("</title>", headStart);
        if (titleEnd == std::string::npos) return result;
        // Without a closing head tag the head is taken to reach 6000 bytes past the title's close
        // (cut at the page's end); without a title either, the result is empty.
        headEnd = titleEnd + 6000;
    }
    const std::string head = headInUtf8(page.substr(headStart, headEnd - headStart));
    const std::string lowerHead = lowerAscii(head);

    std::string date;
    // This meta tag is matched case-sensitively, and only its first ten characters are read, as a
    // date without time.
    const size_t dateMeta = head.find("<meta name=\"date\" content=\"");
    if (dateMeta != std::string::npos) {
        date = isoStamp(head.substr(dateMeta + 27, 10), false);
    } else {
        // A modified stamp is appended only after a valid published one and only when it differs.
        const size_t published = lowerHead.find("=\"datepublished\"");
        if (published != std::string::npos) {
            date = isoStamp(contentOfTag(head, lowerHead, published), true);
            const size_t modified = lowerHead.find("=\"datemodified\"");
            if (!date.empty() && modified != std::string::npos) {
                const std::string mod = isoStamp(contentOfTag(head, lowerHead, modified), true);
                if (!mod.empty() && mod != date) date += "[mod: " + mod + "]";
            }
        }
    }

    std::string title;
    std::string author;
    const size_t titleOpen = lowerHead.find("<title");
    const size_t titleClose =
        titleOpen == std::string::npos ? std::string::npos : lowerHead.find("</title>", titleOpen);
    // The title counts only when "<title" and "</title>" stand at least ten characters apart, so
    // "<title>abc</title>" passes and "<title>ab</title>" does not.
    if (titleClose != std::string::npos && titleClose - titleOpen >= 10) {
        const size_t textStart = head.find('>', titleOpen);
        if (textStart != std::string::npos && textStart < titleClose) {
            const std::string raw =
                lineBreaksAsBlanks(head.substr(textStart + 1, titleClose - textStart - 1));
            // Line breaks are folded first, then references decoded, characters repaired and the
            // ends trimmed.
            title = trimmed(repairChars(decodeReferences(raw), false, true));
            // The domain as saved page names write it: "_en_wikipedia_org_".
            std::string domain = lowerAscii(encyclopediaDomain);
            domain.insert(domain.begin(), '_');
            domain.push_back('_');
            for (char& c : domain)
                if (c == '.') c = '_';
            const std::string name = lowerAscii(fileNamePart(path));
            // The saved name test needs more than the two underscores, so an empty domain never
            // matches; any one test marks the page.
            const bool encyclopedia =
                (domain.size() > 2 && name.find(domain) != std::string::npos) ||
                endsWith(trimmed(raw), "\xE2\x80\x93 Wikipedia") ||
                endsWith(title, "- Wikipedia") ||
                title.find(
                    "- Wikip\xE9"
                    "dia") != std::string::npos ||
                title.find("- Wikipedia, la enciclopedia") != std::string::npos ||
                endsWith(title, "- Wikipedia, the free encyclopedia");
            if (encyclopedia) {
                result.type = txWikipedia;
                author = "Wikipedia  (" + language + ")";
                // "Berlin - Wikipedia" has " wikip" at 8 and a blank at 6, so the separator is cut
                // too and "Berlin" remains.
                const size_t cut = lowerAscii(title).find(" wikip");
                if (cut != std::string::npos)
                    title =
                        trimmed(title.substr(0, cut >= 2 && title[cut - 2] == ' ' ? cut - 2 : cut));
            }
            result.hasTitle = !title.empty();
        }
    }
    const bool encyclopedia = result.type == txWikipedia;
    // Encyclopedia pages keep their fixed author; other pages take the first author tag's content
    // through personName.
    if (!encyclopedia) {
        const std::string raw = authorContent(head, lowerHead);
        const std::string name = trimmed(repairChars(decodeReferences(raw), false, true));
        if (!name.empty()) author = personName(name);
    }
    // Without a title the default item text is used; the result reads date + " - " + title + "
    // /// " + author + "  // " + host, each part only when present.
    std::string text = result.hasTitle ? title : defaultItemText(path);
    if (!author.empty()) text += "   /// " + author;
    if (!downloadHost.empty() && !encyclopedia) text += "  // " + downloadHost;
    if (!date.empty()) text = date + " - " + text;
    result.text = text;
    return result;
}

HtmlText html_itemText(const std::string& path, const std::string& downloadHost,
                       const std::string& encyclopediaDomain) {
    std::string head;
    // A head that cannot be read gives an empty result, and recognize then keeps its defaults.
    if (!readHead(path, kHtmlHeadBytes, head)) return {};
    return htmlTextFromData(head, path, downloadHost, encyclopediaDomain);
}

}  // namespace quib
