/*
 * Builds the Options menu and keeps Settings and the main window in step with each other. Every
 * check entry is made by addToggle and bound to one bool in Settings through a pointer to member.
 * Toggling an entry writes the flag, reruns the sound callback and redraws the tree's look. apply
 * pushes the stored settings into the menu, fonts, tree look, sounds and window placement. collect
 * does the opposite step, writing the window's placement back into Settings.
 */
#include "app/ui/window_options.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTreeView>

#include "app/core_access.h"
#include "app/ui/file_viewer.h"
#include "app/ui/first_start_size.h"
#include "app/ui/keyboard_fast_option.h"
#include "app/ui/qt_ui.h"
#include "app/ui/side_window_font.h"
#include "app/ui/tree_line_style.h"
#include "settings/settings.h"

namespace quib::ui {

namespace {

// Entries of the short tree menu: edit and delete, the clipboard, undo.
constexpr int kShortMenuTags[] = {1030, 1610, 1620, 1710, 1720};

}  // namespace

// The tree style is created without a parent and adopted by setParent, so this object owns it.
// setStyle does not transfer ownership to the tree.
WindowOptions::WindowOptions(const WindowWidgets& parts, CoreAccess core, QObject* parent)
    : QObject(parent),
      m_parts(parts),
      m_core(core),
      m_treeStyle(new TreeLineStyle),
      m_menu(m_parts.settingsMenu->addMenu("&Options")) {
    m_treeStyle->setParent(this);
    m_parts.tree->setStyle(m_treeStyle);
    m_menu->addAction("Tree &Font ...", this, [this] { chooseFont(); });
    // The leading spaces place this entry visually under Tree Font. Besides its flag, toggling it
    // also emits treeFontChanged.
    QAction* sideFont = addToggle("   incl. hotNotes + txt-Editor", &Settings::fontSideWindows);
    connect(sideFont, &QAction::triggered, this, &WindowOptions::treeFontChanged);
    addToggle("&Dot Lines", &Settings::dotLines);
    addToggle("&Complete Tree Menu", &Settings::treeMenu);
    addToggle("F2 == Edit Start/End", &Settings::f2EditStartEnd);
    addToggle("Ask before changing an &icon", &Settings::iconChangeDlg);
    addToggle("Auto&save", &Settings::autosave);
    addToggle("Hide Menu \"&Info\"", &Settings::hideInfo);
    addToggle("Hide Menu \"&Tools && Views\"", &Settings::hideV8E);
    m_menu->addSeparator();
    addToggle("Sound: lowEditSounds (-12 dB)", &Settings::sndLow);
    addToggle("Sound: editSounds", &Settings::sndx);
    addToggle("Sound: smoothSysQ&&E", &Settings::sndSys);
    // Keyboard: Fast is handled by its own KeyboardFastOption, not by addToggle, so apply does not
    // set its check mark.
    m_keyboardFast = new KeyboardFastOption(m_menu->addAction("Keyboard: Fast"),
                                            m_parts.keyboard, m_core.settings(), this);
    // Another program may have changed the repeat since: the entry shows it as it stands.
    connect(m_menu, &QMenu::aboutToShow, m_keyboardFast, &KeyboardFastOption::apply);
}

// The lambda captures the member pointer, so one handler serves every flag. Each action is also
// kept in m_toggles, so apply can later reset its check mark.
QAction* WindowOptions::addToggle(const QString& caption, bool Settings::*flag) {
    QAction* action = m_menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(m_core.settings().*flag);
    connect(action, &QAction::triggered, this, [this, flag](bool on) {
        m_core.settings().*flag = on;
        if (m_parts.sounds) m_parts.sounds(m_core.settings());
        applyTreeLook();
    });
    m_toggles.append({action, flag});
    return action;
}

// Reapplies everything from Settings, for example after loading them.
void WindowOptions::apply() {
    const Settings& settings = m_core.settings();
    for (const auto& [action, flag] : m_toggles) action->setChecked(settings.*flag);
    applyFont();
    applyTreeLook();
    if (m_parts.sounds) m_parts.sounds(settings);
    QRect wanted = shownPlacement(*m_parts.window,
                                  {settings.left, settings.top, settings.width, settings.height});
    // Clipping to the primary screen's work area keeps the window on that screen.
    if (QScreen* screen = QApplication::primaryScreen())
        wanted = wanted.intersected(screen->availableGeometry());
    // For example, a stored rectangle lying wholly off the screen clips to empty, so its width is
    // 0 and the current geometry is kept.
    if (wanted.width() > 100 && wanted.height() > 100) m_parts.window->setGeometry(wanted);
    m_parts.window->setWindowState(settings.maxSize ? Qt::WindowMaximized : Qt::WindowNoState);
}

// The tree and the viewer get the same font and text colour. A null widget is skipped, and
// listeners are told through treeFontChanged.
void WindowOptions::applyFont() {
    const Settings& settings = m_core.settings();
    const QFont font = treeFont(settings);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_parts.tree), static_cast<QWidget*>(m_parts.viewer)}) {
        if (!widget) continue;
        widget->setFont(font);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, treeTextColour(settings));
        widget->setPalette(palette);
    }
    emit treeFontChanged();
}

void WindowOptions::applyTreeLook() {
    const Settings& settings = m_core.settings();
    m_treeStyle->setDotLines(settings.dotLines);
    m_parts.tree->viewport()->update();
    // The Info and Tools menus are shown or hidden only if they exist.
    if (m_parts.infoMenu) m_parts.infoMenu->menuAction()->setVisible(!settings.hideInfo);
    if (m_parts.toolsMenu) m_parts.toolsMenu->menuAction()->setVisible(!settings.hideV8E);
}

// Nothing changes when the dialog is cancelled.
void WindowOptions::chooseFont() {
    bool chosen = false;
    const QFont font =
        QFontDialog::getFont(&chosen, m_parts.tree->font(), m_parts.window, "Tree Font");
    if (!chosen) return;
    Settings& settings = m_core.settings();
    settings.fontName = font.family().toStdString();
    // pointSize is -1 for a font sized in pixels, and in that case the stored size is kept.
    settings.fontSize = font.pointSize() > 0 ? font.pointSize() : settings.fontSize;
    settings.fontBold = font.bold();
    settings.fontItalic = font.italic();
    applyFont();
}

// Keeps, in their original order, the actions bound to F2 and those whose data holds a tag listed
// in kShortMenuTags.
QList<QAction*> WindowOptions::shortTreeMenu(const QList<QAction*>& all) {
    QList<QAction*> chosen;
    for (QAction* action : all) {
        const int tag = action->data().toInt();
        const bool isEdit = action->shortcuts().contains(QKeySequence("F2"));
        if (isEdit || std::find(std::begin(kShortMenuTags), std::end(kShortMenuTags), tag) !=
                          std::end(kShortMenuTags))
            chosen << action;
    }
    return chosen;
}

void WindowOptions::collect(Settings& settings) const {
    QMainWindow* window = m_parts.window;
    settings.maxSize = window->isMaximized();
    // normalGeometry keeps the unmaximized size while the window is maximized. When it is invalid,
    // the current geometry is stored instead.
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry()
                                                             : window->geometry();
    settings.left = normal.x();
    settings.top = normal.y();
    settings.width = normal.width();
    settings.height = normal.height();
}

}  // namespace quib::ui
