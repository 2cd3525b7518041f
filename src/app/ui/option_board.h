#pragma once
// The options board of the tree page: six tabs of check lists over a working copy of the
// options, the on and off description of the option in focus (the current one green and
// bold), the notes of options that depend on others, the layout previews for flat, icons
// and dot lines, the layout picker, the status line and the use / save / copy choice for OK.
// The core's command opens it through OptionBoardDialog; it lives as long as the window.
#include <QDialog>
#include <string>
#include <vector>

#include "app/page_option_commands.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quib::ui {

class ToptionBoard : public QDialog, public OptionBoardDialog {
    Q_OBJECT
public:
    explicit ToptionBoard(QWidget* parent = nullptr);

    // OptionBoardDialog: shows the board modally on the request.
    OptionBoardAnswer showBoard(const OptionBoardRequest& request) override;

    // What the board shows now (the window tests read these).
    const t2hOptions& options() const { return m_options; }
    QTabWidget* tabs() const { return m_tabs; }
    QListWidget* list(int tab) const { return m_lists[tab]; }
    QLabel* onLine() const { return m_on; }
    QLabel* offLine() const { return m_off; }
    QLabel* note() const { return m_note; }
    QLabel* statusLine() const { return m_status; }
    QLabel* preview(int i) const { return m_previews[i]; }
    QRadioButton* choice(BoardChoice c) const { return m_choices[static_cast<int>(c)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* viewButton() const { return m_view; }
    // The option in focus, 0 for none.
    int focusedOption() const { return m_focused; }
    // Puts option n in focus on the current tab, as a click on its row does.
    void focusOption(int n);
    // Opens the layout picker on the current code and takes its choice.
    void chooseLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const OptionBoardRequest& request);
    void itemChanged(QListWidgetItem* item);
    void showOption(int n);
    void refresh();
    void switchTab(int delta);

    t2hOptions m_options;
    std::string m_fileName;
    const std::vector<std::string>* m_descriptions = nullptr;
    int m_focused = 0;
    bool m_refreshing = false;

    QTabWidget* m_tabs = nullptr;
    std::vector<QListWidget*> m_lists;
    QLabel* m_on = nullptr;
    QLabel* m_off = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_previews[2] = {};
    QLabel* m_status = nullptr;
    QRadioButton* m_choices[3] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_view = nullptr;
};

}  // namespace quib::ui
