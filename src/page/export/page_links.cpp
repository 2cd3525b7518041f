// Internal page links: a link row points at the row of its origin on the same page.
#include "page/export/page_core.h"

namespace quib {

// For each emitted link row, looks up the link text in m_originRow to get the origin's ix. It puts
// the anchor "t"+ix into the origin's row line once, then wraps the text on the link's closing
// line in an href to it. Each failure gives its own message and skips only that link.
void CoreBuilder::internalLinks() {
    for (const EmittedLink& link : m_links) {
        const auto origin = m_originRow.find(link.text);
        if (origin == m_originRow.end()) {
            m_ui.message("INFO: target not found for link = \r\r" + link.text);
            continue;
        }
        const std::string ix = std::to_string(origin->second);
        const std::string originStem = "x" + ix;
        const std::string search = m_icons ? "<td id=\"x" + ix + "bk" : "<img id=\"x" + ix + "btn";
        const auto originRow = m_rowAt.find(originStem);
        if (originRow == m_rowAt.end()) {
            m_ui.message("ERROR: target (origin) not found in HTML = \r\r" + link.text +
                         "\r\rsearch:\r\r" + search);
            continue;
        }
        std::string& row = m_lines[originRow->second];
        const std::string anchor = "<a name=\"t" + ix + "\"></a>";
        // Any existing "t" anchor on the row stops a second one, so several links to one origin
        // share a single anchor.
        if (row.find("<a name=\"t") == std::string::npos) {
            const size_t cellEnd = row.find("</td>");
            if (m_icons && cellEnd != std::string::npos)
                row.insert(cellEnd, anchor);
            else
                row += " " + anchor;
        }
        const auto linkRow = m_rowAt.find(link.stem);
        if (linkRow == m_rowAt.end()) {
            m_ui.message("ERROR: link not found in HTML = \r\r" + link.text + "\rsearch = \r" +
                         link.stem);
            continue;
        }
        const std::string closer = "</td></tr>";
        // The closing line is expected two lines after the row start with icons, one without.
        // Without icons, a row start that already closes is used itself.
        size_t at = linkRow->second + (m_icons ? 2 : 1);
        if (!m_icons && m_lines[linkRow->second].find(closer) != std::string::npos)
            at = linkRow->second;
        // A ranking picture without icons stands on a line of its own.
        if (!m_icons && at < m_lines.size() && m_lines[at].find(closer) == std::string::npos) ++at;
        if (at >= m_lines.size() || m_lines[at].find(closer) == std::string::npos) {
            const size_t shown = std::min(at, m_lines.size() - 1);
            m_ui.message(
                "ERROR: td + tr closer (\"</td></tr>\") not found in HTML for link = "
                "\r\r" +
                link.text + "\r\rin CORE line No =" + std::to_string(shown + 1) + "\r\r" +
                m_lines[shown]);
            continue;
        }
        std::string& line = m_lines[at];
        const size_t close = line.find(closer);
        // Example: ix 12 and "Song</td></tr>" become "<a href=\"#t12\">Song</a></td></tr>".
        line = "<a href=\"#t" + ix + "\">" + line.substr(0, close) + "</a>" + line.substr(close);
    }
}

}  // namespace quib
