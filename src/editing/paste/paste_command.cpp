// The Paste command: item tree files, the question for long lists, then wi_pasteInProc.
#include "editing/paste/paste_command.h"

#include "editing/paste/paste_in_proc.h"
#include "html/text_lines.h"
#include "model/type_ids.h"
#include "platform/clipboard.h"
#include "tree/tree.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

std::string itemTreeFilePath(const std::string& entry, bool droppedFile) {
    // ".itf.txt" may appear anywhere in the entry, in any letter case.
    if (lowerAscii(entry).find(".itf.txt") == std::string::npos) return {};
    // A dropped file is returned as it is, without an existence check.
    if (droppedFile) return entry;
    std::string path = trimmed(fileUrlToPath(trimmed(entry)));
    // A typed file text "# /p/a.itf.txt" yields "/p/a.itf.txt", but only if that file exists.
    if (path.compare(0, 2, "# ") == 0) path = trimmed(path.substr(2));
    return fileExists(path) ? path : std::string();
}

bool itemTreeLinesUsable(const std::vector<std::string>& lines) {
    // Needs at least kItemTreeMinLines lines. Each of the first kItemTreeMinLines lines must be
    // empty or at least kItemTreeMinLength characters long.
    if (lines.size() < kItemTreeMinLines) return false;
    for (size_t i = 0; i < kItemTreeMinLines; ++i)
        if (!lines[i].empty() && lines[i].size() < kItemTreeMinLength) return false;
    return true;
}

std::string itemTreeLinesMessage() {
    return "List is empty or less then " + std::to_string(kItemTreeMinLines) +
           " line(s) or string shorter then " + std::to_string(kItemTreeMinLength) + " character.";
}

bool Paster::pasteAvailable(const ClipboardContent& content, bool inside) const {
    const TreeNode* selected = m_tree.selected();
    if (!selected || selected->data() <= 0 || (content.text.empty() && content.files.empty()))
        return false;
    // A sibling paste needs a parent. An inside paste is refused on a link, on a blank line, and
    // on a non-report item under a report item.
    if (!inside) return selected->parent() != nullptr;
    const TreeNode* parent = selected->parent();
    const bool reportEntry =
        parent && isReportType(parent->type()) && !isReportType(selected->type());
    return !selected->isLink() && selected->type() != txBlankLine && !reportEntry;
}

bool Paster::pasteCommand(const ClipboardContent& content, bool inside) {
    if (!pasteAvailable(content, inside)) {
        sound(Sound::Warning);
        return false;
    }
    TreeNode* target = m_tree.selected();
    PasteList list;
    list.files = !content.files.empty();
    // Files on the clipboard win over its text.
    list.entries = list.files ? content.files : splitLines(content.text).lines;
    // Only a single entry can be an item tree file. With Yes it is pasted as a file item followed
    // by its content.
    if (list.entries.size() == 1) {
        const std::string path = itemTreeFilePath(list.entries[0], list.files);
        if (!path.empty() &&
            m_ui.ask("Insert file content (quibTreeFile)?", "quibTreeFile detected!",
                     Buttons::YesNo, Answer::Yes) == Answer::Yes)
            return pasteItemTreeFile(path, target, inside);
    }
    const size_t n = list.entries.size();
    // Ten or more entries need a Yes; the default is No.
    if (n >= 10 && m_ui.ask("Insert " + std::to_string(n) + " items?", "Go on Insert?",
                            Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    if (!wi_pasteInProc(list, target, inside, true, false)) return false;
    sound(Sound::NewItem);
    return true;
}

// The file goes in as a file item, then its lines follow it as a tree, through the clipboard
// as if the user had copied them.
bool Paster::pasteItemTreeFile(const std::string& path, TreeNode* target, bool inside) {
    // The size is checked before anything is inserted.
    if (fileSizeOf(path) > kMaxWholeTextFile) {
        m_ui.message(tooLargeText(path));
        return false;
    }
    if (!wi_pasteInProc(PasteList{{path}, true}, target, inside, false, true)) return false;
    // The file item just went in as the target's first child (inside) or just before the target.
    TreeNode* fileNode = inside ? target->firstChild() : target->previousSibling();
    std::string bytes;
    std::vector<std::string> lines;
    if (readWholeFile(path, bytes) && !bytes.empty()) lines = splitLines(bytes).lines;
    // When the content is unusable, the message is shown and false is returned; the file item
    // already inserted stays.
    if (!itemTreeLinesUsable(lines)) {
        m_ui.message(itemTreeLinesMessage());
        return false;
    }
    // The content goes in after the file item: before the item that follows it.
    TreeNode* follower = fileNode ? fileNode->nextSibling() : nullptr;
    // With a next sibling of the file item, the content goes in before it as its sibling.
    // Otherwise it goes at the target with the original `inside`.
    m_tree.select(follower ? follower : target);
    const bool contentInside = follower ? false : inside;
    const std::string text = joinCrLf(lines);
    // The content runs as an ordinary paste: it passes through the clipboard and pasteCommand, so
    // ten or more lines ask "Insert n items?".
    m_clipboard.setText(text);
    return pasteCommand(ClipboardContent{text, {}, {}}, contentInside);
}

}  // namespace quib
