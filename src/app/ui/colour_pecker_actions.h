#pragma once
// Opens the main window's colour pecker: "&Color Pecker ..." (Ctrl+7), the image panel's
// "Color Pec&ker ..." (Ctrl+K) and "show next sample color" (Shift+Ctrl+7), which steps to
// the next item and shows its colour when it is a colour sample, and a double click on the text
// of a colour sample item in the tree. One pecker, made on first use, lives as long as the
// window.
#include <QObject>

class QMenu;
class QTreeView;
class QWidget;

namespace quib {
class Desktop;
class StoreSession;
}  // namespace quib

namespace quib::ui {

class ColourPecker;
class ImagePanel;
class TreeModel;

class ColourPeckerActions : public QObject {
    Q_OBJECT
public:
    // Every reference outlives this object (a child of `window`).
    ColourPeckerActions(StoreSession& session, Desktop& desktop, QMenu* tools, ImagePanel* panel,
                        QTreeView* tree, TreeModel* model, QWidget* window);

    // Shows the pecker; the selected item's colour sample, when it is one, is taken.
    void open();
    // Steps to the next sibling; when it is a colour sample the pecker shows it, else a beep.
    void showNextSample();
    ColourPecker* pecker() const { return m_pecker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool openOnDoubleClick(QEvent* event);

    StoreSession& m_session;
    Desktop& m_desktop;
    QTreeView* m_tree;
    TreeModel* m_model;
    QWidget* m_window;
    ColourPecker* m_pecker = nullptr;
};

}  // namespace quib::ui
