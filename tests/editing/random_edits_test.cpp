// Thousands of random edits, moves, deletes and creates, then everything undone and redone:
// the store must come back to its first and to its last state exactly.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "editing/session_fixture.h"
#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib::test {
namespace {

// Agrees to every question, except to join two lots of items, which cannot be undone.
class AgreeingUi : public HeadlessUi {
public:
    // Counts every question in asked. The question about separate item lots is always refused. The
    // Multi-Item question follows allForOne, which change() sets at random before each edit. Any
    // other question is confirmed with Ok when the buttons are OkCancel and with Yes otherwise.
    Answer ask(const std::string&, const std::string& caption, Buttons buttons, Answer) override {
        ++asked;
        if (caption == "Until now separate item lots!") return Answer::No;
        if (caption == "Multi-Item!") return allForOne ? Answer::Yes : Answer::No;
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    int asked = 0;
    bool allForOne = false;
};

// The last, empty entry lets newText write a text with no type chars; the prefix swap in change()
// picks only from the others, so it never drops the prefix.
const char* const kPrefixes[] = {". ", "! ", ", ", "; ", ": ", "? ", "> ", "- ", "' ", ""};

class RandomEdits : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Thousands of commits: on a memory file system they cost no disk syncs.
        std::string fast = "/dev/shm/quib-edit-XXXXXX";
        // mkdtemp replaces the XXXXXX in fast's buffer with the name it creates. When /dev/shm is
        // missing or creation fails, storePath keeps the path TreeTest::SetUp chose. It must be
        // set before open(), which writes the store there.
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(fast.data())) {
            memoryFolder = fast;
            storePath = fast + "/random.quib";
        }
        // Every question the session asks from here on goes to agree instead of the fixture's ui.
        open({"Root", "\t. one", "\t\t. two", "\t\t! three", "\t; four", "\t\t\xB0. two",
              "\t> five"},
             &agree);
    }

    // Uniform in 0..count-1, so count must be at least 1; pick(4) gives 0 to 3.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    // The counter makes each text unique, for example "; w12 text", so later checks can tell items
    // apart.
    std::string newText() {
        return std::string(kPrefixes[pick(std::size(kPrefixes))]) + "w" +
               std::to_string(++counter) + " text";
    }
    // Pre-order walk that keeps only nodes whose data() is above zero, so the root comes before
    // its descendants.
    void collect(TreeNode* node, std::vector<TreeNode*>& out) {
        if (node->data() > 0) out.push_back(node);
        for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), out);
    }
    // Loads every level first, so items in sub-trees that were never expanded can be picked too.
    std::vector<TreeNode*> nodes() {
        loadAll(root());
        std::vector<TreeNode*> all;
        collect(root(), all);
        return all;
    }
    TreeNode* anyItem(bool rootToo) {
        std::vector<TreeNode*> all = nodes();
        // Unless rootToo, index 0 (the first collected node) is skipped. With 5 nodes, 1 + pick(4)
        // gives 1 to 4; with a single node that node is returned anyway.
        return rootToo || all.size() == 1 ? all[pick(all.size())] : all[1 + pick(all.size() - 1)];
    }

    void create() {
        select(anyItem(true));
        // Inside only when the editor offers NewItemInside, and then one time in three.
        bool inside = editor().available(EditCommand::NewItemInside) && pick(3) == 0;
        switch (pick(4)) {
            case 0:
                // The stamped item gets its text only when newStampedItem reports that it started
                // an edit.
                if (editor().newStampedItem(txNote, inside)) editor().endEdit(newText());
                break;
            case 1:
                editor().newBlankLine(inside);
                break;
            // Cases 2 and 3 both land here, so half of all creations use node_new.
            default:
                editor().node_new(newText(), inside, false);
        }
    }
    void change() {
        TreeNode* item = anyItem(false);
        if (item->type() == txBlankLine) return;
        // The type chars of the item's current type and link state, used to keep its type in case
        // 1 and to build the unlinked text in case 2.
        std::string chars = session().types().tx_tx2TxChars(item->type(), item->isLink(), false);
        std::string typed;
        switch (pick(4)) {
            case 0:
                typed = newText();
                break;
            case 1:
                typed = chars + "w" + std::to_string(++counter) + " edit";
                break;
            case 2: {  // link to another item, or break a link
                TreeNode* origin = anyItem(false);
                // A link is broken by retyping it as plain text: the first char of chars is
                // dropped and the item's text is appended. A plain item becomes a link to origin
                // only when origin is neither a link nor a blank line; otherwise typed stays empty
                // and the change is skipped.
                if (item->isLink()) {
                    typed = chars.substr(1) + item->text();
                } else if (!origin->isLink() && origin->type() != txBlankLine) {
                    typed = std::string(1, txLinkMark) +
                            session().types().tx_tx2TxChars(origin->type(), false, false) +
                            origin->text();
                }
                break;
            }
            default:  // the same text under another prefix
                typed = std::string(kPrefixes[pick(std::size(kPrefixes) - 1)]) + item->text();
        }
        if (typed.empty()) return;
        // Redrawn before every edit, so the Multi-Item question is answered Yes about half the
        // time.
        agree.allForOne = pick(2) == 0;
        // endEdit runs only when beginEdit started an edit, which keeps the editor from being left
        // mid-edit.
        if (editor().beginEdit(item)) editor().endEdit(typed);
    }
    void move() {
        select(anyItem(false));
        switch (pick(3)) {
            case 0:
                editor().moveForward();
                break;
            case 1:
                editor().moveBackward();
                break;
            default: {
                TreeNode* target = anyItem(true);
                // When the target is the root, the last argument is forced to true; otherwise
                // pick(2) chooses it at random.
                editor().node_move(session().tree().selected(), target,
                                   target->parent() == nullptr || pick(2));
            }
        }
    }
    void remove() {
        select(anyItem(false));
        editor().run(EditCommand::Delete);
    }

    // The session is closed first, so the store file is no longer open when its memory folder is
    // removed.
    void TearDown() override {
        SessionTest::TearDown();
        if (!memoryFolder.empty()) std::filesystem::remove_all(memoryFolder);
    }

    AgreeingUi agree;
    std::string memoryFolder;
    // The fixed seed gives the same 2000 steps on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random{20261211};
    int counter = 0;
};

