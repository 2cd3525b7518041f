#include "app/ui/qt_ui.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>

#include "desktop/tones.h"
#include "util/cp1252.h"

namespace quib::ui {

QString fromCore(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

std::string toCore(const QString& text) { return utf8ToCp1252(text.toStdString()); }

std::string pathToCore(const QString& path) {
    return fromOsPath(QFile::encodeName(path).toStdString());
}

QString pathFromCore(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(toOsPath(path)));
}

namespace {

// Message texts break lines with CR, as the stored texts do; Qt breaks them with LF.
QString boxText(const std::string& text) {
    QString s = coreText(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QMessageBox::StandardButton toButton(Answer a) {
    switch (a) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons buttonsFor(Buttons b) {
    switch (b) {
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

QWidget* QtUi::boxParent() {
    if (!m_progress) return m_parent;
    // A progress window due to show would come up over the box in the middle of its own event
    // loop; shown now and made the box's parent, it stays under the box.
    if (!m_progress->isVisible()) m_progress->show();
    return m_progress;
}

void QtUi::message(const std::string& text, const std::string& caption) {
    QString title = caption.empty() ? QApplication::applicationDisplayName() : coreText(caption);
    QMessageBox box(QMessageBox::NoIcon, title, boxText(text), QMessageBox::Ok, boxParent());
    box.exec();
}

Answer QtUi::ask(const std::string& text, const std::string& caption, Buttons buttons,
                 Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, coreText(caption), boxText(text), buttonsFor(buttons),
                    boxParent());
    // The desktop has no question sound; the smooth one is there for those who want it.
    if (m_sounds.smoothSystem) m_output.play(desktop::smoothTone(true), desktop::kToneRate);
    box.setDefaultButton(toButton(defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

void QtUi::sound(Sound kind) {
    if (kind == Sound::Warning) {
        if (!m_sounds.smoothSystem || !m_output.play(desktop::smoothTone(false), desktop::kToneRate))
            QApplication::beep();
        return;
    }
    if (!m_sounds.edit) return;
    const double gain = m_sounds.low ? desktop::kLowSoundsDb : 0.0;
    if (!m_output.play(desktop::editTone(kind, gain), desktop::kToneRate)) QApplication::beep();
}

void QtUi::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtUi::progressStart(const std::string& title, int maximum) {
    progressEnd();
    m_progress = new QProgressDialog(coreText(title), uiText("Cancel"), 0, maximum, m_parent);
    m_progress->setWindowTitle(uiText("process running"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
}

void QtUi::progressSet(int position, const std::string& label) {
    if (!m_progress) return;
    m_progress->setValue(position);
    m_progress->setLabelText(coreText(label));
}

bool QtUi::progressCancelled() {
    return m_cancelRequested || (m_progress && m_progress->wasCanceled());
}

void QtUi::requestCancel() {
    m_cancelRequested = true;
    if (m_cancelHandler) m_cancelHandler();
}

void QtUi::progressEnd() {
    // Hidden at once: a message box that follows runs its own event loop, in which a later
    // deletion would not happen, and would leave the finished progress window over it.
    if (m_progress) {
        m_progress->reset();  // also stops its timer that would show it after all
        m_progress->hide();
        m_progress->deleteLater();
    }
    m_progress = nullptr;
}

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// A press reaches the window system's window of a widget first (a QWindow, no child of any
// widget), then the widget: both count as the widget's.
QObject* widgetOf(QObject* object) {
    if (!object->isWindowType()) return object;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == object) return top;
    return object;
}

bool isInside(QObject* object, const QWidget* window) {
    for (QObject* o = widgetOf(object); o; o = o->parent())
        if (o == window) return true;
    return false;
}

// While the core lets the events run in the middle of an operation, user input may reach
// nothing but the progress window and the boxes above it (parented to it): a key, click or
// drop elsewhere would start a second command on the store under the first one's transaction. Esc
// asks the operation to stop; closing the window is left to the window, which stops the operation
// first.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QtUi& ui) : m_ui(ui) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type())) return false;
        if (QWidget* progress = m_ui.progressWindow(); progress && isInside(watched, progress))
            return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_ui.requestCancel();
        return true;
    }

private:
    QtUi& m_ui;
};

}  // namespace

void QtUi::processEvents() {
    InputBlocker blocker(*this);
    QApplication::processEvents();
}

}  // namespace quib::ui
