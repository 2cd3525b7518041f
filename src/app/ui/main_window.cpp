#include "app/ui/main_window.h"

#include <QLabel>
#include <QStatusBar>

#include "util/version.h"

namespace quib::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_ui(this) {
    setWindowTitle(QString::fromLatin1(kTitlePrefix).trimmed());
    m_label = new QLabel(tr("No store is open."), this);
    m_label->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_label);
    resize(800, 550);
}

void MainWindow::start() {
    initDataFolders(m_shell, m_ui, m_folders, m_ini);
    loadSettings(m_ini, m_settings);
    statusBar()->showMessage(tr("Stores folder: %1").arg(fromCore(m_folders.userData)));
}

QString MainWindow::centralText() const { return m_label->text(); }

}  // namespace quib::ui
