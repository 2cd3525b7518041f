#include "app/ui/music_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/music_commands.h"
#include "app/ui/music_dialogs.h"

namespace quib::ui {

MusicMenu::MusicMenu(CoreAccess core, MusicCommands& music, QMenu* menu, QWidget* window,
                     QObject* parent)
    : QObject(parent), m_core(core), m_window(window) {
    auto add = [this, menu, window](const QString& caption, const QKeySequence& key, int tag) {
        QAction* a = menu->addAction(caption);
        a->setData(tag);
        a->setShortcut(key);
        // The keys work while the menu is closed.
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
    };
    menu->addSeparator();
    add(tr("MP3-TagSync   (List or Item case txMusicGreen)"), QKeySequence(Qt::CTRL | Qt::Key_N),
        kTagMusicTagSync);
    add(tr("MP3-Tag Editor"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N), kTagMusicTagEditor);
    // Keys are named by the character they give: Shift+3 gives "§" on a German keyboard, but
    // "#" where it would be heard as Paste as File's Ctrl+#.
    add(tr("MP3-LibUnit gen   (txMusicGreen- or .mp3-item)"),
        QKeySequence(Qt::CTRL | Qt::Key_section), kTagMusicLibUnit);
    add(tr("MP3-PlayList - Gen/Update (.M3U)"), QKeySequence(Qt::CTRL | Qt::Key_3),
        kTagMusicPlaylist);
    music.music().setDialogs(this);
}

// The core goes before the window's children and takes the dialogs set here with it.
MusicMenu::~MusicMenu() = default;

TagSyncChoice MusicMenu::tagSync(const TagSyncView& view, bool deleteFrames) {
    TagSyncDialog dialog(view, deleteFrames, m_window);
    dialog.exec();
    return dialog.choice();
}

std::optional<EditorFields> MusicMenu::tagEditor(const std::string& itemText,
                                                 const EditorFields& fields) {
    TagEditorDialog dialog(itemText, fields, m_window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.fields();
}

}  // namespace quib::ui
