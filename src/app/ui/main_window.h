#pragma once
#include <QMainWindow>

namespace quib::ui {

// The main window of one store.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace quib::ui
