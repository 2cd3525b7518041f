#pragma once
// A window core without a window whose items point at files in a temp folder, for the
// execution tests: the executor, its panel and what reached the desktop.
#include <string>
#include <vector>

#include "app/exec_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "editing/editing_fixture.h"
#include "files/file_search.h"

namespace quib::test {

// The file search dialog as a user works it: the search runs on the roots offered, the first
// hit is taken with the chosen action; the save dialog returns a set path.
struct ScriptedDialogs : ExecDialogs {
    FoundFile findFile(const std::string& name, const std::vector<std::string>& roots) override {
        searchedName = name;
        offeredRoots = roots;
        const FileSearchResult result = searchFiles(name, roots, nullptr);
        if (result.hits.empty() || action == FoundFile::Action::None) return {};
        return {action, result.hits.front()};
    }
    std::string chooseSavePath(const std::string& path) override {
        savePathOffered = path;
        return savePath;
    }
    FoundFile::Action action = FoundFile::Action::None;
    std::string searchedName, savePathOffered, savePath;
    std::vector<std::string> offeredRoots;
};

class ExecutionTest : public EditingTest {
protected:
    void open(const std::vector<std::string>& lines) {
        EditingTest::open(lines);
        exec().executor().setDialogs(&dialogs);
        // Web addresses go out as typed unless a test switches TLS on.
        core().subsystems().net().options().tlsFirst = false;
    }
    ExecCommands& exec() { return core().subsystems().exec(); }
    ItemExecutor& executor() { return exec().executor(); }
    TextPanel& panel() { return executor().textPanel(); }
    MemoryTextPanel& shown() { return static_cast<MemoryTextPanel&>(panel().view()); }
    bool execute(const std::string& text, bool alternate = false) {
        return executor().ex_execute(node(text), alternate, true);
    }
    // A file in the temp folder, its path as an item holds it.
    std::string file(const std::string& name, const std::string& bytes = "x") {
        const std::string path = files.file(name);
        writeFile(path, bytes);
        return path;
    }

    TempDir files;
    ScriptedDialogs dialogs;
};

}  // namespace quib::test
