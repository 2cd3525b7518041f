#pragma once
// A main window core without a window on a store the test writes, for the editing tests:
// build the tree from indented lines, drive the editor the way the window does, and read the
// tree and the store back as comparable text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/txp1.h"
#include "platform/headless_platform.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {

// Status panel 3 and the save button as the window would show them.
struct StatusView : MainWindowView {
    void showStatus(const std::string& text) override { status = text; }
    void saveButtonEnabled(bool enabled) override { saveEnabled = enabled; }
    std::string status;
    bool saveEnabled = false;
};

// What the store file holds, independent of string numbers: every row with the text of its
// string, the strings in order, every child list.
struct StoreImage {
    struct Row {
        int px = 0;
        int tx = 0;
        std::string text;
        bool operator==(const Row&) const = default;
    };
    std::map<int, Row> rows;
    std::vector<std::string> strings;
    std::map<int, std::vector<int32_t>> children;
    bool operator==(const StoreImage&) const = default;
};
std::ostream& operator<<(std::ostream& out, const StoreImage& image);

class EditingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a store from lines (one tab per level, then the typed text: type chars and text,
    // "°" in front for a link; an empty text is a blank line), opens it and loads every level.
    // The root is the first line. `answers` takes the questions instead of `ui`.
    void open(const std::vector<std::string>& lines, Ui* answers = nullptr);

    Txp1& core() { return m_window->txp1; }
    ItemEditor& editor() { return core().session().editor(); }
    TEditRecorder& recorder() { return core().session().recorder(); }
    Store& store() { return core().session().store(); }
    SettableClock& clock() { return m_window->clock; }
    RecordingShell& shell() { return m_window->shell; }
    const std::string& status() const { return m_window->view.status; }
    bool saveEnabled() const { return m_window->view.saveEnabled; }

    // The first node showing `text` (depth first, every level loaded); fails the test when
    // there is none.
    TreeNode* node(const std::string& text);
    TreeNode* root() { return core().session().tree().top(0); }
    void select(TreeNode* node) { core().session().nodeSelected(node); }
    // Every level loaded, then the dump of the whole tree.
    std::string dump();
    void loadAll(TreeNode* node);
    // Starts the edit of `node` and ends it with `typed`, as F2, typing and Enter do.
    void edit(TreeNode* node, const std::string& typed);
    StoreImage image();
    // SQL on the store file through a connection of its own (a trigger to make a step fail).
    void execRaw(const std::string& sql);

    test::TempDir data, home;
    LocalInstances instances;
    test::TestUi ui;
    std::string storePath;

private:
    struct Window {
        Window(Ui& ui, LocalInstances& instances, const std::string& home);
        RecordingShell shell;
        SettableClock clock;
        StatusView view;
        Txp1 txp1;
    };
    std::unique_ptr<Window> m_window;
};

}  // namespace quib::test
