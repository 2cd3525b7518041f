#pragma once
// The options of the tree page export as the main window keeps them: the program's
// `t2hOptions` (start values at program start, never written to the settings file) and the
// command "treePage  -  &Optionen ..." that opens the options board on them and on the
// options file found at the selection, then uses, saves or copies what the board returns.
// Owned by the Txp1 whose tree, settings, clipboard and paste routine it uses.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "page/t2h_options.h"

namespace quib {

class TreeNode;

// What OK on the board does besides taking the values over.
enum class BoardChoice { Use, Save, Copy };

struct OptionBoardRequest {
    t2hOptions options;
    // The options file the values were read from; empty when none was found.
    std::string optionsFile;
    // The 96 description lines, two per flag (see page/option_board.h).
    const std::vector<std::string>* descriptions = nullptr;
};

struct OptionBoardAnswer {
    bool accepted = false;  // OK; otherwise nothing changes
    t2hOptions options;
    BoardChoice choice = BoardChoice::Use;
};

// The window's options board. Without one the command is cancelled at once.
class OptionBoardDialog {
public:
    virtual ~OptionBoardDialog() = default;
    virtual OptionBoardAnswer showBoard(const OptionBoardRequest& request) = 0;
};

class PageOptionCommands {
public:
    explicit PageOptionCommands(const AppContext& app);
    PageOptionCommands(const PageOptionCommands&) = delete;
    PageOptionCommands& operator=(const PageOptionCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    // The board must outlive this object or be unset; null for none.
    void setBoard(OptionBoardDialog* board) { m_board = board; }

    t2hOptions& options() { return m_options; }
    const t2hOptions& options() const { return m_options; }

    // The command: the board on the selection. False when it was cancelled or nothing could
    // be saved.
    bool optionsBoard();
    // What OK does with the board's answer for `selected`, whose options file (or none) the
    // board was opened on.
    bool applyAnswer(const OptionBoardAnswer& answer, const std::string& optionsFile,
                     TreeNode* selected);

private:
    bool saveNewFile(TreeNode* selected);

    AppContext m_app;
    t2hOptions m_options = t2hOptions::startValues();
    std::vector<std::string> m_descriptions;  // read when the board first opens
    OptionBoardDialog* m_board = nullptr;
};

}  // namespace quib
