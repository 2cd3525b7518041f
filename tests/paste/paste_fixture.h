#pragma once
// The editing fixture with a Paster on its main window core: a clipboard in memory, settings
// whose download directory is a temp folder, and a folder of real files to paste.
#include <memory>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/paste/paste_in_proc.h"
#include "platform/headless_platform.h"
#include "settings/settings.h"
#include "tree/links.h"

namespace quib::test {

class PasteTest : public EditingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the store from `lines` (as EditingTest::open) and makes the Paster.
    void openTree(const std::vector<std::string>& lines);
    Paster& paster() { return *m_paster; }

    // The text as the clipboard paste would bring it, before / inside `target`.
    bool pasteText(const std::string& text, TreeNode* target, bool inside = false);
    bool pasteFiles(const std::vector<std::string>& paths, TreeNode* target, bool inside = false);
    // The texts of the children of `node` (loading them), in order.
    std::vector<std::string> childTexts(TreeNode* node);
    std::vector<int> childTypes(TreeNode* node);

    MemoryClipboard clipboard;
    Settings settings;
    EditingHooks hooks;
    LinkHooks links;
    TempDir files;     // real files to paste
    TempDir download;  // the download directory

private:
    std::unique_ptr<Paster> m_paster;
};

}  // namespace quib::test
