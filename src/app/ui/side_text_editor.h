#pragma once
// The side text editor ("txt-Editor"): a plain-text window beside the main window for one
// text file at a time, read and written as the text panel does. Ctrl+D types the dotted date,
// Ctrl+S searches the store for the selection. Its placement comes from the read-only
// settings eTop, eLeft, eHeight, eWidth and eMaxSize.
#include <QMainWindow>
#include <functional>

#include "sidetools/side_text_file.h"

class QPlainTextEdit;

namespace quib {
class Ui;
struct Settings;

namespace ui {

class SideTextEditor : public QMainWindow {
    Q_OBJECT
public:
    // What the editor asks of its surroundings. Unset dialogs are the desktop's file dialogs
    // (the save dialog asks before it names an existing file).
    struct Hooks {
        std::function<void(const QString&)> search;  // Ctrl+S with the selection
        std::function<QString(const QString& start)> chooseOpenPath;
        std::function<QString(const QString& start)> chooseSavePath;
    };

    // `ui` must outlive the editor; `parent` (the main window) frees it.
    SideTextEditor(Ui& ui, Hooks hooks, QWidget* parent);

    // Shows the window with the file `path` (a path as the desktop spells it); false, with
    // the message, when it cannot be read or is too large. Unsaved text is offered for
    // saving first.
    bool openFile(const QString& path);
    // Shows the window, placed as the settings say on its first showing.
    void showPlaced(const Settings& settings);

    // Saves to the file's own name, or through the save dialog for a new text. False when
    // it failed or the dialog was cancelled.
    bool save();
    bool saveAs();
    bool isModified() const;
    // The question at closing: "Text speichern?" (Yes saves, No drops the changes, Cancel
    // keeps it open). True when closing may go on.
    bool mayClose();

    QPlainTextEdit* textEdit() const { return m_text; }
    QString filePath() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void showText();
    void updateTitle();
    void openChosen();
    void newText();
    void insertDate();
    void searchSelection();

    Ui& m_ui;
    Hooks m_hooks;
    SideTextFile m_file;
    QPlainTextEdit* m_text;
    bool m_placed = false;
};

}  // namespace ui
}  // namespace quib
