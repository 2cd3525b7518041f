#pragma once
#include "app/ui/window_widgets.h"
// The user's window options from the settings file, put in force and offered in the menus:
// the tree font, dotted tree lines, the complete or short tree menu, the menus the user hid,
// the F2 key, the sounds, the key repeat, the window placement. Read once the settings are loaded;
// collected back when the settings file is written, so the file holds what the user chose.
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>

#include "app/core_access.h"

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QTreeView;
class QWidget;

namespace quib {

namespace desktop {
class KeyboardRepeat;
}
struct Settings;

namespace ui {

class WindowOptions : public QObject {
    Q_OBJECT
public:
    WindowOptions(const WindowWidgets& parts, CoreAccess core, QObject* parent);

    // Puts the loaded settings in force (before the window shows, so it opens in place).
    void apply();
    QMenu* menu() const { return m_menu; }
    // The window's state into `settings`: placement and the options toggled since.
    void collect(Settings& settings) const;

signals:
    // The tree font, or the option lending it to the side windows, changed.
    void treeFontChanged();

public:
    // The short tree menu when the complete one is switched off.
    static QList<QAction*> shortTreeMenu(const QList<QAction*>& all);

private:
    QAction* addToggle(const QString& caption, bool Settings::*flag);
    void applyFont();
    void applyTreeLook();
    void chooseFont();

    WindowWidgets m_parts;
    CoreAccess m_core;
    class TreeLineStyle* m_treeStyle;
    QMenu* m_menu;
    class KeyboardFastOption* m_keyboardFast = nullptr;
    QList<QPair<QAction*, bool Settings::*>> m_toggles;
};

}  // namespace ui
}  // namespace quib
