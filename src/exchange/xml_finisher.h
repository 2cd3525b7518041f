#pragma once
// Finishing an XML document written as tree lines (Windows-1252): the declaration is made to
// name UTF-8, text between tags is escaped for XML, feed dates are brought into one form, the
// markup is checked for anything left open, and the whole is encoded as UTF-8.
#include <string>
#include <vector>

namespace quib {

struct XmlFinish {
    bool ok = false;
    std::string text;     // the document, UTF-8, lines joined by CR LF
    std::string message;  // why it failed
};

// Line 1 must name "ISO-8859-1" (which becomes "UTF-8") or "UTF-8", else
// "miss \"ISO-8859-1\" or \"UTF-8\" in Line: 1\r\r" + line. A comment without its end gives
// "miss \"-->\" in Line: " + n, a tag without its ">" "miss \">\" in Line: " + n, an element
// closed out of order or never closed "missing </" + name + ">". In text, "&" that starts no
// reference, "<" that starts no markup and ">" are escaped, and named HTML references become
// their characters; comments, CDATA sections and declarations stay as they are. The texts of
// pubDate and lastBuildDate elements go through feedDate (feed_date.h).
XmlFinish finishXml(const std::vector<std::string>& lines);

}  // namespace quib