TEST_F(RandomEdits, undoing_everything_restores_the_start_and_redoing_restores_the_end) {
    const StoreImage first = image();
    for (int step = 0; step < 2000; ++step) {
        // Out of 20: 5 create, 6 change, 3 move, 2 delete, 2 undo, 1 redo, 1 clone. An undo drawn
        // with nothing to take back falls through to a redo if one is waiting.
        int what = pick(20);
        if (what < 5)
            create();
        else if (what < 11)
            change();
        else if (what < 14)
            move();
        else if (what < 16)
            remove();
        else if (what < 18 && recorder().top() > 0)
            editor().undo();
        else if (what < 19 && recorder().redoCount() > 0)
            editor().redo();
        else if (what == 19) {
            select(anyItem(false));
            session().cloneSelected(pick(2) == 0);
        }
        // Every step must finish with no edit left open, or later steps would start on top of it.
        ASSERT_FALSE(editor().isEditing()) << "step " << step;
    }
    // What the last undos took back belongs to the end state too.
    while (recorder().redoCount() > 0) {
        const int redo = recorder().redoCount();
        editor().redo();
        // The loop ends only because each redo must shrink the redo count; a redo that did not
        // would fail here instead of hanging.
        ASSERT_LT(recorder().redoCount(), redo) << "a redo did not step forward";
    }
    const StoreImage last = image();
    ASSERT_GT(recorder().top(), 300);
    // The run made every kind of record, and left links and lots of equal items.
    int kinds[5] = {};
    // Counts the recorded steps by their kind.
    for (int i = 0; i < recorder().top(); ++i) ++kinds[recorder().at(i)->kind];
    for (int kind : {edMove, edNew, edDel, edChange}) EXPECT_GT(kinds[kind], 100) << kind;
    int links = 0;
    std::map<std::string, int> holders;
    for (const auto& [ix, row] : last.rows) {
        // A negative tx counts as a link. Non-link texts held by more than one row show that items
        // were cloned or shared.
        links += row.tx < 0;
        if (row.tx > 0 && !row.text.empty()) ++holders[row.text];
    }
    EXPECT_GT(links, 2);
    EXPECT_GT(std::count_if(holders.begin(), holders.end(), [](auto& h) { return h.second > 1; }),
              0);

    while (recorder().top() > 0) {
        const int top = recorder().top();
        editor().undo();
        ASSERT_LT(recorder().top(), top) << "an undo did not step back";
    }
    // Undoing every record must give back the store exactly as opened.
    EXPECT_EQ(image(), first);
    while (recorder().redoCount() > 0) {
        const int redo = recorder().redoCount();
        editor().redo();
        ASSERT_LT(recorder().redoCount(), redo) << "a redo did not step forward";
    }
    EXPECT_EQ(image(), last);
}

}  // namespace
}  // namespace quib::test
