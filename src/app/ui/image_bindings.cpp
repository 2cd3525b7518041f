/*
 * Creates the image windows and connects them, and the image panel, to the rest of the program
 * through callbacks: the windows' host reaches the search, the file opener, the save dialog and
 * pasting into the tree, and the panel's actions reach the windows and the desktop. The lambdas
 * hold the session, exec, pictures, panel and main window by reference or pointer, and `this` for
 * m_windows and m_desktop. The windows start with empty folder strings; foldersKnown must follow
 * once start-up has read the folders.
 */
#include "app/ui/image_bindings.h"

#include <QFileDialog>
#include <QScreen>
#include <QWidget>

#include "app/exec_commands.h"
#include "app/ui/file_viewer.h"
#include "app/ui/image_panel.h"
#include "app/ui/image_windows.h"
#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "editing/paste/paste_in_proc.h"
#include "images/desktop_picture.h"
#include "session/store_session.h"
#include "settings/data_folders.h"
#include "util/cp1252.h"

namespace quib::ui {

ImageBindings::ImageBindings(StoreSession& session, ExecCommands& exec, Pictures& pictures,
                             FileViewer* viewer, QWidget* window)
    : QObject(window) {
    Ui& ui = session.ui();
    // The folders come with foldersKnown(), once start-up has read them.
    m_windows = std::make_unique<ImageWindows>(ui, pictures, m_desktop, "", "");
    ImageWindowHost& host = m_windows->host();
    // The main window is restored, raised and activated before the search runs, so it comes back
    // from a minimized or hidden state with the search's result in front.
    host.searchFor = [&session, window](const std::string& path) {
        window->showNormal();
        window->raise();
        window->activateWindow();
        session.search().searchFor(path);
    };
    host.openFile = [&exec](const std::string& path) { exec.openAddress(path); };
    host.chooseSave = [window](const std::string& folder, const std::string& name) {
        // The final name may differ from the chosen one (".imw.txt" added), so the windows
        // ask about replacing it themselves.
        const QString chosen = QFileDialog::getSaveFileName(
            window, uiText("Save Image Windows List"), pathFromCore(name.empty() ? folder : name),
            uiText("Image Windows List (plain) (*.imw.txt)"), nullptr,
            QFileDialog::DontConfirmOverwrite);
        return pathToCore(chosen);
    };
    host.downloadFolder = [&session] { return session.settings().down; };
    host.addFileItem = [&session](const std::string& path) {
        // With nothing selected in the tree this returns false without pasting; otherwise the
        // result is what pasting the one path under the selection returns.
        TreeNode* selected = session.tree().selected();
        return selected && session.paster().wi_pasteInProc(PasteList{{path}, true}, selected, false,
                                                           false, false);
    };
    // Collection files opened through the executor go to the image windows instead of the usual
    // opener.
    exec.executor().setCollectionOpener(
        [this](const std::string& path) { m_windows->openCollection(path); });
    ImagePanel* panel = viewer->pictureLabel();
    panel->setUi(&ui);
    ImagePanelActions& actions = panel->actions();
    actions.openWindow = [this](const std::string& path) { m_windows->openFromPanel(path); };
    actions.executeFile = [&exec, panel] { exec.openAddress(panel->path()); };
    actions.desktopPicture = [this, &ui, &pictures, panel](Placement placement,
                                                           std::optional<Bounds> part) {
        // Both the window show and the folder show are stopped first, because their timer's next
        // tick would set another wallpaper over this one.
        m_windows->stopShows();
        DesktopPictureRequest request;
        request.path = toOsPath(panel->path());
        request.part = part;
        request.placement = placement;
        // The size of the screen the panel is on is used here, not the primary screen's.
        const QSize screen = panel->screen()->geometry().size();
        request.screen = {screen.width(), screen.height()};
        setDesktopPicture(request, m_windows->settingsFolder(), pictures, m_desktop, ui);
    };
    actions.desktopColour = [this, &ui](const Rgb& colour) {
        m_windows->stopShows();
        std::string error;
        if (!m_desktop.setBackgroundColour(colour.red, colour.green, colour.blue, error))
            ui.message(error, "Desktop Color");
    };
}

ImageBindings::~ImageBindings() = default;

void ImageBindings::foldersKnown(const DataFolders& folders) {
    // The show base is a fixed subfolder of the user data folder.
    m_windows->setFolders(folders.userSettings, folders.userData + "/quIb - image shows");
}

}  // namespace quib::ui
