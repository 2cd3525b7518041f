#pragma once
// Item execution in the main window: the executor with its text and picture panel, bound to
// the window's tree, history, Internet settings and editing. Owned by the Txp1 whose parts
// it uses; its commands are the target box's VIEW / EXECUTE / OPEN Item DIR entries, the
// list's "Execute Item" and the file search for an item's file.
#include <functional>
#include <map>
#include <memory>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "files/image_map.h"
#include "files/item_executor.h"

namespace quib {

class FeedCommands;
class ModemCommands;
class NetCommands;
class TreeNode;

// Where an execution was asked for: what follows when execution does not handle the item.
enum class ExecSource { Tree, List, PathBar };

class ExecCommands : private ExecHost {
public:
    ExecCommands(const AppContext& app, NetCommands& net);
    // The feed channels, which execute feed items; made after this object.
    void setFeeds(FeedCommands* feeds) { m_feeds = feeds; }
    // The phone call, tried when execution does not handle an item; made after this object.
    void setModem(ModemCommands* modem) { m_modem = modem; }
    ExecCommands(const ExecCommands&) = delete;
    ExecCommands& operator=(const ExecCommands&) = delete;

    ItemExecutor& executor() { return m_executor; }
    TextPanel& textPanel() { return m_executor.textPanel(); }
    // The window's hooks for focus and layout; may be left empty.
    struct WindowHooks {
        std::function<void()> raise;       // the main window to the front
        std::function<void()> panelShown;  // the text or picture panel came up
        std::function<void()> repaint;
    };
    void setWindowHooks(WindowHooks hooks) { m_hooks = std::move(hooks); }

    // Ctrl+Enter (`doubleClick` false) or Ctrl+double-click on `node`, with Shift for
    // alternate execution. `row` is the list's or path bar's row. When execution does not
    // handle the item: in the list the tree jump (origin jump with Shift), in the path bar
    // the select action or (double-click) the tree jump, in the tree the select action.
    // Does nothing but beep while another operation runs.
    void executeChain(ExecSource source, TreeNode* node, int row, bool alternate, bool doubleClick);
    // The content list goes into its row; a file item entered shows its file's facts.
    void listGoInto(int row);
    // A workshop menu entry was chosen: true when it was executed (types 83 to 85).
    bool workshopChosen(TreeNode* node);
    // The panel's "Standard Editor": the shown file opened with its program.
    void openInStandardEditor();
    // The store goes: the panel closes, offering to save.
    void storeClosing();
    // Hands an address or path to the desktop as web addresses go (TLS setting and question).
    bool openAddress(const std::string& address) override;

    void registerCommands(std::map<int, std::function<void()>>& commands);

private:
    // ExecHost
    TreeNode* selectedNode() override;
    void selectAndNote(TreeNode* node) override;
    void noteHistory(TreeNode* node) override;
    void downloadPage(TreeNode* node) override;
    void feedAction(TreeNode* node) override;
    TreeNode* originOf(TreeNode* link) override;
    void loadChildren(TreeNode* node) override;
    bool retypeItem(TreeNode* node, const std::string& typed) override;
    void refreshList() override;
    std::optional<std::string> itemText(int32_t ix) override;
    void showStatus(const std::string& text) override;
    void repaint() override;
    void raiseMainWindow() override;
    void panelShown() override;

    AppContext m_app;
    NetCommands& m_net;
    FeedCommands* m_feeds = nullptr;
    ModemCommands* m_modem = nullptr;
    ItemExecutor m_executor;
    ImageMap m_imageMap;
    WindowHooks m_hooks;
};

}  // namespace quib
