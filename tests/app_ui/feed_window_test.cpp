// The FEED menu and Ctrl+Return on feed items in the running window, against the test server
// on 127.0.0.1.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <filesystem>

#include "app/exec_commands.h"
#include "app/feed_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "app/ui/feed_menu.h"
#include "app/ui/file_viewer.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "net_http/local_http_server.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Emitting aboutToShow by hand makes the menu refresh its enabled states as if it had been opened.
// The map then goes from tag to enabled, and for a repeated tag the last action wins.
std::map<int, bool> shownEntries(ui::MainWindow& window) {
    QMenu* menu = window.findChild<ui::FeedMenu*>()->menu();
    emit menu->aboutToShow();
    std::map<int, bool> enabled;
    for (QAction* a : menu->actions()) enabled[a->data().toInt()] = a->isEnabled();
    return enabled;
}

// A window on a store whose one channel reads `file` (holding one entry `title`, `extra`
// after its link) from the test server, the channel selected; TLS first as `tlsFirst`.
std::unique_ptr<ui::MainWindow> channelWindow(const test::TempDir& home, const std::string& file,
                                              const std::string& title, const std::string& extra,
                                              bool tlsFirst) {
    test::LocalHttpServer& server = test::LocalHttpServer::shared();
    // A null return lets the calling test fail on its ASSERT_NE. gtest's ASSERT macros can only be
    // used in functions that return void.
    if (!server.ok()) return nullptr;
    const std::string feed = server.filesFolder() + "/" + file;
    // The feed has one channel with one item. extra is placed right after the item's link.
    test::writeFile(feed,
                    "<?xml version=\"1.0\"?><rss><channel><title>W</title>"
                    "<link>http://example.org/</link>\n<item><title>" +
                        title +
                        "</title><pubDate>Thu, 10 Dec 2026 10:00:00 GMT</pubDate>"
                        "<link>http://example.org/w</link>" +
                        extra + "</item>\n</channel></rss>\n");
    std::filesystem::last_write_time(
        feed, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string address = server.address("/feedfile/" + file);
    const std::string path = test::homeStore(home, "feeds.quib", [&](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        // The channel's text holds a name, then "// ", then the feed address. Its one child is a
        // web item with the same address.
        int channel = test::addItemTo(store, root, txFeedOrange, "Window channel   // " + address);
        test::addItemTo(store, channel, txInternet, address);
    });
    auto window = std::make_unique<ui::MainWindow>();
    if (!window->start(path)) return nullptr;
    const std::string down = home.file("downloads");
    std::filesystem::create_directories(down);
    window->core().settings().down = down;
    // The TLS choice is set after start, on the net subsystem's options.
    window->core().subsystems().net().options().tlsFirst = tlsFirst;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    TreeNode* channel = window->core().session().tree().top(0)->child(0);
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(channel));
    window->treeView()->setFocus();
    return window;
}

