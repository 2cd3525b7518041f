// The main window's own layout commands: window height, maximize, the splitter between tree
// and list, exchanging size and focus, moving the view content, the clock in the File menu.
#include <QApplication>
#include <QListWidget>
#include <QMoveEvent>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QTime>
#include <QTimer>
#include <QTreeView>

#include "app/ui/main_window.h"

namespace quib::ui {

namespace {

constexpr int kHeightStep = 16;
constexpr int kViewStep = 20;
constexpr int kTreeMinimum = 35;

bool isCentred(QSplitter* splitter) {
    QList<int> sizes = splitter->sizes();
    int total = sizes.value(0) + sizes.value(1);
    return std::abs(sizes.value(0) - total / 2) <= 3;
}

void setTreeWidth(QSplitter* splitter, int tree) {
    QList<int> sizes = splitter->sizes();
    int total = sizes.value(0) + sizes.value(1);
    tree = std::clamp(tree, kTreeMinimum, std::max(kTreeMinimum, total - kTreeMinimum));
    splitter->setSizes({tree, total - tree});
}

}  // namespace

void MainWindow::windowCommand(int tag) {
    QList<int> sizes = m_workSplitter->sizes();
    int total = sizes.value(0) + sizes.value(1);
    switch (tag) {
    case 561:
        isMaximized() ? showNormal() : showMaximized();
        break;
    case 562:
    case 563: {
        if (isMaximized()) return;
        QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4000, 4000);
        QRect g = geometry();
        int step = tag == 562 ? kHeightStep : -kHeightStep;
        if (tag == 562 && g.bottom() + step > work.bottom()) g.moveTop(std::max(work.top(), g.top() - step));
        g.setHeight(std::max(minimumHeight(), g.height() + step));
        setGeometry(g);
        break;
    }
    case 900:
        if (!isCentred(m_workSplitter)) return windowCommand(901);
        setTreeWidth(m_workSplitter, total * 88 / 100);
        break;
    case 901:
        setTreeWidth(m_workSplitter, total / 2);
        break;
    case 532: {
        bool treeFocused = m_treeView->hasFocus();
        if (!isCentred(m_workSplitter)) {
            bool treeWide = sizes.value(0) > sizes.value(1);
            // With Shift the narrow side keeps a quarter, enough to read its rows.
            const bool quarter = QApplication::keyboardModifiers() & Qt::ShiftModifier;
            int narrow = quarter ? total / 4 : total / 12;
            setTreeWidth(m_workSplitter, treeWide ? narrow : total - narrow - 10);
        }
        (treeFocused ? static_cast<QWidget*>(m_contentList) : m_treeView)->setFocus();
        break;
    }
    case 533:
        // The narrow view becomes the wide one: the list takes the tree's width and back.
        m_workSplitter->setSizes({sizes.value(1), sizes.value(0)});
        break;
    case 552:
        setTreeWidth(m_workSplitter, sizes.value(0) + kViewStep);
        break;
    case 553:
        setTreeWidth(m_workSplitter, sizes.value(0) - kViewStep);
        break;
    case 551:
        m_ui.message("Move Tree View Content\r\rUSE => Ctrl + Arrows, OR Click && Hold free background");
        break;
    case 630:
        m_core->settings().showTime = !m_core->settings().showTime;
        showClock();
        if (!m_core->settings().showTime) m_fileMenu->setTitle(QStringLiteral("&Database"));
        break;
    }
}

// The window snaps to the work area's edges when it comes within 15 pixels of them, where
// the window system lets a program place its windows.
void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    constexpr int kSnap = 15;
    if (isMaximized() || !screen()) return;
    const QRect work = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint to = frame.topLeft();
    if (std::abs(frame.left() - work.left()) < kSnap) to.setX(work.left());
    if (std::abs(frame.top() - work.top()) < kSnap) to.setY(work.top());
    if (std::abs(frame.right() - work.right()) < kSnap) to.setX(work.right() - frame.width() + 1);
    if (std::abs(frame.bottom() - work.bottom()) < kSnap)
        to.setY(work.bottom() - frame.height() + 1);
    if (to != frame.topLeft()) move(to);
}

void MainWindow::showClock() {
    const bool on = m_core->settings().showTime;
    if (m_clockAction) m_clockAction->setChecked(on);
    if (on) m_fileMenu->setTitle("&F - " + QTime::currentTime().toString("hh:mm"));
}

// A new instance is started once at a time: the command waits, a second at the most ten
// times, until one more instance answers (its window is up).
void MainWindow::startNewInstance() {
    if (m_instanceWait) return m_ui.beep();
    m_instancesBefore = QtInstances::runningCount();
    const QString program =
        m_instanceProgram.isEmpty() ? QApplication::applicationFilePath() : m_instanceProgram;
    if (!QProcess::startDetached(program, {}, QString(), &m_startedInstance)) return m_ui.beep();
    m_instanceWaitTicks = 0;
    m_instanceWait = new QTimer(this);
    connect(m_instanceWait, &QTimer::timeout, this, [this] {
        if (QtInstances::runningCount() <= m_instancesBefore && ++m_instanceWaitTicks < 10) return;
        m_instanceWait->deleteLater();
        m_instanceWait = nullptr;
    });
    m_instanceWait->start(1000);
}

}  // namespace quib::ui
