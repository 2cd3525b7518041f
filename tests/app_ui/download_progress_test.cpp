// The progress window of a page download answers the mouse: its Cancel stops the transfer,
// and the boxes a download shows open above it and can be clicked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "app/command_tags.h"
#include "app/ui/internet_menu.h"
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

class DownloadProgress : public testing::Test {
protected:
    // A window on a store with one web item for `path` of the test server, that item selected.
    void open(const std::string& path) {
        ASSERT_TRUE(server().ok());
        address = server().address(path);
        const std::string store = test::homeStore(home, "web.quib", [&](Store& s) {
            int root = test::addItemTo(s, 0, 91, "Root");
            test::addItemTo(s, root, txInternet, address);
        });
        window = std::make_unique<ui::MainWindow>();
        ASSERT_TRUE(window->start(store));
        std::filesystem::create_directories(down);
        window->core().settings().down = down;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        web = window->core().session().tree().top(0)->child(0);
        window->treeView()->setCurrentIndex(window->treeModel()->indexOf(web));
        window->treeView()->setFocus();
    }
    static test::LocalHttpServer& server() { return test::LocalHttpServer::shared(); }
    void chooseOption(int tag) {
        for (QAction* a : window->findChild<ui::InternetMenu*>()->menu()->actions())
            if (a->data().toInt() == tag) a->trigger();
    }
    void download() {
        QTest::keyClick(window->treeView(), Qt::Key_Return,
                        Qt::ControlModifier | Qt::ShiftModifier);
    }
    QProgressDialog* shownProgress() const {
        for (auto* p : window->findChildren<QProgressDialog*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    // A click as the window system delivers it: to the top-level window, which hands it to
    // the button under the pointer (QTest's widget overload would skip that first step).
    static void click(QWidget* button) {
        QWidget* top = button->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(top, button->rect().center()));
    }
    int filesDownloaded() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(down)) {
            (void)entry;
            ++n;
        }
        return n;
    }

    test::TempDir home;
    const std::string down = home.file("downloads");
    std::string address;
    std::unique_ptr<ui::MainWindow> window;
    TreeNode* web = nullptr;
};

TEST_F(DownloadProgress, a_mouse_click_on_cancel_stops_the_running_download) {
    open("/trickle?seconds=40");
    {
        test::BoxAnswerer boxes;
        chooseOption(kTagTls);  // plain HTTP straight away
        ASSERT_EQ(boxes.texts, std::vector<std::string>{"TLS = OFF"});
    }
    bool clicked = false;
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        QProgressDialog* progress = shownProgress();
        if (clicked || !progress) return;
        for (QPushButton* button : progress->findChildren<QPushButton*>()) {
            if (button->text() != "Cancel") continue;
            clicked = true;
            click(button);
        }
    });
    clicker.start();
    test::BoxAnswerer unexpected;
    download();
    clicker.stop();
    EXPECT_TRUE(clicked);
    // Stopped: nothing was saved or filed, and a cancel is not an error to show.
    EXPECT_EQ(filesDownloaded(), 0);
    EXPECT_EQ(web->childCount(), 0);
    EXPECT_TRUE(unexpected.texts.empty()) << unexpected.texts.front();
}

TEST_F(DownloadProgress, boxes_open_above_the_progress_window_and_yes_goes_on_without_tls) {
    open("/page.html");
    // Each box is clicked with the mouse, on its default button (OK, then Yes to go on
    // without TLS), half a second after it showed.
    std::vector<std::string> texts;
    std::vector<bool> aboveProgress;
    int unanswered = 0;
    int waited = 0;
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QAbstractButton* button =
            box->defaultButton() ? box->defaultButton() : box->button(QMessageBox::Ok);
        if (!texts.empty() && texts.back() == box->text().toStdString()) {
            // A click that did not reach the box: closed here, so that the test ends.
            if (++unanswered % 100 == 0) box->done(QMessageBox::No);
            return;
        }
        // A user reads the box first; by then a progress window due to show is up.
        if (++waited < 25) return;
        waited = 0;
        texts.push_back(box->text().toStdString());
        QProgressDialog* progress = shownProgress();
        aboveProgress.push_back(progress && box->parentWidget() == progress);
        click(button);
    });
    clicker.start();
    download();
    clicker.stop();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Exception CONNECT"), std::string::npos);
    EXPECT_EQ(texts[1].rfind("Secure connection failed for = ", 0), 0u);
    EXPECT_EQ(aboveProgress, std::vector<bool>({true, true}));
    EXPECT_EQ(unanswered, 0);
    EXPECT_EQ(filesDownloaded(), 1);
    EXPECT_EQ(web->childCount(), 1);
}

}  // namespace
}  // namespace quib
