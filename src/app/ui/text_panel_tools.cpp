/*
 * Adds conversion and HTML-insertion entries to a text editor's context menu. Each entry reads the
 * editor into a PaneText, with the selection as byte offsets in the core's text form, runs a core
 * function on it and writes the result back as one edit. The entries are enabled only in edit
 * mode.
 */
#include "app/ui/text_panel_tools.h"

#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/ui/qt_ui.h"
#include "html/text_conversions.h"

namespace quib::ui {

namespace {

// The editor's text in the core's form, its selection counted in the bytes of that form.
PaneText paneOf(const QPlainTextEdit* edit) {
    const QString text = edit->toPlainText();
    const QTextCursor cursor = edit->textCursor();
    // Both offsets count core-form bytes up to the selection's ends; a character taking more than
    // one byte in that form shifts every offset after it.
    const size_t start = toCore(text.left(cursor.selectionStart())).size();
    const size_t end = toCore(text.left(cursor.selectionEnd())).size();
    return {toCore(text), start, end - start};
}

// The result goes in as one edit, so that one undo takes it back.
void apply(QPlainTextEdit* edit, const PaneText& pane) {
    QTextCursor cursor(edit->document());
    // The whole text is replaced through a single cursor, so the change is one undo step.
    cursor.select(QTextCursor::Document);
    cursor.insertText(fromCore(pane.text));
    // The byte offsets go back to editor positions by converting the text before each one; a later
    // end sets the anchor at start, so the result comes back selected.
    const int start = static_cast<int>(fromCore(pane.text.substr(0, pane.selStart)).size());
    const int end =
        static_cast<int>(fromCore(pane.text.substr(0, pane.selStart + pane.selLength)).size());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

QString boxText(const char* text) {
    // Carriage returns become newlines, so line breaks written as \r still show as breaks in the
    // message box.
    return fromCore(text).replace('\r', '\n');
}

}  // namespace

void addPaneTools(QMenu* menu, QPlainTextEdit* edit, bool editMode) {
    auto add = [edit, editMode](QMenu* into, const QString& caption,
                                PaneText (*command)(const PaneText&)) {
        QAction* a = into->addAction(caption);
        // Each entry is added whatever the mode, but stays disabled outside edit mode.
        a->setEnabled(editMode);
        // The connection belongs to the editor, so it ends when the editor is destroyed.
        QObject::connect(a, &QAction::triggered, edit,
                         [edit, command] { apply(edit, command(paneOf(edit))); });
        return a;
    };
    QMenu* convert = menu->addMenu("Convert");
    add(convert, "Decode Quoted-printable", &decodeQuotedPrintablePane);
    add(convert, "Decode UTF-8  (Latin1)", &decodeUtf8Pane);
    add(convert, "Encode UTF-8  (Latin1)", &encodeUtf8Pane);
    QAction* flat = convert->addAction("flat2HTML [low]");
    flat->setEnabled(editMode);
    QObject::connect(flat, &QAction::triggered, edit, [edit] {
        const auto answer =
            QMessageBox::question(edit, kFlat2HtmlCaption, boxText(kFlat2HtmlQuestion),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        // flat2HTML runs only after Ok; Cancel is the default button.
        if (answer == QMessageBox::Ok) apply(edit, flat2Html(paneOf(edit)));
    });

    QMenu* html = menu->addMenu("Insert HTML");
    add(html, "Bullet", &insertBullet);
    add(html, "Bold  (pair or selection)", &wrapBold);
    add(html, "<br>", &insertLineBreak);
    add(html, "Anchor", &insertAnchor);
    add(html, "Link", &insertLink);
    QAction* http = add(html, "Link, http", &insertLinkHttp);
    // A second slot on the same action shows a note after the link is inserted, because slots run
    // in the order they were connected.
    QObject::connect(http, &QAction::triggered, edit, [edit] {
        QMessageBox::information(edit, kLinkHttpNoteCaption, boxText(kLinkHttpNote));
    });
}

}  // namespace quib::ui
