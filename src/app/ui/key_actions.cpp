/*
 * Appends a separator and three key-manager entries to the Tools menu. Each entry carries its
 * command tag as data and dispatches that tag to the core when triggered.
 */
#include "app/ui/key_actions.h"

#include <QMenu>

#include "app/command_tags.h"
#include "app/ui/translation.h"

namespace quib::ui {

void bindKeyActions(CoreAccess core, QMenu* tools) {
    tools->addSeparator();
    const struct {
        const char* caption;
        int tag;
    } entries[] = {
        {"keyManager (Prototype)", kTagKeyManager},
        {"update keyManager (Prototype)", kTagKeyManagerUpdate},
        {"&Key List", kTagKeyList},
    };
    for (const auto& entry : entries) {
        QAction* action = tools->addAction(uiText(entry.caption));
        action->setData(entry.tag);
        const int tag = entry.tag;
        // The menu is the connection's context, so the lambdas go away with the menu; the core is
        // captured by value.
        QObject::connect(action, &QAction::triggered, tools,
                         [core, tag] { core.dispatchCommand(tag); });
    }
}

}  // namespace quib::ui
