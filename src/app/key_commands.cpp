/*
 * Registers the key manager and key list commands on a session, and shows the key list by finding
 * the origin item of a fixed text and listing it. Both key manager tags run the same update.
 */
#include "app/key_commands.h"

#include "session/store_session.h"
#include "tree/origins.h"

namespace quib {

namespace {

constexpr const char* kKeyListItem = "~keys // quIb";

}  // namespace

bool showKeyList(StoreSession& session) {
    TreeNode* node = stringNonLink2nodeOrigin(session.store(), session.loader(), kKeyListItem);
    if (!node) {
        session.ui().message(std::string("Key-List = \"") + kKeyListItem + "\" not found",
                             "Not found");
        return false;
    }
    return session.contentList().showListView(node, true);
}

void registerKeyCommands(StoreSession& session, std::map<int, std::function<void()>>& commands) {
    commands[kTagKeyList] = [&session] { showKeyList(session); };
    commands[kTagKeyManager] = [&session] { session.keys().km_update(); };
    commands[kTagKeyManagerUpdate] = [&session] { session.keys().km_update(); };
}

}  // namespace quib
