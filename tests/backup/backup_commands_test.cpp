// The backup commands of a main window core without a window: the checks before a run, the
// run of the selected target folder with the report on the clipboard, the backup root saved.
#include "app/backup_commands.h"

#include <filesystem>

#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/txp1.h"
#include "backup_test_support.h"
#include "editing/headless_core.h"
#include "model/type_ids.h"
#include "platform/headless_platform.h"
#include "platform/instances.h"
#include "settings/ini_file.h"
#include "store/store_fixture.h"

namespace quib::test {

namespace {

namespace fs = std::filesystem;

// Answers the backup-root question with answer and keeps what it was offered and how often it was
// asked. The three notifications each append one word to events, so a test can check their order
// as a single string such as "root start end ".
struct ScriptedBackupDialogs : BackupDialogs {
    std::string chooseBackupRoot(const std::string& current,
                                 const std::vector<std::string>& volumes) override {
        offered = current;
        offeredVolumes = volumes;
        ++asked;
        return answer;
    }
    void copyStarts() override { events += "start "; }
    void copyEnded() override { events += "end "; }
    void rootChanged() override { events += "root "; }
    std::string answer, offered, events;
    std::vector<std::string> offeredVolumes;
    int asked = 0;
};

class BackupCommandsTest : public BackupTest {
protected:
    // A store with one top item is created and closed first. The headless core then opens it, gets
    // the scripted dialogs and volumes, and registers source as a target folder.
    void SetUp() override {
        BackupTest::SetUp();
        // The nonzero last argument makes setenv overwrite any value already in the environment,
        // so the data folder is always this test's own.
        setenv("QUIB_DATA_DIR", dir.file("qdata").c_str(), 1);
        fs::create_directories(dir.file("qdata/db-defaults"));
        fs::create_directories(dir.file("home/Documents/quIb - db-files"));
        const std::string storePath = dir.file("home/Documents/quIb - db-files/b.quib");
        {
            TestUi storeUi;
            Store store(storeUi);
            ASSERT_TRUE(store.DB_open(storePath));
            addItemTo(store, 0, 91, "Root");
            store.DB_close();
        }
        window = std::make_unique<HeadlessCore>(instances, dir.file("home"), &ui, &clipboard);
        window->clock.set(now);
        core = &window->txp1;
        ASSERT_EQ(core->start(storePath), StartResult::Run);
        core->subsystems().backup().setDialogs(&dialogs);
        core->subsystems().backup().setVolumes(&volumes);
        core->subsystems().targets().started();
        core->subsystems().targets().addTargetFolder(source);
    }
    // The core is destroyed here, before the fixture's members and base are torn down. Everything
    // it was given still exists at that point.
    void TearDown() override { window.reset(); }
    std::string settingsFileText() { return readFile(core->folders().settingsFile()); }

    LocalInstances instances;
    MemoryClipboard clipboard;
    ScriptedBackupDialogs dialogs;
    std::unique_ptr<HeadlessCore> window;
    Txp1* core = nullptr;
};

// A single run command first reports the drive as unavailable. It then asks for a root once, takes
// the scripted answer and saves it to the settings file, and copies nothing.
TEST_F(BackupCommandsTest, without_a_root_the_run_asks_for_one_and_saves_it) {
    // A settings file of the drive-letter days names a letter: no root chosen yet.
    EXPECT_EQ(core->settings().bkUpDrive, "D");
    // Without a root the caption has no target suffix. With a root and the clean flag it reads
    // "...with &clean &unused to <root>".
    EXPECT_EQ(core->subsystems().backup().runCaption(false), "Run bac&kup");
    dialogs.answer = root;
    core->dispatchCommand(kTagBackupRun);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Target drive not available"});
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_EQ(core->subsystems().backup().backupRoot(), root);
    EXPECT_EQ(core->subsystems().backup().runCaption(true), "Run bac&kup with &clean &unused to " + root);
    EXPECT_NE(settingsFileText().find("bkUpDrive=" + root), std::string::npos);
    EXPECT_FALSE(fs::exists(backupOf("")));
}

// The store is edited first, so the test can check that the run saves it. Three Ok answers are
// queued for the run's questions, and the last is taken by the clipboard question.
TEST_F(BackupCommandsTest, a_run_saves_the_store_first_and_puts_the_report_on_the_clipboard) {
    put(sourceOf("a.txt"), "alpha", 1700000000);
    core->subsystems().backup().setBackupRoot(root);
    core->session().nodeSelected(core->session().tree().top(0));
    ASSERT_TRUE(core->session().editor().newBlankLine(true));
    ASSERT_TRUE(core->isEdited());
    for (int i = 0; i < 3; ++i) ui.answerNext(Answer::Ok);
    core->dispatchCommand(kTagBackupRunCleanUp);
    EXPECT_FALSE(core->isEdited());
    EXPECT_EQ(readFile(backupOf("a.txt")), "alpha");
    // setBackupRoot above already sent rootChanged, so "root " comes before the copy's start and
    // end.
    EXPECT_EQ(dialogs.events, "root start end ");
    EXPECT_EQ(ui.questions().back(), "Backup successful finished.\r\rCopy report to clipboard?");
    // The clipboard holds the report lines joined by CRLF, and the clean-up command sets cleanUp
    // to true.
    EXPECT_NE(clipboard.text().find("\r\ncleanUp  =  true\r\n"), std::string::npos);
    EXPECT_NE(clipboard.text().find("\r\n" + sourceOf("a.txt")), std::string::npos);

    // The backup of the target folder now exists and opens.
    ui.answerNext(Answer::Yes);
    // The backup of a target folder is the root followed by the folder's absolute path. Opening it
    // asks a question first, answered Yes above.
    core->dispatchCommand(kTagBackupOpenFolder);
    EXPECT_EQ(window->shell.calls().back(), "explore " + root + source);
}

TEST_F(BackupCommandsTest, a_missing_folder_or_one_on_the_backup_volume_is_refused) {
    core->subsystems().backup().setBackupRoot(root);
    // Gives the root the same volume figures as the source, so the run refuses. It asks once for
    // another root and gets an empty answer.
    volumes.set(root, volume(1, "ext4"));
    dialogs.answer = "";
    put(sourceOf("a.txt"), "alpha", 1700000000);
    core->dispatchCommand(kTagBackupRun);
    EXPECT_EQ(ui.messages().back(),
              "Target drive is equal source drive - do select other target drive");
    EXPECT_EQ(dialogs.asked, 1);
    fs::remove_all(source);
    core->dispatchCommand(kTagBackupRun);
    EXPECT_EQ(ui.messages().back(), "Source directory not available");
    // With the source gone, no backup of it was ever made, so opening it reports not found and the
    // root stays empty.
    core->dispatchCommand(kTagBackupOpenFolder);
    EXPECT_EQ(ui.messages().back(), root + source + "\r\rnot found");
    EXPECT_TRUE(fs::is_empty(root));
}

}  // namespace

}  // namespace quib::test
