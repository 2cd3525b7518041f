/*
 * Builds the lines of tree text and derives companion file paths from file names.
 */
#include "exchange/tree_text_format.h"

#include <cstdlib>

#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib::treetext {

namespace {

size_t fileNameStart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t extensionStart(const std::string& path) {
    const size_t name = fileNameStart(path);
    // "dir/.profile" has no extension, and neither has "dir.d/name", whose dot lies before the
    // file name.
    const size_t dot = path.find_last_of('.');
    // A leading dot names a hidden file; it is no extension.
    return dot == std::string::npos || dot <= name ? path.size() : dot;
}

}  // namespace

void appendItemLine(std::string& out, int depth, int tx, std::string_view storedText,
                    const TxCharList& types) {
    // Items deeper than kMaxIndent all get 101 tabs.
    out.append(static_cast<size_t>(depth < kMaxIndent ? depth : kMaxIndent), '\t');
    const int id = std::abs(tx);
    // A blank line item writes kBlankLineText; its stored text is not used.
    if (id == txBlankLine) {
        out += kBlankLineText;
    } else {
        // A negative tx passes true as the second argument of tx_tx2TxChars.
        out += types.tx_tx2TxChars(id, tx < 0, true);
        size_t start = 0;
        for (size_t i = 0; i < storedText.size(); ++i) {
            const char c = storedText[i];
            // A CR LF pair inside a text becomes two blanks; "a\tb" becomes "a |> b".
            if (c != '\t' && c != '\r' && c != '\n') continue;
            out.append(storedText.substr(start, i - start));
            if (c == '\t')
                out += kInnerTab;
            else
                out += ' ';
            start = i + 1;
        }
        out.append(storedText.substr(start));
    }
    out += kLineEnd;
}

void replaceInnerTabs(std::string_view text, std::string& out) {
    // out is cleared first, so nothing of its old contents stays.
    out.clear();
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != std::string_view::npos;
         tab = text.find('\t', start)) {
        out.append(text.substr(start, tab - start));
        out += kInnerTab;
        start = tab + 1;
    }
    out.append(text.substr(start));
}

std::string replaceExtension(const std::string& path, std::string_view extension) {
    return path.substr(0, extensionStart(path)) + std::string(extension);
}

std::string hotNotesPathFor(const std::string& path) {
    // Both "dir/notes.txt" and "dir/notes" give "dir/notes-hotNotes.txt".
    return replaceExtension(path, "-hotNotes.txt");
}

}  // namespace quib::treetext
