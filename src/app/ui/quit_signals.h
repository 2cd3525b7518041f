#pragma once
// The ways a desktop ends a program without closing its window: SIGTERM (a logout, `kill`),
// SIGHUP (the terminal went away) and the session manager's quit. Each is turned into a close
// of the main window, so that the running operation ends, the store is committed and closed
// and the settings are written, as when the user closes it.
#include <QObject>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace quib::ui {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Installs the signal handlers for the life of the object (one per process); `window`
    // must outlive it.
    explicit QuitSignals(QWidget& window);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void closeWindow();
    void closeOnceShown();

    QWidget& m_window;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_rejecter = nullptr;
    int m_requests = 0;
    bool m_closeAsked = false;
};

}  // namespace quib::ui
