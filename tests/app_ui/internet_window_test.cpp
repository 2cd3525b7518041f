// The "InterNet Settings" menu and the page download in the running window, against the test
// server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "app/net_commands.h"
#include "app/ui/internet_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "net_http/local_http_server.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "tree/tree_dump.h"
#include "util/date_stamp.h"

namespace quib {
namespace {

ui::InternetMenu* internetMenu(ui::MainWindow& window) {
    return window.findChild<ui::InternetMenu*>();
}

// The menu entries' check states as the user sees them on opening the menu.
std::map<int, bool> shownOptions(ui::MainWindow& window) {
    // Emitting aboutToShow lets the menu refresh its check states as on a real opening. States are
    // keyed by each action's data tag, and actions that cannot be checked are skipped.
    QMenu* menu = internetMenu(window)->menu();
    emit menu->aboutToShow();
    std::map<int, bool> states;
    for (QAction* a : menu->actions())
        if (a->isCheckable()) states[a->data().toInt()] = a->isChecked();
    return states;
}

// Triggers every action that carries the tag, not only the first.
void choose(ui::MainWindow& window, int tag) {
    for (QAction* a : internetMenu(window)->menu()->actions())
        if (a->data().toInt() == tag) a->trigger();
}

TEST(InternetWindow, the_stored_options_survive_a_restart_and_tls_starts_on) {
    test::TempDir home;
    const std::string path = test::homeStore(
        home, "net.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    test::BoxAnswerer boxes;
    std::map<int, bool> before;
    {
        ui::MainWindow window;
        ASSERT_TRUE(window.start(path));
        before = shownOptions(window);
        EXPECT_TRUE(before[kTagTls]);
        EXPECT_TRUE(before[kTagTlsConfirmation]);
        for (int tag : {kTagAllowCookies, kTagAllowRedirects, kTagAgentLabel, kTagTls})
            choose(window, tag);
        const std::map<int, bool> after = shownOptions(window);
        for (int tag : {kTagAllowCookies, kTagAllowRedirects, kTagAgentLabel, kTagTls})
            EXPECT_NE(after.at(tag), before.at(tag)) << tag;
        // Without TLS there is nothing to confirm.
        for (QAction* a : internetMenu(window)->menu()->actions()) {
            if (a->data().toInt() == kTagTlsConfirmation) {
                EXPECT_FALSE(a->isEnabled());
            }
        }
        window.close();
    }
    // Turning TLS off showed exactly one box; the other three options show none.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"TLS = OFF"});
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    const std::map<int, bool> restarted = shownOptions(window);
    for (int tag : {kTagAllowCookies, kTagAllowRedirects, kTagAgentLabel})
        EXPECT_NE(restarted.at(tag), before.at(tag)) << tag;
    // TLS is back on after the restart, while cookies, redirects and the agent label keep their
    // toggled values.
    EXPECT_TRUE(restarted.at(kTagTls));  // only for the running program
    // The menu's first entry shows the download folder setting.
    EXPECT_EQ(internetMenu(window)->menu()->actions().front()->text().toStdString(),
              window.core().settings().down);
}

TEST(InternetWindow, shift_ctrl_return_on_a_web_item_files_its_page_under_it) {
    test::LocalHttpServer& server = test::LocalHttpServer::shared();
    ASSERT_TRUE(server.ok());
    test::TempDir home;
    const std::string address = server.address("/page.html");
    const std::string path = test::homeStore(home, "web.quib", [&](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, txInternet, address);
    });
    auto window = std::make_unique<ui::MainWindow>();
    ASSERT_TRUE(window->start(path));
    const std::string down = home.file("downloads");
    std::filesystem::create_directories(down);
    // The download folder is set before the key press, so the page file lands under the temporary
    // home.
    window->core().settings().down = down;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The first child of the first top item is the web item added under Root.
    TreeNode* web = window->core().session().tree().top(0)->child(0);
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(web));
    window->treeView()->setFocus();

    // TLS is tried first; the plain server refuses it, and the default answer of the
    // question goes on without TLS.
    test::BoxAnswerer boxes;
    QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);

    const std::string name =
        "127_0_0_1~" + address.substr(10, address.find('/') - 10) + "_page.html";
    const std::string file = down + "/" + name;
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(web->childCount(), 1);
    // Expanding the dated item loads its child, so the dump shows the saved file beneath it.
    window->core().session().nodeExpanding(web->child(0));
    // The page's title, and the host it came from, name the dated item.
    const std::string host = address.substr(0, address.find('/'));
    EXPECT_EQ(dumpTree(web), "85 " + address + "\n  28 " + dateStamp(localNow()) +
                                 " - Local test page for quIb  // " + host + "\n    83 " + file +
                                 "\n");
    // The selection stays on the web item after the download.
    EXPECT_EQ(window->core().session().tree().selected(), web);
    // Two boxes appear: first the failed connection, then the question whose default answer went
    // on without TLS.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find("Exception CONNECT"), std::string::npos);
    EXPECT_EQ(boxes.texts[1].rfind("Secure connection failed for = ", 0), 0u);
}

}  // namespace
}  // namespace quib
