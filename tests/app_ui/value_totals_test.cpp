// Value totals in the window: an edited amount rewrites its account at once with the
// locale's decimal separator, and the context menus show the duration and money totals.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include "app/txp1.h"
#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_editing.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

// Each test gets a fresh home folder, a store written while the German locale is the default, and
// a window started and active on that store. TearDown destroys the window first and only then
// restores the C locale, so later tests see the default again.
class ValueTotalsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // German so that amounts show a comma as the decimal separator, as in "10,50" in the
        // expected texts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The trailing numbers are the ids the items get in insertion order; selectItem and
        // registry().find use them.
        storePath = test::homeStore(home, "values.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 1, "Root");
            int account = test::addItemTo(store, root, 27, "Konto");  // 2
            test::addItemTo(store, account, 26, "a .e= 10,50");       // 3
            test::addItemTo(store, account, 26, "b .e= -2");          // 4
            int work = test::addItemTo(store, root, 5, "work");       // 5
            test::addItemTo(store, work, 5, "x .ph=1:45");
            test::addItemTo(store, work, 5, "y .ph=0:30");
        });
        window = std::make_unique<ui::MainWindow>();
        ASSERT_TRUE(window->start(storePath));
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        QLocale::setDefault(QLocale::c());
    }
    // Shows item `ix` through the loader, then puts the tree's current index on the node the
    // loader selected, so that keys and tree menu entries act on that item. The assertion fails
    // when the loader cannot show the item.
    void selectItem(int ix) {
        ASSERT_TRUE(window->core().session().loader().ix_show(ix));
        TreeNode* node = window->core().session().tree().selected();
        window->treeView()->setCurrentIndex(window->treeModel()->indexOf(node));
        window->treeView()->setFocus();
    }
    // The entry `item` of the sub-menu `caption` in the context menu of `view`.
    static QAction* menuEntry(QWidget* view, const QString& caption, const QString& item) {
        for (QAction* action : view->actions()) {
            if (action->text() != caption) continue;
            // A caption without a sub-menu is the entry itself, whatever `item` is; Money Total is
            // looked up this way with an empty item.
            if (!action->menu()) return action;
            for (QAction* entry : action->menu()->actions())
                if (entry->text() == item) return entry;
        }
        // Null when no action has the caption or its sub-menu lacks the item.
        return nullptr;
    }

    test::TempDir home;
    std::string storePath;
    std::unique_ptr<ui::MainWindow> window;
};

TEST_F(ValueTotalsWindowTest, an_edited_amount_rewrites_its_account_at_once) {
    selectItem(4);
    QTest::keyClick(window->treeView(), Qt::Key_F2);
    QLineEdit* edit = window->treeEditing()->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("*   b .e= -3");
    QTest::keyClick(edit, Qt::Key_Return);
    TreeNode* account = window->core().session().registry().find(2);
    ASSERT_NE(account, nullptr);
    // The account sums its two children: 10,50 and -3 give .e+= 10,50, .e-= -3,00 and .e= 7,50,
    // all written with German commas.
    EXPECT_EQ(window->treeModel()->indexOf(account).data().toString(),
              "Konto \\\\   n= 02   .e+= 10,50   .e-= -3,00   .e= 7,50");
    // One step undoes the amount and the account's text with it.
    QTest::keyClick(window->treeView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->treeModel()->indexOf(account).data().toString(),
              "Konto \\\\   n= 02   .e+= 10,50   .e-= -2,00   .e= 8,50");
}

TEST_F(ValueTotalsWindowTest, the_context_menus_total_durations_and_money) {
    test::BoxAnswerer boxes;
    selectItem(5);
    // On the work item the children 1:45 and 0:30 add up to 2:15 over 2 items; the list's entry,
    // triggered next on the same children, records the same text.
    QAction* tree = menuEntry(window->treeView(), "V&alue Total  ( Childs )", ".ph - (.ph=n:nn)");
    ASSERT_NE(tree, nullptr);
    tree->trigger();
    QAction* list = menuEntry(window->contentListView(), "&Value Total", "ph");
    ASSERT_NE(list, nullptr);
    list->trigger();
    selectItem(2);
    tree->trigger();  // the account's children carry no duration

    ui::SearchPanel* panel = window->searchPanel();
    panel->searchBox()->setFocus();
    // A leading blank: no type filter.
    QTest::keyClicks(panel->searchBox()->lineEdit(), " .e=");
    panel->find();
    // Only the two amounts under the account carry .e=, so there are exactly two hits.
    ASSERT_EQ(window->core().session().search().hitCount(), 2);
    QAction* money = menuEntry(panel->hitList(), "Money Total", {});
    ASSERT_NE(money, nullptr);
    // The money total over the hits: 10,50 and -2 give (+) 10,50, (-) -2,00 and .e=8,50.
    money->trigger();
    ASSERT_NE(menuEntry(panel->hitList(), "Value Total", ".ph="), nullptr);
    // The texts come in trigger order: the tree and list totals on work, then the tree total on
    // the account, which finds no duration, then the money total over the two hits. The Value
    // Total entry of the hit list is only looked up, never triggered.
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"2:15  ph  (2  item)", "2:15  ph  (2  item)",
                                        "No item found for '.ph='",
                                        "(+) 10,50  (-) -2,00  (s) .e=8,50\nItem: 2"}));
}

}  // namespace
}  // namespace quib
