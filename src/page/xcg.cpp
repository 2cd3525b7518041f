/*
 * Refreshes exchange blocks in page text. refreshPageFile reads a page, splits it with pageLines,
 * registers the key files in a TXCGMaster and hands over the lines. refreshSource then calls
 * refreshAt until the page is used up. Each call asks findNextBlock for the next title line, date
 * line or registered block, moves the lines before it to the output, and writes the key file's
 * content in its place through expand. expand recurses through refreshAt for blocks inside key
 * files; m_path, the depth limit and the running m_outputBytes guard it, and refreshSource resets
 * them with m_replaced for each page.
 */
#include "page/xcg.h"

#include "html/text_lines.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Matches at position 0 only, so a line with leading blanks never counts as a marker.
bool startsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// What a line costs in memory besides its characters, counted against the output limit.
constexpr size_t kLineCost = sizeof(std::string);

// Used at the top level to drop the opener and closer lines of blocks nested in key files.
bool isMarker(const std::string& line) {
    return startsWith(line, kXcgOpener) || startsWith(line, kXcgCloser);
}

// The lines of a page as splitLines gives them, a line at a time rather than a character at
// a time: pages run to megabytes.
TextLines pageLines(const std::string& text) {
    TextLines result;
    bool separatorSeen = false;
    size_t start = 0;
    while (true) {
        // A break is CR, LF or CR LF. "a\r\nb\r\n" gives lines "a" and "b", separator "\r\n" and
        // trailingBreak true; "a\nb" gives the same lines with separator "\n" and trailingBreak
        // false.
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) break;
        const size_t breakLength =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        // Only the first break is kept, so joinPage writes every break of a mixed page in that one
        // form.
        if (!separatorSeen) {
            result.separator = text.substr(end, breakLength);
            separatorSeen = true;
        }
        result.lines.emplace_back(text, start, end - start);
        start = end + breakLength;
    }
    // A final break adds no empty last line. An empty text gets one empty line, which joinPage
    // turns back into an empty text.
    result.trailingBreak = !text.empty() && (text.back() == '\r' || text.back() == '\n');
    if (!result.trailingBreak) result.lines.emplace_back(text, start, std::string::npos);
    return result;
}

std::string joinPage(const TextLines& page) {
    size_t size = 0;
    for (const std::string& line : page.lines) size += line.size() + page.separator.size();
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < page.lines.size(); ++i) {
        if (i > 0) out += page.separator;
        out += page.lines[i];
    }
    // Restores the final break recorded by pageLines, so a page with one kind of break and
    // unchanged lines joins back to the same bytes.
    if (page.trailingBreak && !page.lines.empty()) out += page.separator;
    return out;
}

}  // namespace

