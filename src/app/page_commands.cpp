// The tree page commands of the main window: the options board with its options files.
#include "app/page_option_commands.h"
#include "page/option_board.h"
#include "settings/settings.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib {

PageOptionCommands::PageOptionCommands(const AppContext& app) : m_app(app) {}

void PageOptionCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagTreePageOptions] = [this] { optionsBoard(); };
}

bool PageOptionCommands::optionsBoard() {
    Ui& ui = m_app.ui;
    TreeNode* selected = m_app.session.tree().selected();
    // An empty name means the selection has no options file, and the board starts from the options
    // kept from the last accepted answer.
    std::string file = boardOptionsFile(m_app.session.loader(), selected);
    OptionBoardRequest request;
    request.options = m_options;
    if (!file.empty()) {
        // A missing or unreadable file is reported and the name cleared, so a later Save creates a
        // new file instead of writing to that path.
        if (fileExists(file) && readBoardOptions(file, request.options)) {
            request.optionsFile = file;
        } else {
            ui.message("File not found:\r\r" + file);
            file.clear();
        }
    }
    // The descriptions are read once; if reading leaves the map empty, the next call tries again.
    if (m_descriptions.empty()) loadOptionDescriptions(m_app.folders.programData, m_descriptions);
    request.descriptions = &m_descriptions;
    // Without a board nothing is shown, though the file-not-found message may already have
    // appeared.
    if (!m_board) return false;
    const OptionBoardAnswer answer = m_board->showBoard(request);
    if (!answer.accepted) return false;
    return applyAnswer(answer, file, selected);
}

bool PageOptionCommands::applyAnswer(const OptionBoardAnswer& answer,
                                     const std::string& optionsFile, TreeNode* selected) {
    // The options are kept for any accepted answer, even when the save below fails.
    m_options = answer.options;
    Ui& ui = m_app.ui;
    switch (answer.choice) {
        case BoardChoice::Use:
            return true;
        case BoardChoice::Copy:
            m_app.clipboard.setText(optionsFileText(m_options));
            return true;
        case BoardChoice::Save:
            break;
    }
    // With no options file in use, Save creates a new dated file in the download folder and files
    // it under the selection.
    if (optionsFile.empty()) return saveNewFile(selected);
    if (!writeOptionsFile(optionsFile, m_options)) {
        ui.message("cant create file path = " + optionsFile);
        return false;
    }
    ui.message("Changes saved");
    return true;
}

bool PageOptionCommands::saveNewFile(TreeNode* selected) {
    Ui& ui = m_app.ui;
    const std::string& folder = m_app.settings.down;
    // The new file needs an existing download folder, which the settings menu sets.
    if (folder.empty() || !folderExists(folder)) {
        ui.beep();
        ui.message("Download Directory not found:\r" + folder + "\r\r" +
                   "redefine in main menu 'settings'");
        return false;
    }
    // The file is filed under the selection, so a stored item must be selected.
    if (!selected || selected->data() <= 0) {
        ui.beep();
        return false;
    }
    const std::string path =
        folder + "/t2h_opt__" + dateStamp(localNow(), true, true, false) + kOptionsFileMark;
    // Two saves within one second would name the same file: the first one is kept.
    if (fileExists(path)) {
        ui.beep();
        ui.message("file already exists:\r\r" + path);
        return false;
    }
    if (!writeOptionsFile(path, m_options)) {
        ui.message("cant create file path = " + path);
        return false;
    }
    // As a pasted tree line it is one file item, first child of the selection, and one undo
    // step takes it back.
    if (!m_app.session.paster().readTreeLines({"# " + path}, selected, true)) return false;
    // The message asks the user to check where the new item landed.
    ui.message("New option file created and inserted\r(check right position as first child)");
    return true;
}

}  // namespace quib
