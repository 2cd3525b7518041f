#pragma once
// The search for a missing file: its name, the folders to look in (the home folder and the
// target folder to begin with), the hits, and what to do with the one chosen: point the item
// at it or open its folder. The search shows the progress window, whose Cancel stops it.
#include <QDialog>
#include <string>
#include <vector>

#include "files/item_executor.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quib {
class Ui;
}

namespace quib::ui {

class FileSearchDialog : public QDialog {
    Q_OBJECT
public:
    FileSearchDialog(QWidget* parent, Ui& ui, const std::string& name,
                     const std::vector<std::string>& roots);
    FoundFile chosen() const { return m_chosen; }
    // Runs the search with the dialog's name and folders (the Search button).
    void search();
    QListWidget* hitList() const { return m_hits; }

private:
    void choose(FoundFile::Action action);
    void addFolder();

    Ui& m_ui;
    QLineEdit* m_name;
    QLineEdit* m_folders;
    QListWidget* m_hits;
    QPushButton* m_rePoint;
    QPushButton* m_openFolder;
    FoundFile m_chosen;
};

}  // namespace quib::ui
