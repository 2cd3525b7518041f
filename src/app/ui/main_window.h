#pragma once
#include <QMainWindow>
#include <memory>

#include "app/ui/qt_platform.h"
#include "app/ui/qt_ui.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

class QLabel;

namespace quib::ui {

// The main window of one store.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Finds the data folders (setting them up on the first start) and loads the settings.
    void start();

    const DataFolders& folders() const { return m_folders; }
    const Settings& settings() const { return m_settings; }
    QString centralText() const;

private:
    QtUi m_ui;
    QtShell m_shell;
    DataFolders m_folders;
    IniFile m_ini;
    Settings m_settings;
    QLabel* m_label;
};

}  // namespace quib::ui
