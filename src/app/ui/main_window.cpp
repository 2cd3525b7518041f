#include "app/ui/main_window.h"

#include <QLabel>
#include <QStatusBar>

#include "util/version.h"

namespace quib::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromLatin1(kTitlePrefix).trimmed());
    auto* label = new QLabel(tr("No store is open."), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    statusBar()->showMessage(tr("Ready"));
    resize(800, 550);
}

}  // namespace quib::ui
