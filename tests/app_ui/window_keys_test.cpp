// The main window's own keys and messages: a search started by another instance, Tab to the
// text panel, the instances menu on Ctrl+Shift+J, the quarter exchange on Shift+Esc, and the
// snap to the screen's edges.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/qt_instances.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "platform/instances.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "util/version.h"

namespace quib {
namespace {

class WindowKeysTest : public testing::Test {
protected:
    void SetUp() override {
        storePath = test::homeStore(home, "keys.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "garden bed");
            test::addItemTo(store, root, 5, "kitchen");
        });
        window = std::make_unique<ui::MainWindow>();
        ASSERT_TRUE(window->start(storePath));
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->treeView()->setFocus();
    }
    test::TempDir home;
    std::string storePath;
    std::unique_ptr<ui::MainWindow> window;
};

TEST_F(WindowKeysTest, another_instance_starts_the_search_with_the_text_in_the_box) {
    window->searchPanel()->searchBox()->setEditText("garden");
    ui::QtInstances other;
    ASSERT_TRUE(other.send(kTitlePrefix + storePath, kMessageStartSearch));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->core().session().search().resultsShown(); }, 3000));
}

TEST_F(WindowKeysTest, ctrl_shift_j_opens_the_instances_menu) {
    QMenu* instances = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == "&Instances") instances = menu;
    ASSERT_NE(instances, nullptr);
    QTest::keyClick(window->treeView(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return instances->isVisible(); }, 2000));
    instances->close();
}

TEST_F(WindowKeysTest, shift_esc_leaves_the_narrow_side_a_quarter_and_esc_a_twelfth) {
    QSplitter* splitter = nullptr;  // the one between tree and list
    for (QSplitter* s : window->findChildren<QSplitter*>())
        if (s->count() == 2 && (s->widget(0) == window->treeView() ||
                                s->widget(0)->isAncestorOf(window->treeView())))
            splitter = s;
    ASSERT_NE(splitter, nullptr);
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total * 3 / 4, total - total * 3 / 4});  // the tree is the wide side
    QTest::keyClick(window->treeView(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_NEAR(splitter->sizes().value(0), total / 4, 2);
    // The list is the wide side now and has the focus; Esc there leaves it narrow again, a
    // twelfth or what its least width asks, far less than a quarter.
    EXPECT_TRUE(window->contentListView()->hasFocus());
    QTest::keyClick(window->contentListView(), Qt::Key_Escape);
    EXPECT_LT(splitter->sizes().value(1), total / 4 - 20);
    EXPECT_TRUE(window->treeView()->hasFocus());
}

TEST_F(WindowKeysTest, the_window_snaps_to_an_edge_it_comes_near) {
    const QRect work = window->screen()->availableGeometry();
    window->resize(work.width() / 2, work.height() / 2);  // near one edge only
    window->move(work.left() + 9, work.top() + 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().left() == work.left(); }, 2000));
    EXPECT_EQ(window->frameGeometry().top(), work.top() + 40);  // 40 pixels is not near
}

TEST_F(WindowKeysTest, ctrl_j_starts_a_new_instance_and_waits_until_its_window_answers) {
    const QString program = QFileInfo(QCoreApplication::applicationDirPath() +
                                      "/../src/app/ui/quib").absoluteFilePath();
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "quib is not built";
    window->setInstanceProgram(program);
    test::BoxAnswerer answerer;  // a refused second start beeps; nothing may ask
    // Instances meet in a folder of their own here: other test programs running at the same
    // time announce theirs in the usual one.
    test::TempDir meeting;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(meeting.path()));
    const int before = ui::QtInstances::runningCount();
    QTest::keyClick(window->treeView(), Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(window->instanceStartPending());
    const qint64 started = window->startedInstance();
    QTest::keyClick(window->treeView(), Qt::Key_J, Qt::ControlModifier);  // still waiting
    EXPECT_EQ(window->startedInstance(), started);
    const bool answered = QTest::qWaitFor([&] { return !window->instanceStartPending(); }, 12000);
    const int after = ui::QtInstances::runningCount();
    ::kill(static_cast<pid_t>(started), SIGTERM);
    // It ends as at a logout; were it to stay, it would hold the test's output open.
    // Ended: gone, or a zombie where nobody reaps orphans.
    auto gone = [started] {
        if (::kill(static_cast<pid_t>(started), 0) != 0) return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(started));
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    };
    const bool ended = QTest::qWaitFor(gone, 10000);
    if (!ended) ::kill(static_cast<pid_t>(started), SIGKILL);
    EXPECT_TRUE(ended);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    ASSERT_TRUE(answered);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);  // the new window announced itself
}

}  // namespace
}  // namespace quib
