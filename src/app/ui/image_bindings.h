#pragma once
// Binds the image panel and the image windows to the main window: the panel's window,
// execute and desktop commands, and the windows' searches and file openings.
#include <QObject>
#include <memory>

#include "platform/desktop.h"

namespace quib {
struct DataFolders;
class ExecCommands;
class Pictures;
class StoreSession;
}  // namespace quib

namespace quib::ui {

class FileViewer;
class ImageWindows;

class ImageBindings : public QObject {
    Q_OBJECT
public:
    // Every reference outlives this object (a child of `window`).
    ImageBindings(StoreSession& session, ExecCommands& exec, Pictures& pictures, FileViewer* viewer,
                  QWidget* window);
    ~ImageBindings() override;
    ImageWindows& windows() { return *m_windows; }
    // The program's folders were read (they are not known when the window is made).
    void foldersKnown(const DataFolders& folders);
    Desktop& desktop() { return m_desktop; }

private:
    GnomeDesktop m_desktop;
    std::unique_ptr<ImageWindows> m_windows;
};

}  // namespace quib::ui
