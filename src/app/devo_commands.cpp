#include "app/devo_commands.h"

#include "tree/tree.h"
#include "util/date_stamp.h"

namespace quib {

DevoCommands::DevoCommands(const AppContext& app, HttpFetcher& fetcher)
    : m_app(app), m_analysis(app.ui, app.settings, fetcher) {}

void DevoCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagDevo] = [this] { m05_devo(); };
}

bool DevoCommands::m05_devo() {
    const TreeNode* node = m_app.session.tree().selected();
    // No item (or the placeholder of unloaded children) is refused like any other non-source.
    const bool item = node && node->data() > 0;
    return m_analysis.m05_devo(item ? node->type() : 0, item ? node->text() : std::string(),
                               m_app.clipboard, localNow());
}

}  // namespace quib
