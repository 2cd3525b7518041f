// The feed links of a saved page: read from the head of the file and offered as channels.
#include <fstream>

#include "editing/paste/paste_in_proc.h"
#include "feeds/feed_channels.h"
#include "model/type_ids.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

// Anything other than an existing file item with ".htm" in its lowercased name, and positive
// data(), only gets a beep.
bool FeedChannels::findFeedLink(TreeNode* fileItem) {
    Ui& ui = m_parts.ui;
    if (!fileItem || fileItem->data() <= 0 || fileItem->type() != txFile ||
        lowerAscii(fileItem->text()).find(".htm") == std::string::npos ||
        !fileExists(fileItem->text())) {
        ui.beep();
        return false;
    }
    std::ifstream in(toOsPath(fileItem->text()), std::ios::binary);
    // At most 20001 bytes are read. gcount shrinks the buffer to what was actually read, so a
    // short file gives a short head.
    std::string head(20001, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const std::vector<std::string> lines = findFeedLinkLines(head, m_parts.types);
    if (lines.empty()) {
        ui.beep();
        ui.message("no RSS link found");
        return false;
    }
    // findFeedLinkLines gives two lines per channel, so the count shown is half the line count.
    if (ui.ask(std::to_string(lines.size() / 2) + " RSS-Channel found" + "\r\r" + "Insert?",
               "Insert RSS-Channel?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    return m_parts.paster.readTreeLines(lines, fileItem, true);
}

}  // namespace quib
