#include "app/ui/qt_ui.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "util/cp1252.h"

namespace quib::ui {

QString fromCore(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

std::string toCore(const QString& text) { return utf8ToCp1252(text.toStdString()); }

namespace {

// Message texts break lines with CR, as the stored texts do; Qt breaks them with LF.
QString boxText(const std::string& text) {
    QString s = fromCore(text);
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

void QtUi::message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), boxText(text),
                    QMessageBox::Ok, m_parent);
    box.exec();
}

Answer QtUi::ask(const std::string& text, const std::string& caption, Buttons buttons,
                 Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, fromCore(caption), boxText(text), buttonsFor(buttons),
                    m_parent);
    box.setDefaultButton(toButton(defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

void QtUi::sound(Sound kind) {
    if (kind == Sound::Warning || m_editSounds) QApplication::beep();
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
    m_progress = new QProgressDialog(fromCore(title), QObject::tr("Cancel"), 0, maximum, m_parent);
    m_progress->setWindowTitle(QObject::tr("process running"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
}

void QtUi::progressSet(int position, const std::string& label) {
    if (!m_progress) return;
    m_progress->setValue(position);
    m_progress->setLabelText(fromCore(label));
}

bool QtUi::progressCancelled() { return m_progress && m_progress->wasCanceled(); }

void QtUi::progressEnd() {
    if (m_progress) m_progress->deleteLater();
    m_progress = nullptr;
}

void QtUi::processEvents() { QApplication::processEvents(); }

}  // namespace quib::ui
