#include "app/ui/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace quib::ui {

namespace {

// The handler may only write to a pipe: the event loop reads it and closes the window.
int g_pipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(QWidget& window) : m_window(window) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
            }
            closeWindow();
        });
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }
    // The session manager ends the session: the window closes as on SIGTERM.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { closeWindow(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_window.isVisible()) m_window.close();
    });
}

QuitSignals::~QuitSignals() {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    for (int& fd : g_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

namespace {

// A box or dialog open at a logout would hold the program forever: each is cancelled.
void rejectOpenDialogs() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
}

}  // namespace

void QuitSignals::closeOnceShown() {
    // A signal during the start (its boxes cancelled) finds the window not yet shown: it is
    // closed once the start has shown it, or the start would show it again afterwards. A close
    // during the start's own event processing cannot end the program's event loop, which has
    // not begun: the program is asked to quit until it does.
    const bool shown = m_window.isVisible();
    if (shown && !m_closeAsked) {
        m_closeAsked = true;  // a window busy with an operation closes itself when it ends
        m_window.close();
    } else if ((!shown && m_closeAsked) || m_requests > 1) {
        QApplication::quit();
    }
    QTimer::singleShot(100, this, [this] { closeOnceShown(); });
}

void QuitSignals::closeWindow() {
    // A window that refuses to close now (an operation still runs) closes once it has ended;
    // the program ends when its last window is gone. A second signal does not wait.
    ++m_requests;
    QApplication::setQuitOnLastWindowClosed(true);
    rejectOpenDialogs();
    // Questions the close itself asks (where to rescue a vanished store) are cancelled too,
    // for as long as the program still runs.
    if (!m_rejecter) {
        m_rejecter = new QTimer(this);
        connect(m_rejecter, &QTimer::timeout, this, rejectOpenDialogs);
        m_rejecter->start(100);
    }
    // The dialogs' own event loops end first.
    QTimer::singleShot(0, this, [this] { closeOnceShown(); });
}

}  // namespace quib::ui
