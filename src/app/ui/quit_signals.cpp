#include "app/ui/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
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

void QuitSignals::closeWindow() {
    // A window that refuses to close now (an operation still runs) closes once it has ended;
    // the program ends when its last window is gone.
    QApplication::setQuitOnLastWindowClosed(true);
    m_window.close();
}

}  // namespace quib::ui
