#include "paste/paste_fixture.h"

#include "tree/tree_loader.h"

namespace quib::test {

void PasteTest::SetUp() {
    SessionTest::SetUp();
    settings.down = download.path();
}

void PasteTest::openTree(const std::vector<std::string>& lines) {
    open(lines);
    session().paster().setFileRecognizer(nullptr);
}

bool PasteTest::pasteText(const std::string& text, TreeNode* target, bool inside) {
    PasteList list;
    // Splits on '\n' only, so a '\r' stays in its entry and a trailing newline gives a last empty
    // entry: "a1\na2\n" yields "a1", "a2" and "". For the final piece, substr with npos takes the
    // rest of the text.
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        list.entries.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // These are the same flag values that pasteFiles passes. The difference is that the list's
    // second member is left at its default here, while pasteFiles sets it to true.
    return paster().wi_pasteInProc(list, target, inside, true, false);
}

bool PasteTest::pasteFiles(const std::vector<std::string>& paths, TreeNode* target, bool inside) {
    return paster().wi_pasteInProc(PasteList{paths, true}, target, inside, true, false);
}

std::vector<std::string> PasteTest::childTexts(TreeNode* node) {
    // Children are loaded first, because childCount and child only see what has already been
    // loaded.
    loadAll(node);
    std::vector<std::string> texts;
    for (int i = 0; i < node->childCount(); ++i) texts.push_back(node->child(i)->text());
    return texts;
}

std::vector<int> PasteTest::childTypes(TreeNode* node) {
    loadAll(node);
    std::vector<int> types;
    for (int i = 0; i < node->childCount(); ++i) types.push_back(node->child(i)->type());
    return types;
}

}  // namespace quib::test
