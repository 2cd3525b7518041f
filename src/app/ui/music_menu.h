#pragma once
// The music entries of the target box menu with their keys: "MP3-TagSync" (Ctrl+N),
// "MP3-Tag Editor" (Shift+Ctrl+N), "MP3-LibUnit gen" (Shift+Ctrl+3) and "MP3-PlayList -
// Gen/Update (.M3U)" (Ctrl+3). It also stands for the music dialogs.
#include <QObject>

#include "app/core_access.h"
#include "music/music_items.h"

class QMenu;
class QWidget;

namespace quib {
class MusicCommands;
}

namespace quib::ui {

class MusicMenu : public QObject, private MusicDialogs {
    Q_OBJECT
public:
    // Appends the entries to `menu`; their keys work in `window`. Everything given must
    // outlive this object.
    MusicMenu(CoreAccess core, MusicCommands& music, QMenu* menu, QWidget* window, QObject* parent);
    ~MusicMenu() override;

private:
    TagSyncChoice tagSync(const TagSyncView& view, bool deleteFrames) override;
    std::optional<EditorFields> tagEditor(const std::string& itemText,
                                          const EditorFields& fields) override;

    CoreAccess m_core;
    QWidget* m_window;
};

}  // namespace quib::ui
