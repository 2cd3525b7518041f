#pragma once
// A window core without a window whose file items point at files in a temp folder, with one
// target folder selected: for the file operation, deleted-files and list tests.
#include <filesystem>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/target_commands.h"
#include "editing/editing_fixture.h"
#include "targets/file_operations.h"
#include "util/cp1252.h"

namespace quib::test {

// The window's dialogs as a user answers them: the copy dialog's check box as set here, the
// save dialog takes the offered path (or `savePath` when set).
struct ScriptedTargetDialogs : TargetDialogs {
    Answer askCopy(Ui& ui, const std::string& text, bool& addCopyItem) override {
        addCopyItem = checkBox;
        return TargetDialogs::askCopy(ui, text, addCopyItem);
    }
    std::string chooseSavePath(const std::string& title, const std::string& startPath,
                               bool) override {
        offeredTitle = title;
        offeredPath = startPath;
        return savePath.empty() ? startPath : savePath;
    }
    bool checkBox = false;
    std::string savePath, offeredTitle, offeredPath;
};

class TargetsTest : public EditingTest {
protected:
    // Opens the tree and selects `target` (created) as the target folder.
    void openWithTarget(const std::vector<std::string>& lines, const std::string& target,
                        Ui* answers = nullptr) {
        EditingTest::open(lines, answers);
        targets().setDialogs(&dialogs);
        targets().started();
        std::filesystem::create_directories(toOsPath(target));
        int index = -1;
        targets().list().addTargetFolder(target, index);
        targets().select(index);
        ops().setMountPoints({"/"});
    }
    // Ends the window and removes its store, so that the next openWithTarget starts afresh.
    void closeStore() {
        TearDown();
        std::filesystem::remove(storePath);
    }
    TargetCommands& targets() { return core().subsystems().targets(); }
    FileOperations& ops() { return targets().fileOps(); }
    // A file in the temp folder, its path as an item holds it.
    std::string file(const std::string& name, const std::string& bytes = "x") {
        const std::string path = files.file(name);
        writeFile(path, bytes);
        return path;
    }
    std::string deletedFolder() { return home.file("Documents/quIb - db-files/quIb_del"); }
    static bool exists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    }

    TempDir files;
    ScriptedTargetDialogs dialogs;
};

}  // namespace quib::test
