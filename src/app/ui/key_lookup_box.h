#pragma once
// The key look-up box: while the user types in the search box, a small frameless window on
// top shows the key lines that start with the typed text. It never takes the focus, so typing
// goes on in the search box. Its text turns red when nothing fits and keeps the last lines.
// A double click on a word of it adds that word to the picked keys (" .. " between them) and
// puts them into the search box; Esc in the search box closes it. The window, the search box
// and the core must outlive the box.
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "app/core_access.h"

class QComboBox;
class QMainWindow;

namespace quib::ui {

class KeyLookupBox : public QWidget {
    Q_OBJECT
public:
    KeyLookupBox(QMainWindow* window, QComboBox* searchBox, CoreAccess core);

    // A look-up for the search box text `text`.
    void lookUp(const QString& text);
    // Another of the program's windows became active.
    void hideBox() { hide(); }
    // What the box shows and whether it shows it in red.
    QString shownText() const { return m_text->toPlainText(); }
    bool noMatch() const { return m_noMatch; }
    // The user double-clicked `word` in the box.
    void pick(const QString& word);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBelowToolBar();
    void setNoMatch(bool noMatch);

    QMainWindow* m_window;
    QComboBox* m_searchBox;
    CoreAccess m_core;
    QPlainTextEdit* m_text;
    QString m_picked;
    bool m_noMatch = false;
};

}  // namespace quib::ui
