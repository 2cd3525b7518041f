#pragma once
// The icon chooser: a narrow strip at the left edge of the main tree that widens into a tree
// of types when called (Ctrl+I) and shrinks back once the pointer has left it. Choosing an
// entry retypes the tree's selected item through the item editor, so undo takes it back.
#include <QWidget>
#include <memory>

#include "app/core_access.h"
#include "app/ui/window_widgets.h"
#include "model/icon_chooser.h"

class QAction;
class QComboBox;
class QTimer;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quib {}

namespace quib {
class TargetCommands;
}

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;
class TreeModel;

class IconChooserPanel : public QWidget {
    Q_OBJECT
public:
    // Lies over the tree's left edge as a child of the tree. The core and the icons must
    // outlive the panel.
    IconChooserPanel(CoreAccess core, TargetCommands& targets, const IconSet& icons,
                     const WindowWidgets& parts, QWidget* window);
    ~IconChooserPanel() override;

    static constexpr int kClosedWidth = 7;
    static constexpr int kOpenWidth = 120;

    bool isOpen() const { return m_opened; }
    QTreeWidget* list() const { return m_list; }
    // The command with this tag, for the menu's entries and their keys.
    QAction* action(int tag) const;
    // Ctrl+I: widen, show the selected item's type and take the keyboard.
    void open();
    // One step of the watch timer: the pointer outside the panel (and its margin) for two
    // steps starts the closing. The timer passes the pointer's global position.
    void watchTick(const QPoint& globalPointer);
    bool closing() const { return m_closing; }
    // Retypes the tree's selected item to `typeId`; true when it changed.
    bool applyIcon(int typeId);
    int currentType() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildMenu();
    QAction* addCommand(const QString& caption, int tag, const QKeySequence& key = {});
    void runCommand(int tag);
    void againNextItem();
    void copyPicture();
    void savePicture();
    QByteArray picturePng() const;
    void shrinkStep();
    void setWidth(int width);

    CoreAccess m_core;
    TargetCommands& m_targets;
    const IconSet& m_icons;
    WindowWidgets m_parts;
    QTreeWidget* m_list = nullptr;
    IconChooser m_chooser;
    QTimer* m_watch = nullptr;   // tag 932
    QTimer* m_shrink = nullptr;  // 20 pixels a step
    int m_outsideTicks = 0;
    bool m_opened = false;
    bool m_closing = false;
    QAction* m_small = nullptr;        // "Flag:  16x16 / not 20x20"
    QAction* m_transparent = nullptr;  // "Flag:  transparent"
    QAction* m_asLink = nullptr;       // "Flag:  copy as link"
};

}  // namespace quib::ui
