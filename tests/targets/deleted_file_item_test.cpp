// Deleting a file item with its file: the file goes aside into the deleted-files folder and
// comes back with the undo.
#include "editing/editing_fixture.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// The deleted-files folder of the target folders keeps the file for the undo.
class DeleteFileItem : public EditingTest {};

TEST_F(DeleteFileItem, yes_to_deleting_the_file_moves_it_aside_and_undo_brings_both_back) {
    const std::string file = data.file("report.txt");
    writeFile(file, "keep me");
    open({"Root", "\t# " + file, "\t. after"});
    ui.answerNext(Answer::Ok);   // "Delete the item"
    ui.answerNext(Answer::Yes);  // "Also delete the file?"
    ASSERT_TRUE(editor().node_delete(root()->child(0)));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(fileExists(file));  // kept in the deleted-files folder for undo
    EXPECT_EQ(root()->childCount(), 1);
    editor().undo();
    EXPECT_EQ(root()->child(0)->text(), file);
    EXPECT_EQ(readFile(file), "keep me");
}

}  // namespace
}  // namespace quib::test
