// The lists of referenced and unreferenced files of the target folder, bound to the window:
// each goes to the clipboard and is announced with its counts.
#include <set>

#include "app/target_commands.h"
#include "files/file_paths.h"
#include "files/recognition/file_recognition.h"
#include "model/type_ids.h"
#include "targets/referenced_files.h"

namespace quib {

namespace {

void announce(const AppContext& app, const FileListResult& result) {
    if (result.ok) app.clipboard.setText(result.text);
    app.ui.message(result.message);
}

// The paths of the file items in `top` and its sub-tree, children loaded on the way. The walk
// keeps its own stack and passes an item only once.
std::vector<std::string> filePathsBelow(const AppContext& app, TreeNode* top) {
    std::vector<std::string> paths;
    std::vector<TreeNode*> stack{top};
    std::set<int> seen;
    while (!stack.empty()) {
        TreeNode* node = stack.back();
        stack.pop_back();
        if (node->data() <= 0 || !seen.insert(node->data()).second) continue;
        if (node->type() == txFile) paths.push_back(node->text());
        app.session.loader().node_loadChildren(node);
        for (int i = node->childCount() - 1; i >= 0; --i) stack.push_back(node->child(i));
    }
    return paths;
}

}  // namespace

void TargetCommands::registerListCommands(std::map<int, std::function<void()>>& commands) {
    auto unreferenced = [this](bool tree) {
        announce(m_app,
                 unreferencedFiles(m_app.session.store(), selectedFolder(), tree, m_app.clock.now(),
                                   &m_app.session.recognition(), &m_app.session.types()));
    };
    commands[kTagListUnreferencedFlat] = [unreferenced] { unreferenced(false); };
    commands[kTagListUnreferencedTree] = [unreferenced] { unreferenced(true); };
    commands[kTagListReferencedInTarget] = [this] {
        announce(m_app, referencedInFolder(m_app.session.store(), selectedFolder()));
    };
    commands[kTagListMissingAtDrive] = [this] {
        const std::string drive = m_dialogs->chooseDrive(systemMountPoints());
        if (!drive.empty()) announce(m_app, missingAtDrive(m_app.session.store(), drive));
    };
    commands[kTagListReferencedInTree] = [this] {
        TreeNode* top = m_app.session.tree().selected();
        const std::vector<std::string> paths =
            top && !top->isLink() ? filePathsBelow(m_app, top) : std::vector<std::string>{};
        if (paths.empty()) {
            m_app.ui.beep();
            m_app.ui.message("no file item found");
            return;
        }
        announce(m_app, referencedFilesReport(paths));
    };
}

}  // namespace quib
