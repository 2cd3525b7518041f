#pragma once
// The tree page command of the main window, "treePage" (Ctrl+5): the selected item's
// sub-tree as an HTML page in a file (with its pictures, opened in the browser) or on the
// clipboard, and the batch that makes every page a txSum list names. Keeps what the running
// program remembers between runs: the last item and target, the last suggested name and the
// targets already confirmed. Owned by the Subsystems of a Txp1; the window supplies the save
// dialog through PageExportDialogs.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/app_context.h"
#include "app/command_tags.h"

namespace quib {

// The window's save dialog. Without a window every dialog is cancelled.
class PageOptionCommands;
class TargetCommands;

class PageExportDialogs {
public:
    virtual ~PageExportDialogs() = default;
    // The chosen page path, or empty when cancelled.
    virtual std::string choosePagePath(const std::string& /*title*/, const std::string& /*filter*/,
                                       const std::string& /*defaultExtension*/,
                                       const std::string& /*folder*/, const std::string& /*name*/) {
        return {};
    }
};

class PageExportCommands {
public:
    PageExportCommands(const AppContext& app, PageOptionCommands& pageOptions,
                       TargetCommands& targets);
    PageExportCommands(const PageExportCommands&) = delete;
    PageExportCommands& operator=(const PageExportCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    // Null for none; must outlive this object or be unset.
    void setDialogs(PageExportDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }

    // The command on the selection. False when nothing was produced.
    bool treePage();
    // One page of `ix`; `batchTarget` presets the target file of a batch.
    bool exportItem(int ix, const std::string& batchTarget = {});
    // Every page the txSum item `ix` lists through its link children.
    int batch(int ix);

    const std::string& lastTarget() const { return m_lastTarget; }

private:
    bool chooseTarget(int ix, const std::string& itemText, bool complete,
                      const std::string& batchTarget, std::string& target);
    bool confirmTarget(const std::string& target, bool complete);

    AppContext m_app;
    PageOptionCommands& m_pageOptions;
    TargetCommands& m_targets;
    PageExportDialogs m_noDialogs;
    PageExportDialogs* m_dialogs = &m_noDialogs;
    int m_lastIx = 0;
    std::string m_lastTarget;
    std::string m_lastFolder;
    std::string m_lastSuggestion;
    std::string m_lastName;
    std::set<std::string> m_confirmed;  // targets the user agreed to since the program started
    bool m_batchRunning = false;
};

}  // namespace quib
