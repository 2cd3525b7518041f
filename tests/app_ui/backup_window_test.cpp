// The backup entries of the target box menu in the running window: the run entry names the
// backup root, a run copies the selected target folder and its report goes to the clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/backup_commands.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "platform/volumes.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Presses OK on every message box, keeping the texts.
class OkPresser {
public:
    // Every 20 ms it looks for an active modal message box, records its text and closes it with Ok
    // when the box has an Ok button, otherwise with Yes. The timer keeps firing inside the event
    // loop that a modal box runs, so it reaches boxes shown before trigger() returns.
    OkPresser() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text().toStdString());
            box->done(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok
                                                               : QMessageBox::Yes);
        });
        m_timer.start();
    }
    std::vector<std::string> texts;

private:
    QTimer m_timer;
};

// Every field is fixed except device; giving the source and the root devices 1 and 2 puts them on
// different volumes. Free and available bytes are each half of the total.
VolumeInfo volume(uint64_t device) {
    VolumeInfo v;
    v.known = true;
    v.blockSize = 4096;
    v.totalBytes = 4096000000;
    v.freeBytes = v.availableBytes = 2048000000;
    v.fileSystem = "ext4";
    v.device = device;
    return v;
}

TEST(BackupWindow, the_menu_runs_a_backup_of_the_target_folder_and_copies_the_report) {
    test::TempDir home, files;
    const std::string source = files.file("data/X");
    const std::string root = files.file("bk");
    test::writeFile(source + "/a.txt", "alpha");
    test::writeFile(source + "/sub/b.txt", "beta");
    std::filesystem::create_directories(root);
    SettableVolumes volumes;
    volumes.set(files.file("data"), volume(1));
    volumes.set(root, volume(2));
    // The store made by homeStore and the window both look under this temporary home; the variable
    // is unset again at the end.
    setenv("XDG_DATA_HOME", home.file(".local/share").c_str(), 1);
    const std::string store =
        test::homeStore(home, "backup.quib", [](Store& s) { test::addItemTo(s, 0, 91, "Root"); });
    auto window = std::make_unique<ui::MainWindow>();
    ASSERT_TRUE(window->start(store));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The target box reads its list in a call queued when the window runs.
    ASSERT_TRUE(test::runQueuedCalls());
    // The target folder, volumes and backup root are set only after the queued calls have run,
    // once the target box has its list.
    window->core().subsystems().targets().addTargetFolder(source);
    window->core().subsystems().backup().setVolumes(&volumes);
    window->core().subsystems().backup().setBackupRoot(root);

    QComboBox* box = nullptr;
    for (QComboBox* b : window->findChildren<QComboBox*>())
        if (b->toolTip().startsWith("targetBox")) box = b;
    ASSERT_NE(box, nullptr);
    QMenu* menu = box->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* run = nullptr;
    QAction* conditional = nullptr;
    for (QAction* a : menu->actions()) {
        // The run entry is found by its command tag, and the conditional entry by its text.
        if (a->data().toInt() == kTagBackupRun) run = a;
        if (a->text() == "Run backup &conditional") conditional = a;
    }
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text().toStdString(), "Run bac&kup to " + root);
    ASSERT_NE(conditional, nullptr);
    EXPECT_FALSE(conditional->isEnabled());

    OkPresser presser;
    run->trigger();
    ASSERT_EQ(presser.texts.size(), 3u);
    // rfind(prefix, 0) == 0 tests that the first box text starts with the drive line for the root.
    EXPECT_EQ(presser.texts[0].rfind("drive " + root + "  =  512 sBytes * 8 s/c", 0), 0u);
    EXPECT_EQ(presser.texts[2], "Backup successful finished.\n\nCopy report to clipboard?");
    // The backup reproduces the source's full path under the root, so b.txt ends up at root +
    // source + "/sub/b.txt".
    EXPECT_EQ(test::readFile(root + source + "/sub/b.txt"), "beta");
    const std::string report = QApplication::clipboard()->text().toStdString();
    // Two copied files, a.txt and sub/b.txt. The report reached the clipboard because the presser
    // answered the third box with Ok or Yes.
    EXPECT_NE(report.find("runCopy - CopyFiles  =  2"), std::string::npos);
    EXPECT_NE(report.find(source + "/sub/b.txt"), std::string::npos);
    // After the run the busy state is cleared and the window accepts input again.
    EXPECT_FALSE(window->core().busy().active());
    EXPECT_TRUE(window->isEnabled());

    window.reset();
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace quib
