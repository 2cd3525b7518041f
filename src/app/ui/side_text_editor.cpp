/*
 * A main window editing one SideTextFile in a QPlainTextEdit. showText moves the file's text into
 * the editor and marks it unmodified; the saves write typedText back. The document's modified flag
 * drives the title through modificationChanged. It also drives mayClose, which guards new, open
 * and close. Hooks can replace the file dialogs and carry Ctrl+S's search out.
 */
#include "app/ui/side_text_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>

#include "app/ui/qt_ui.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/date_stamp.h"

namespace quib::ui {

namespace {

const char* const kCloseQuestion = "Text speichern?";
const char* const kCloseCaption = "dare-Dirizi";

// The text as typed: toPlainText would turn no-break spaces into blanks and so change bytes
// the user never touched.
std::string typedText(const QPlainTextEdit* edit) {
    // Paragraph and line separators become '\n'; toStdString gives UTF-8.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace(QChar::LineSeparator, '\n');
    return text.toStdString();
}

}  // namespace

SideTextEditor::SideTextEditor(Ui& ui, Hooks hooks, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      m_ui(ui),
      m_hooks(std::move(hooks)),
      m_file(ui),
      m_text(new QPlainTextEdit(this)) {
    setObjectName("sideTextEditor");
    // Tab types a tab instead of moving the focus.
    m_text->setTabChangesFocus(false);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(m_text);
    buildMenu();
    // WidgetShortcut: these keys act only while the text field has the focus.
    new QShortcut(
        QKeySequence("Ctrl+D"), m_text, [this] { insertDate(); }, Qt::WidgetShortcut);
    new QShortcut(
        QKeySequence("Ctrl+S"), m_text, [this] { searchSelection(); }, Qt::WidgetShortcut);
    connect(m_text->document(), &QTextDocument::modificationChanged, this,
            [this] { updateTitle(); });
    resize(640, 480);
    updateTitle();
}

void SideTextEditor::buildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&New", this, [this] { newText(); });
    file->addAction("&Open ...", QKeySequence("Ctrl+O"), this, [this] { openChosen(); });
    // Ctrl+S searches the selection, as everywhere text is edited in the program.
    file->addAction("&Save", QKeySequence("Ctrl+Shift+S"), this, [this] { save(); });
    file->addAction("Save &as ...", this, [this] { saveAs(); });
    file->addSeparator();
    // Esc goes through close(), and so through closeEvent's question.
    file->addAction("&Close  ( Esc )", QKeySequence("Esc"), this, [this] { close(); });
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction("Insert &Date\tCtrl+D", this, [this] { insertDate(); });
    edit->addAction("&Search Selection in Database\tCtrl+S", this, [this] { searchSelection(); });
}

QString SideTextEditor::filePath() const {
    return pathFromCore(m_file.path());
}

bool SideTextEditor::isModified() const {
    return m_text->document()->isModified();
}

void SideTextEditor::updateTitle() {
    // Example title: "txt-Editor - notes.txt *" for a modified file.
    const QString name =
        m_file.path().empty() ? QString("[new text]") : QFileInfo(filePath()).fileName();
    setWindowTitle("txt-Editor - " + name + (isModified() ? " *" : ""));
}

void SideTextEditor::showText() {
    m_text->setPlainText(QString::fromStdString(m_file.text()));
    m_text->document()->setModified(false);
    updateTitle();
}

void SideTextEditor::showPlaced(const Settings& settings) {
    // Placement happens on the first showing only. The settings' rect is clipped to the primary
    // screen's free area. It is used only if both sides stay above 100 pixels, so a rect mostly
    // off-screen is ignored. Maximizing does not depend on that check.
    if (!m_placed) {
        m_placed = true;
        QRect wanted(settings.eLeft, settings.eTop, settings.eWidth, settings.eHeight);
        if (QScreen* screen = QApplication::primaryScreen())
            wanted = wanted.intersected(screen->availableGeometry());
        if (wanted.width() > 100 && wanted.height() > 100) setGeometry(wanted);
        if (settings.eMaxSize) setWindowState(Qt::WindowMaximized);
    }
    show();
    raise();
    activateWindow();
}

bool SideTextEditor::openFile(const QString& path) {
    // False when the user keeps unsaved text by cancelling, or when the read fails; the editor's
    // text is left as it was.
    if (!mayClose()) return false;
    if (!m_file.open(pathToCore(path))) return false;
    showText();
    return true;
}

void SideTextEditor::openChosen() {
    const QString start = filePath();
    const QString path = m_hooks.chooseOpenPath
                             ? m_hooks.chooseOpenPath(start)
                             : QFileDialog::getOpenFileName(this, "Open Text File", start,
                                                            "Text files (*.txt);;All files (*)");
    // A cancelled dialog gives an empty path and changes nothing.
    if (!path.isEmpty()) openFile(path);
}

void SideTextEditor::newText() {
    if (!mayClose()) return;
    m_file.clear();
    showText();
}

bool SideTextEditor::save() {
    // A new text has no path yet and goes through the save dialog. On failure the modified flag
    // stays set, so closing still asks.
    if (m_file.path().empty()) return saveAs();
    if (!m_file.save(typedText(m_text))) return false;
    m_text->document()->setModified(false);
    return true;
}

bool SideTextEditor::saveAs() {
    const QString start = filePath();
    const QString path = m_hooks.chooseSavePath
                             ? m_hooks.chooseSavePath(start)
                             : QFileDialog::getSaveFileName(this, "Save Text File As", start,
                                                            "Text files (*.txt);;All files (*)");
    if (path.isEmpty()) return false;
    // The dialog asked before it gave the name of an existing file; a file that appears under
    // a new name meanwhile is nobody's answer and stays.
    const auto replace =
        QFileInfo::exists(path) ? FileWriter::Replace::Yes : FileWriter::Replace::No;
    if (!m_file.saveAs(pathToCore(path), typedText(m_text), replace)) return false;
    // The flag and the title change only after a successful write.
    m_text->document()->setModified(false);
    updateTitle();
    return true;
}

bool SideTextEditor::mayClose() {
    // Yes returns save's result, so a failed or cancelled save keeps the window open. Cancel, and
    // any other answer, also keeps it open.
    if (!isModified()) return true;
    switch (m_ui.ask(kCloseQuestion, kCloseCaption, Buttons::YesNoCancel, Answer::Yes)) {
        case Answer::Yes:
            return save();
        case Answer::No:
            // The changes are dropped: the file's text comes back when the window is next shown.
            showText();
            return true;
        default:
            return false;
    }
}

void SideTextEditor::closeEvent(QCloseEvent* event) {
    // Every way of closing passes through here, the window frame and Esc included.
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void SideTextEditor::insertDate() {
    // The date goes in at the cursor, replacing any selection.
    m_text->insertPlainText(QString::fromStdString(dateStamp(localNow())));
}

void SideTextEditor::searchSelection() {
    const QString selected = m_text->textCursor().selectedText();
    // An empty selection only beeps; without a search hook nothing happens.
    if (selected.isEmpty()) {
        m_ui.beep();
        return;
    }
    // A selection over line ends comes with U+2029; the search takes one line.
    if (m_hooks.search) m_hooks.search(selected.section(QChar(0x2029), 0, 0));
}

}  // namespace quib::ui
