// Every key of the window belongs to one action: two actions with one key make Qt refuse
// both ("Ambiguous shortcut overload") and the key does nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <map>
#include <set>

#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Where a key of an action is heard: the whole window, or the widgets it was added to (and,
// for WidgetWithChildrenShortcut, what lies inside them).
struct Scope {
    bool window = false;
    bool children = false;
    std::vector<QWidget*> widgets;
};

Scope scopeOf(QObject* object) {
    Scope scope;
    Qt::ShortcutContext context = Qt::WindowShortcut;
    QList<QObject*> places;
    if (auto* action = qobject_cast<QAction*>(object)) {
        context = action->shortcutContext();
        places = action->associatedObjects();
    } else if (auto* shortcut = qobject_cast<QShortcut*>(object)) {
        context = shortcut->context();
        places = {shortcut->parent()};
    }
    scope.window = context == Qt::WindowShortcut || context == Qt::ApplicationShortcut;
    scope.children = context == Qt::WidgetWithChildrenShortcut;
    for (QObject* place : places)
        if (auto* widget = qobject_cast<QWidget*>(place); widget && !qobject_cast<QMenu*>(widget))
            scope.widgets.push_back(widget);
    return scope;
}

bool inside(const QWidget* outer, bool children, const QWidget* inner) {
    return outer == inner || (children && outer->isAncestorOf(inner));
}

bool overlap(const Scope& a, const Scope& b) {
    if ((a.window && !b.widgets.empty()) || (b.window && !a.widgets.empty())) return true;
    if (a.window && b.window) return true;
    for (QWidget* wa : a.widgets)
        for (QWidget* wb : b.widgets)
            if (inside(wa, a.children, wb) || inside(wb, b.children, wa)) return true;
    return false;
}

// A key as the event arrives on an American layout, where "<" is Shift+",": Qt matches
// "Ctrl+Shift+,", "Ctrl+Shift+<" and "Ctrl+<" against the same key press.
QString asTyped(QString key) {
    static const QString plain = ",./;'[]\\`-=1234567890";
    static const QString shifted = "<>?:\"{}|~_+!@#$%^&*()";
    const int plus = key.lastIndexOf('+', key.size() - 2);
    const QString mods = key.left(plus + 1);
    QString last = key.mid(plus + 1);
    if (!mods.contains("Shift+") || last.size() != 1) return key;
    if (int at = plain.indexOf(last); at >= 0) last = shifted.mid(at, 1);
    if (!shifted.contains(last)) return key;
    QString rest = mods;
    rest.remove("Shift+");
    return rest + last;
}

std::string nameOf(QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    return action ? action->text().toStdString() : "a shortcut";
}

TEST(Shortcuts, no_key_is_heard_by_two_actions_at_once) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "keys.quib", [](Store& store) {
        test::addItemTo(store, 0, 91, "Root");
    });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    std::map<QString, std::vector<QObject*>> owners;
    for (QAction* action : window.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty()) owners[asTyped(key.toString())].push_back(action);
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (!shortcut->key().isEmpty())
            owners[asTyped(shortcut->key().toString())].push_back(shortcut);
    int keys = 0;
    for (const auto& [key, objects] : owners) {
        ++keys;
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j)
                EXPECT_FALSE(overlap(scopeOf(objects[i]), scopeOf(objects[j])))
                    << key.toStdString() << ": " << nameOf(objects[i]) << " and "
                    << nameOf(objects[j]);
    }
    EXPECT_GT(keys, 40);  // the walk saw the window's keys
}

}  // namespace
}  // namespace quib
