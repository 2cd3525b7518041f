// The feed channel commands' common ground: which command an item runs, and the progress,
// stop question, message and paste steps every command uses. The commands themselves are
// in the files named in feed_channels.h.
#include "feeds/feed_channels.h"

#include "editing/paste/paste_in_proc.h"
#include "model/type_ids.h"
#include "tree/tree.h"
#include "tree/tree_node.h"
#include "util/scoped_flag.h"

namespace quib {

FeedChannels::FeedChannels(const FeedParts& parts) : m_parts(parts) {}

FeedChannels::Action FeedChannels::actionFor(const TreeNode* node) {
    if (!node || node->data() <= 0 || node->isLink()) return Action::None;
    switch (node->type()) {
        case txFeedOrange:
            return Action::Update;
        case txFeedGreen:
            return Action::Unpack;
        case txFeedBlue:
        case txFeedDarkGreen:
            return Action::View;
        default:
            return Action::None;
    }
}

void FeedChannels::status(const std::string& text) {
    if (m_parts.showStatus) m_parts.showStatus(text);
    m_parts.ui.progressSet(0, text);
    m_parts.ui.processEvents();
}

bool FeedChannels::askStop(int steps) {
    Ui& ui = m_parts.ui;
    ui.progressEnd();
    const bool stop = ui.ask("Update abbrechen?", "Verbindungsproblem", Buttons::YesNo,
                             Answer::No) == Answer::Yes;
    if (!stop) ui.progressStart("Feed update", steps);
    return stop;
}

bool FeedChannels::pasteQuietly(const std::vector<std::string>& lines, TreeNode* at, bool inside) {
    // A feed's entries are filed as they come: their addresses keep every parameter.
    ScopedFlag noQuestion(m_parts.paster.options().skipLinkParameter);
    return m_parts.paster.readTreeLines(lines, at, inside);
}

void FeedChannels::stop(TreeNode* node, const std::string& text) {
    if (node) m_parts.tree.select(node);
    m_parts.ui.beep();
    m_parts.ui.message(text);
}

}  // namespace quib
