#pragma once
// The notes side window ("hotNotes"): a free-text scratch pad of the open store beside the
// main window. It holds the text while it exists (HotNotes keeps it in step with the store),
// shows the free bytes in its caption, and hands a selected word to the main window's search.
// Closing only hides it; the main window creates it on first use and owns it.
#include <QWidget>
#include <functional>

#include "notes/hot_notes.h"

class QAction;

namespace quib {
class Clock;
}

namespace quib::ui {

class NotesEdit;

class HotNotesWindow : public QWidget, public NotesWindow {
    Q_OBJECT
public:
    // What the window asks of the main window.
    struct Links {
        std::function<void(const QString&)> search;  // put into the search box and run it
        std::function<void()> activated;             // close the key look-up box
        std::function<void()> beep;
        std::function<void(const std::string&)> message;
    };
    // `notes` and `clock` must outlive the window; `storePath` names it.
    HotNotesWindow(HotNotes& notes, Clock& clock, const std::string& storePath, Links links);
    ~HotNotesWindow() override;

    // Places the window from the store's rows on a desktop of this size.
    void place(const StoreSettingsRows& rows, QSize desktop);
    NotesEdit* edit() const { return m_edit; }
    QAction* onTopAction() const { return m_onTop; }

    // The menu's commands.
    void find();
    void toggleOnTop();
    void insertDate();
    void pastePlain();

    // NotesWindow
    std::string notesText() const override;
    bool notesModified() const override;
    void setNotesModified(bool modified) override;
    void replaceNotes(const std::string& text) override;
    void showStore(const std::string& storePath) override;
    notes::Placement notesBounds() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    bool handleKey(QKeyEvent* key);
    void showCaption();

    HotNotes& m_notes;
    Clock& m_clock;
    Links m_links;
    std::string m_baseCaption;
    NotesEdit* m_edit;
    QAction* m_onTop = nullptr;
};

}  // namespace quib::ui