TEST(FeedWindow, ctrl_return_updates_a_channel_and_views_an_entry) {
    test::TempDir home;
    auto window = channelWindow(home, "window-feed.xml", "Window news",
                                "<description>Body &lt;b&gt;text&lt;/b&gt;</description>", false);
    ASSERT_NE(window, nullptr);
    TreeNode* channel = window->core().session().tree().top(0)->child(0);
    // With the channel selected, only Update is enabled among the four entries checked.
    std::map<int, bool> enabled = shownEntries(*window);
    EXPECT_TRUE(enabled[kTagFeedUpdate]);
    EXPECT_FALSE(enabled[kTagFeedUnpack]);
    EXPECT_FALSE(enabled[kTagFeedView]);
    EXPECT_FALSE(enabled[kTagFeedFindLink]);

    {
        test::BoxAnswerer boxes;  // both questions: Yes
        QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier);
        // Ctrl+Return on a channel asks two questions, both answered Yes, and the first one names
        // the channel.
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], "Update this channel ?\n\nWindow channel");
    }
    // nodeExpanding loads the channel's children before they are searched.
    window->core().session().nodeExpanding(channel);
    TreeNode* download = nullptr;
    // If there are several, the last child of type txFeedGreen is the one kept.
    for (int i = 0; i < channel->childCount(); ++i)
        if (channel->child(i)->type() == txFeedGreen) download = channel->child(i);
    ASSERT_NE(download, nullptr);
    window->core().session().nodeExpanding(download);
    ASSERT_GE(download->childCount(), 3);
    // The test expects the downloaded entry at index 2 of that node.
    TreeNode* entry = download->child(2);
    ASSERT_EQ(entry->type(), txFeedBlue);

    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(entry));
    window->treeView()->setFocus();
    enabled = shownEntries(*window);
    // With an entry selected, View is enabled and Update is not.
    EXPECT_TRUE(enabled[kTagFeedView]);
    EXPECT_FALSE(enabled[kTagFeedUpdate]);
    QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier);
    ui::FileViewer* viewer = window->fileViewer();
    EXPECT_TRUE(viewer->isVisible());
    // The viewer shows the entry as plain text, including the link on a tab-separated line.
    const std::string shown = viewer->text();
    EXPECT_NE(shown.find("Window news"), std::string::npos) << shown;
    // The markup of the feed is shown as characters, never rendered.
    EXPECT_NE(shown.find("link:\thttp://example.org/w"), std::string::npos) << shown;
    EXPECT_TRUE(viewer->textEdit()->isReadOnly());
    // The feeds subsystem records that an entry is being shown.
    EXPECT_TRUE(window->core().subsystems().feeds().itemShown());
}

// TLS is on at every start: a channel on a plain-http server takes the error box and the
// question, both answered with their default, and then downloads and files its entries.
TEST(FeedWindow, with_tls_first_a_plain_http_channel_is_updated_after_yes_to_non_tls) {
    test::TempDir home;
    auto window = channelWindow(home, "plain-feed.xml", "Plain news", "", true);
    ASSERT_NE(window, nullptr);
    TreeNode* channel = window->core().session().tree().top(0)->child(0);
    // Every box is answered with its default button. Their number and order are not fixed here.
    test::BoxAnswerer boxes;
    QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier);
    bool asked = false;
    for (const std::string& text : boxes.texts)
        asked = asked || text.find("Continue with non-TLS connection?") != std::string::npos;
    EXPECT_TRUE(asked);
    window->core().session().nodeExpanding(channel);
    TreeNode* download = nullptr;
    for (int i = 0; i < channel->childCount(); ++i)
        if (channel->child(i)->type() == txFeedGreen) download = channel->child(i);
    // If nothing was filed, the message shows the last box text.
    ASSERT_NE(download, nullptr) << boxes.texts.back();
    window->core().session().nodeExpanding(download);
    bool filed = false;
    // The entries count as filed if any child of the download node contains the title.
    for (int i = 0; i < download->childCount(); ++i)
        filed = filed || download->child(i)->text().find("Plain news") != std::string::npos;
    EXPECT_TRUE(filed);
}

// Ctrl+R and the tree's context menu never open the FEED menu: the entry follows the selection.
TEST(FeedWindow, the_rss_link_check_follows_the_selection_without_the_menu) {
    test::TempDir home, files;
    const std::string page = files.file("page.html");
    test::writeFile(page, "<html></html>");
    const std::string path = test::homeStore(home, "rss.quib", [&](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, txNote, "a note");
        test::addItemTo(store, root, txFile, page);
    });
    auto window = std::make_unique<ui::MainWindow>();
    ASSERT_TRUE(window->start(path));
    window->show();
    QAction* check = nullptr;
    for (QAction* a : window->findChild<ui::FeedMenu*>()->menu()->actions())
        if (a->data().toInt() == kTagFeedFindLink) check = a;
    ASSERT_NE(check, nullptr);
    TreeNode* root = window->core().session().tree().top(0);
    const struct {
        int row;
        bool enabled;
    } cases[] = {{1, true}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        window->treeView()->setCurrentIndex(window->treeModel()->indexOf(root->child(c.row)));
        // runQueuedCalls runs the queued update, so the enabled state follows the selection even
        // though the menu was never opened.
        ASSERT_TRUE(test::runQueuedCalls());
        EXPECT_EQ(check->isEnabled(), c.enabled) << c.row;
    }
}

}  // namespace
}  // namespace quib
