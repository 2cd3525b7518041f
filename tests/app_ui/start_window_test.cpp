// The program's start: the window shows itself, then opens the store; a start that is to end
// at once shows no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

TEST(StartWindow, the_window_is_shown_before_the_store_opens_and_lists_it_after) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "start.quib", [](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, 5, "alpha");
        test::addItemTo(store, root, 5, "beta");
    });
    ui::MainWindow window;
    bool openWhenShown = true;
    // The first paint of the tree comes while the store is still closed.
    struct Watch : QObject {
        ui::MainWindow* window = nullptr;
        bool* openWhenShown = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched == window)
                *openWhenShown = window->core().session().store().isOpen();
            return QObject::eventFilter(watched, event);
        }
    } watch;
    watch.window = &window;
    watch.openWhenShown = &openWhenShown;
    window.installEventFilter(&watch);

    ASSERT_TRUE(window.startShown(path));
    EXPECT_FALSE(openWhenShown);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(window.core().session().store().isOpen());
    ui::TreeModel* model = window.treeModel();
    const QModelIndex root = model->index(0, 0, {});
    ASSERT_EQ(model->rowCount(root), 2);
    EXPECT_EQ(model->index(1, 0, root).data().toString(), "beta");
}

TEST(StartWindow, an_illegal_start_parameter_ends_without_showing_the_window) {
    test::TempDir home;
    test::homeStore(home, "start.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    test::BoxAnswerer answerer;
    ui::MainWindow window;
    EXPECT_FALSE(window.startShown(home.path() + "/notes.txt"));
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(answerer.texts.size(), 1u);
    EXPECT_EQ(answerer.texts[0], "illegal start parameter = " + home.path() + "/notes.txt");
}

}  // namespace
}  // namespace quib