TXCG xcgFromLines(const std::string& path, std::vector<std::string> lines) {
    TXCG xcg;
    xcg.path = path;
    if (!lines.empty()) {
        const std::string& first = lines.front();
        // An opener line is kept whole as the key, untrimmed. A title or date line gives the bare
        // constant and stays as the first content line, the line that later replaces the page's
        // line.
        if (startsWith(first, kXcgOpener))
            xcg.key = first;
        else if (startsWith(first, kXcgTitleKey))
            xcg.key = kXcgTitleKey;
        else if (startsWith(first, kXcgDateKey))
            xcg.key = kXcgDateKey;
    }
    if (startsWith(xcg.key, kXcgOpener)) lines.erase(lines.begin());
    // Searches from the end and removes only the last closer, so closers of blocks nested in the
    // key file stay in the content.
    for (size_t i = lines.size(); i-- > 0;) {
        if (startsWith(lines[i], kXcgCloser)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    xcg.content = std::move(lines);
    return xcg;
}

bool TXCGMaster::registerKeyFile(const std::string& path) {
    const int64_t size = fileSizeOf(path);
    std::string text;
    // Size and folder are checked before reading, so a missing, folder or oversized path is
    // refused without being loaded.
    if (size < 0 || folderExists(path)) {
        m_ui.message("File not found: \r" + path);
        return false;
    }
    if (size > kMaxXcgKeyFile) {
        m_ui.message("Key file too large (more than 16 MB), not read:\r" + path);
        return false;
    }
    if (!readWholeFile(path, text)) {
        m_ui.message("File not found: \r" + path);
        return false;
    }
    TXCG xcg = xcgFromLines(path, pageLines(text).lines);
    // A file without a key is still registered and the call returns true; only the message reports
    // it.
    if (xcg.key.empty()) m_ui.message("Missing xcg key in file: \r" + path);
    registerXcg(std::move(xcg));
    return true;
}

void TXCGMaster::registerXcg(TXCG xcg) {
    // A key without a file of its own is never looked for, but the file stays listed.
    if (!xcg.key.empty()) m_byKey.emplace(xcg.key, m_xcgs.size());
    m_xcgs.push_back(std::move(xcg));
}

const TXCG* TXCGMaster::find(const std::string& key) const {
    auto it = m_byKey.find(key);
    // The pointer points into m_xcgs and holds only until the next registration.
    return it == m_byKey.end() ? nullptr : &m_xcgs[it->second];
}

bool TXCGMaster::isRegistered(const std::string& key) const {
    return find(key) != nullptr;
}

bool TXCGMaster::contentOf(const std::string& key, std::vector<std::string>& lines) const {
    const TXCG* xcg = find(key);
    if (!xcg) {
        m_ui.message("xChange: Key not found => " + key);
        return false;
    }
    lines = xcg->content;
    return true;
}

// Scans from source.next for the first title or date line outside any block, or the first whole
// registered block; depth counts nested openers so that only the matching closer ends a block.
TXCGMaster::Block TXCGMaster::findNextBlock(const XcgSource& source) const {
    const std::vector<std::string>& lines = *source.lines;
    bool open = false;
    int depth = 0;
    size_t opener = 0;
    std::string key;
    for (size_t i = source.next; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!open) {
            // The title line must also close on the same line, and a key file for it must be
            // registered.
            if (startsWith(line, kXcgTitleKey) && line.find("</title>") != std::string::npos &&
                isRegistered(kXcgTitleKey))
                return {Found::Line, i, i, kXcgTitleKey};
            if (startsWith(line, kXcgDateKey) && line.find('>') != std::string::npos &&
                isRegistered(kXcgDateKey))
                return {Found::Line, i, i, kXcgDateKey};
        }
        if (startsWith(line, kXcgOpener)) {
            if (open) {
                ++depth;
                continue;
            }
            // The key is the trimmed opener, while the key file's first line is used as written,
            // so that line must equal this trimmed form.
            key = trimmed(line);
            // An opener directly followed by a closer is an empty block. An unregistered one is
            // reported, and its closer is skipped so it is not taken for a stray closer.
            if (i + 1 < lines.size() && startsWith(lines[i + 1], kXcgCloser)) {
                if (isRegistered(key)) return {Found::Block, i, i + 1, key};
                m_ui.message("xcg: no registration for = \r" + key);
                ++i;
                continue;
            }
            open = true;
            depth = 1;
            opener = i;
            continue;
        }
        if (startsWith(line, kXcgCloser)) {
            if (!open) {
                m_ui.beep();
                m_ui.message("xcg: found xcg closer, but no key open");
                return {Found::Error, 0, 0, {}};
            }
            // Example: opener, opener, closer, closer gives depth 1, 2, 1, 0, and the block ends
            // at the fourth line.
            if (--depth == 0) {
                if (isRegistered(key)) return {Found::Block, opener, i, key};
                // Scanning resumes after the unknown block; blocks and title lines inside it are
                // not looked at on their own.
                open = false;  // an unknown block stays as it is
            }
        }
    }
    if (open) {
        m_ui.beep();
        m_ui.message("xcg: missing closer for key = " + key);
        return {Found::Error, 0, 0, {}};
    }
    return {};
}

XcgStep TXCGMaster::refresh(XcgSource& source, std::vector<std::string>& output, bool topLevel) {
    return refreshAt(source, output, topLevel, 0);
}

// The page is depth 0; expand is called with depth + 1, so the first key file runs at depth 1.
XcgStep TXCGMaster::refreshAt(XcgSource& source, std::vector<std::string>& output, bool topLevel,
                              int depth) {
    if (source.empty()) return XcgStep::NoBlock;
    const std::vector<std::string>& lines = *source.lines;
    const Block block = findNextBlock(source);
    // With givenUp the page's strings are moved out and left empty. This is harmless because
    // findNextBlock reads only from next on.
    auto moveUpTo = [&](size_t end) {
        for (size_t i = source.next; i < end; ++i) m_outputBytes += lines[i].size() + kLineCost;
        if (source.givenUp) {
            for (size_t i = source.next; i < end; ++i)
                output.push_back(std::move((*source.givenUp)[i]));
        } else {
            output.insert(output.end(), lines.begin() + static_cast<std::ptrdiff_t>(source.next),
                          lines.begin() + static_cast<std::ptrdiff_t>(end));
        }
        source.next = end;
    };
    switch (block.kind) {
        case Found::Error:
            return XcgStep::Error;
        case Found::None:
            // Nothing found and nothing written yet: the page stays as it is.
            if (output.empty()) return XcgStep::NoBlock;
            moveUpTo(lines.size());
            return XcgStep::Progress;
        case Found::Line: {
            moveUpTo(block.first);
            const TXCG* xcg = find(block.key);
            if (xcg && !xcg->content.empty()) {
                m_outputBytes += xcg->content.front().size() + kLineCost;
                output.push_back(xcg->content.front());
            } else {
                m_ui.message("ix_xcg.metaTag: something was wrong, xcg skipped, key = \r" +
                             block.key);
                // Without content the page's own line is kept, so the line is never lost.
                output.push_back(lines[block.first]);
            }
            source.next = block.first + 1;
            if (topLevel) ++m_replaced;
            return XcgStep::Progress;
        }
        case Found::Block: {
            // The page's own opener is kept here and its own closer at the second call below; only
            // the lines between them are replaced.
            moveUpTo(block.first + 1);
            source.next = block.last;  // the old inner lines are dropped
            const size_t contentStart = output.size();
            if (!expand(block.key, output, depth + 1)) return XcgStep::Error;
            if (topLevel) {
                // Markers of blocks inside key files are no blocks of this page.
                size_t kept = contentStart;
                // Compacts in place and keeps the order of the remaining lines.
                for (size_t i = contentStart; i < output.size(); ++i) {
                    if (isMarker(output[i])) continue;
                    if (kept != i) output[kept] = std::move(output[i]);
                    ++kept;
                }
                output.resize(kept);
                ++m_replaced;
            }
            moveUpTo(block.last + 1);
            return XcgStep::Progress;
        }
    }
    return XcgStep::Error;
}

bool TXCGMaster::expand(const std::string& key, std::vector<std::string>& output, int depth) {
    // A key file that includes itself, directly or through others, would never end.
    if (depth > kMaxXcgDepth) return false;
    // m_path holds the keys now open, so a key met again inside its own expansion fails.
    for (const std::string& open : m_path)
        if (open == key) return false;
    const TXCG* xcg = find(key);
    if (!xcg) {
        m_ui.message("xChange: Key not found => " + key);
        return false;
    }
    m_path.push_back(key);
    // Content is copied, never moved, because the same key file serves every block with its key.
    XcgSource inner{&xcg->content, 0};
    bool ok = true;
    while (!inner.empty()) {
        const XcgStep step = refreshAt(inner, output, false, depth);
        // The byte limit is checked only between steps, and a failure here makes the whole page
        // fail.
        if (step == XcgStep::Error || m_outputBytes > kMaxXcgOutputBytes) {
            ok = false;
            break;
        }
        // Nothing found and nothing written: the rest of the content is copied as it is.
        if (step == XcgStep::NoBlock) {
            for (size_t i = inner.next; i < xcg->content.size(); ++i)
                m_outputBytes += xcg->content[i].size() + kLineCost;
            output.insert(output.end(),
                          xcg->content.begin() + static_cast<std::ptrdiff_t>(inner.next),
                          xcg->content.end());
            break;
        }
    }
    // Runs on every path after push_back, so m_path is empty again when the outermost expansion
    // returns.
    m_path.pop_back();
    return ok;
}

XcgPageResult TXCGMaster::refreshPage(const std::vector<std::string>& page) {
    XcgSource source{&page, 0};
    return refreshSource(source, page.size());
}

XcgPageResult TXCGMaster::refreshPage(std::vector<std::string>&& page) {
    // givenUp points at the same vector, so lines are moved into the output. The caller's lines
    // are left moved-from even when the refresh fails.
    XcgSource source{&page, 0, &page};
    return refreshSource(source, page.size());
}

XcgPageResult TXCGMaster::refreshSource(XcgSource& source, size_t size) {
    XcgPageResult result;
    // Reset here so one master can refresh several pages in turn.
    m_replaced = 0;
    m_outputBytes = 0;
    m_path.clear();
    std::vector<std::string> output;
    output.reserve(size);
    while (!source.empty()) {
        const XcgStep step = refreshAt(source, output, true, 0);
        if (step == XcgStep::Error) {
            m_ui.message("ix_xcg: something was wrong, xcg skipped");
            result.ok = false;
            return result;
        }
        if (step == XcgStep::NoBlock) break;
    }
    // Empty output means no block was found anywhere; the result stays ok and unchanged.
    if (output.empty()) return result;
    if (!source.empty()) {
        m_ui.message("ix_xcg: incomplete sourcre handling, xcg skipped");
        result.ok = false;
        return result;
    }
    // Set whenever a block was replaced, even with identical content; refreshPageFile compares the
    // text before writing.
    result.changed = true;
    result.replaced = m_replaced;
    result.lines = std::move(output);
    return result;
}

bool refreshPageFile(const std::string& pagePath, const std::vector<std::string>& keyFiles, Ui& ui,
                     int* replaced) {
    // Zeroed first so it reads 0 after an early failure. It is set before the write, so it holds
    // the count even when writing fails.
    if (replaced) *replaced = 0;
    const int64_t size = fileSizeOf(pagePath);
    if (size < 0 || folderExists(pagePath)) {
        ui.message("File not found: \r" + pagePath);
        return false;
    }
    if (size > kMaxWholeTextFile) {
        ui.message(tooLargeText(pagePath));
        return false;
    }
    std::string text;
    if (!readWholeFile(pagePath, text)) {
        ui.message("File not found: \r" + pagePath);
        return false;
    }
    TXCGMaster master(ui);
    // Files are registered in the order given, so the earliest holding a key wins. A file that
    // cannot be read is only reported.
    for (const std::string& keyFile : keyFiles) master.registerKeyFile(keyFile);
    TextLines page = pageLines(text);
    // Only the lines are given up; separator and trailingBreak stay in page for joinPage.
    XcgPageResult result = master.refreshPage(std::move(page.lines));
    if (!result.ok) return false;
    if (replaced) *replaced = result.replaced;
    if (!result.changed) return true;
    page.lines = std::move(result.lines);
    const std::string refreshed = joinPage(page);
    // Identical text is not rewritten, so the file stays untouched.
    if (refreshed == text) return true;
    if (!writeFileAtomically(pagePath, refreshed)) {
        ui.message("cant create file path = " + pagePath);
        return false;
    }
    return true;
}

}  // namespace quib
