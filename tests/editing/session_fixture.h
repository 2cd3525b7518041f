#pragma once
// A store the test writes from indented lines, opened in a session without a window, for
// the editing tests: build the tree, drive the editor the way the window does, and read the
// tree and the store back as comparable text. TreeTest holds what the session and the
// window-core fixtures share; SessionTest opens the store in a HeadlessSession.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/headless_session.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {

// Status panel 3 and the save button as the window would show them.
struct StatusView : SessionView {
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

// Writes a store from lines (one tab per level, then the typed text: type chars and text,
// "°" in front for a link; an empty text is a blank line). The root is the first line.
void writeStore(const std::string& path, const std::vector<std::string>& lines);

class TreeTest : public testing::Test {
protected:
    void SetUp() override;

    virtual StoreSession& session() = 0;
    ItemEditor& editor() { return session().editor(); }
    TEditRecorder& recorder() { return session().recorder(); }
    Store& store() { return session().store(); }

    // The first node showing `text` (depth first, every level loaded); fails the test when
    // there is none.
    TreeNode* node(const std::string& text);
    TreeNode* root() { return session().tree().top(0); }
    void select(TreeNode* node) { session().nodeSelected(node); }
    // Every level loaded, then the dump of the whole tree.
    std::string dump();
    void loadAll(TreeNode* node);
    // Starts the edit of `node` and ends it with `typed`, as F2, typing and Enter do.
    void edit(TreeNode* node, const std::string& typed);
    StoreImage image();
    // SQL on the store file through a connection of its own (a trigger to make a step fail).
    void execRaw(const std::string& sql);

    test::TempDir data, home;
    test::TestUi ui;
    std::string storePath;
};

class SessionTest : public TreeTest {
protected:
    void TearDown() override;

    // Writes the store from `lines`, opens it and loads every level. `answers` takes the
    // questions instead of `ui`.
    void open(const std::vector<std::string>& lines, Ui* answers = nullptr);
    // Closes the store and opens it again: only the first level is loaded then.
    void reopen();
    // Saves the store (closed and opened again, keeping what is shown).
    bool save() { return store().save(); }

    StoreSession& session() override { return *m_open->session; }
    SettableClock& clock() { return m_open->session.clock; }
    RecordingShell& shell() { return m_open->session.shell; }
    const std::string& status() const { return m_open->view.status; }
    bool saveEnabled() const { return m_open->view.saveEnabled; }
    // The session's settings and clipboard, the test's to set and read.
    Settings settings;
    MemoryClipboard clipboard;

private:
    struct Open {
        Open(Ui& ui, Settings& settings, Clipboard& clipboard, const std::string& home);
        StatusView view;
        HeadlessSession session;
    };
    std::unique_ptr<Open> m_open;
};

}  // namespace quib::test
