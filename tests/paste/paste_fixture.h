#pragma once
// The session fixture with its Paster: the clipboard in memory, settings whose download
// directory is a temp folder, and a folder of real files to paste. Files are pasted as file
// items; the file recognition has tests of its own.
#include <memory>
#include <string>
#include <vector>

#include "editing/paste/paste_in_proc.h"
#include "editing/session_fixture.h"
#include "platform/headless_platform.h"
#include "settings/settings.h"

namespace quib::test {

class PasteTest : public SessionTest {
protected:
    void SetUp() override;

    // Opens the store from `lines` (as SessionTest::open).
    void openTree(const std::vector<std::string>& lines);
    Paster& paster() { return session().paster(); }

    // The text as the clipboard paste would bring it, before / inside `target`.
    bool pasteText(const std::string& text, TreeNode* target, bool inside = false);
    bool pasteFiles(const std::vector<std::string>& paths, TreeNode* target, bool inside = false);
    // The texts of the children of `node` (loading them), in order.
    std::vector<std::string> childTexts(TreeNode* node);
    std::vector<int> childTypes(TreeNode* node);

    TempDir files;     // real files to paste
    TempDir download;  // the download directory
};

}  // namespace quib::test
