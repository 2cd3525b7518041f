// The trainer command on real stores: lessons from the tree, the review item and the error
// links in one undo step, and the refusals.
#include "tools/vok_train_command.h"

#include <functional>

#include "editing/session_fixture.h"
#include "model/type_ids.h"
#include "tools/review_item.h"

namespace quib::test {
namespace {

// Tabs give the nesting. "\xB0" before the dot marks a link, as childTexts shows when it reads
// links back. "words" has three pairs, because "no definition" has no " == ". "one pair" has a
// single pair, and "empty" has no children. The bare "\t\t" line puts an item between "words" and
// "shapes", which the placement test depends on.
const std::vector<std::string> kStore = {
    "Root",
    "\t. .25.0301 English 5",
    "\t\t. words",
    "\t\t\t. red == rot",
    "\t\t\t. blue == blau",
    "\t\t\t. green == gr\xFCn",
    "\t\t\t. no definition",
    "\t\t",
    "\t\t. shapes",
    "\t\t\t. round == rund",
    "\t\t\t. square == eckig",
    "\t\t. review list",
    "\t\t\xB0. words",
    "\t\t. one pair",
    "\t\t\t. cat == Katze",
    "\t\t. empty",
};

// The window as a script: drives the trainer, then closes with "save links" or not.
struct ScriptedWindow : VokTrainWindow {
    // Runs while the window counts as shown; its result is what showModal returns, and true means
    // the window was closed with "save links".
    std::function<bool(VokTrainer&)> script;
    // Lets the refusal cases tell whether the window was reached at all.
    int shown = 0;
    bool showModal(VokTrainer& trainer) override {
        ++shown;
        return script(trainer);
    }
};

// Answers every question, wrongly while `wrong` lasts, and finishes the pass.
void answerPass(VokTrainer& trainer, int wrong) {
    // Each question is answered wrongly while `wrong` is above zero, then rightly. The loop keeps
    // the last choice whose id matches or differs from the current one. With wrong = 2, the first
    // two questions are missed and each is passed with forward; the rest are answered rightly.
    while (trainer.state() != PassState::Finished) {
        const auto& choices = trainer.view().choices;
        int pick = -1;
        for (size_t i = 0; i < choices.size(); ++i)
            if ((choices[i].id == trainer.currentId()) == (wrong == 0)) pick = static_cast<int>(i);
        trainer.choiceClick(pick);
        // `wrong` is only counted down once a miss has really been registered.
        if (trainer.state() == PassState::Wrong) {
            --wrong;
            trainer.forwardClick();
        }
    }
}

class VokTrainCommandTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open(kStore);
        // A fixed clock makes the review item's stamp repeatable: year 2026 gives the "26" prefix,
        // month 12 and day 11 give "1211", and the time gives "1430_05".
        clock().set({2026, 12, 11, 14, 30, 5});
        command = std::make_unique<VokTrainCommand>(session().editingParts(), editor(),
                                                    session().paster());
        // A fixed seed makes the order of questions and choices the same on every run.
        command->trainer().seed(3);
    }
    bool train(const std::string& lesson) {
        select(node(lesson));
        return command->m05_voktrainClick(window);
    }
    std::string childTexts(const std::string& text) {
        std::string out;
        TreeNode* parent = node(text);
        // Children are loaded first, since the loader may not have read them yet.
        session().loader().node_loadChildren(parent);
        for (int i = 0; i < parent->childCount(); ++i)
            out += (parent->child(i)->isLink() ? "\xB0" : "") + parent->child(i)->text() + "|";
        return out;
    }

    ScriptedWindow window;
    std::unique_ptr<VokTrainCommand> command;
};

TEST_F(VokTrainCommandTest, two_errors_make_one_review_item_and_a_link_under_each_wrong_item) {
    const std::string before = dump();
    std::vector<int> wrongIxs;
    window.script = [&](VokTrainer& trainer) {
        EXPECT_EQ(trainer.view().lesson, "words");
        EXPECT_EQ(trainer.lesson().size(), 3);
        // After "- none -" and the automatic entry, the lesson's siblings are offered in tree
        // order; the blank item and the link item are not among them.
        EXPECT_EQ(trainer.view().linkTargets,
                  (std::vector<std::string>{"- none -", "- automatisch erzeugen -", "words",
                                            "shapes", "review list", "one pair", "empty"}));
        answerPass(trainer, 2);
        // Index 1 is the automatic entry, so a new review item is created.
        trainer.linkChange(1);
        EXPECT_TRUE(trainer.view().saveEnabled);
        wrongIxs = trainer.errorItemIxes();
        return true;
    };
    ASSERT_TRUE(train("words"));
    ASSERT_EQ(wrongIxs.size(), 2u);
    // The parent's leading ".25.0301" stamp is replaced by the clock's date.
    TreeNode* made =
        node(".26.1211 English 5  -  review: __ - T= _  R= _  W= _   // 26_1211_1430_05");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), txCrossRedDiagonal);
    // The review item is inserted directly above the lesson it reviews.
    EXPECT_EQ(made->nextSibling(), node("words"));
    for (int ix : wrongIxs) {
        TreeNode* item = session().registry().find(ix);
        ASSERT_NE(item, nullptr);
        session().loader().node_loadChildren(item);
        // Each missed item gets exactly one child, a link to the new review item with its type.
        ASSERT_EQ(item->childCount(), 1);
        EXPECT_TRUE(item->child(0)->isLink());
        EXPECT_EQ(item->child(0)->text(), made->text());
        EXPECT_EQ(item->child(0)->type(), txCrossRedDiagonal);
    }
    // One undo takes the review item and every link back (it asks as undoing new items does).
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Undo));
    EXPECT_EQ(dump(), before);
}

TEST_F(VokTrainCommandTest, the_review_item_goes_above_a_blank_line_before_the_lesson) {
    window.script = [](VokTrainer& trainer) {
        answerPass(trainer, 1);
        trainer.linkChange(1);
        return true;
    };
    ASSERT_TRUE(train("shapes"));
    // The review item lands after "words" and above the blank item, not directly above "shapes".
    EXPECT_EQ(childTexts(".25.0301 English 5"),
              "words|.26.1211 English 5  -  review: __ - T= _  R= _  W= _   // "
              "26_1211_1430_05| |shapes|review list|\xB0words|one pair|empty|");
}

TEST_F(VokTrainCommandTest, an_existing_sibling_as_target_gets_the_links) {
    window.script = [](VokTrainer& trainer) {
        answerPass(trainer, 1);
        // Index 4 counts "- none -", the automatic entry, "words", "shapes", then "review list".
        trainer.linkChange(4);  // "review list"
        return true;
    };
    ASSERT_TRUE(train("words"));
    int links = 0;
    for (const char* text : {"red == rot", "blue == blau", "green == gr\xFCn"})
        links += childTexts(text) == "\xB0review list|";
    EXPECT_EQ(links, 1);
}

TEST_F(VokTrainCommandTest, a_deleted_target_is_unknown_and_nothing_is_made) {
    const std::string before = dump();
    window.script = [this](VokTrainer& trainer) {
        answerPass(trainer, 2);
        // Index 6 is "empty". Deleting it before the window closes leaves the chosen target
        // pointing at no item.
        trainer.linkChange(6);  // "empty", deleted while the window is open
        select(node("empty"));
        ui.answerNext(Answer::Ok);
        EXPECT_TRUE(editor().run(EditCommand::Delete));
        return true;
    };
    EXPECT_FALSE(train("words"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"vt: ix unknown"});
    // "empty" is the last line of the dump, so cutting there leaves the deletion as the only
    // change to the store.
    const std::string expected = before.substr(0, before.find("    5 empty\n"));
    EXPECT_EQ(dump(), expected);
}

TEST_F(VokTrainCommandTest, refusals_say_why_and_leave_the_store_alone) {
    struct Case {
        std::string lesson;
        std::vector<std::string> messages;
        int shown;
    };
    window.script = [](VokTrainer&) { return true; };
    const std::string before = dump();
    // Neither "empty" nor "one pair" reaches the window, and each is refused with its messages.
    // "shapes" opens the window once but stores nothing.
    for (const Case& c : {Case{"empty", {"vokTrain: - no childs existing"}, 0},
                          Case{"one pair",
                               {"vokTrain: - Only one item found, break",
                                "vokTrain: - No valid definition items exists"},
                               0},
                          // Closed with "save links" but "- none -" chosen: nothing happens.
                          Case{"shapes", {}, 1}}) {
        ui.clear();
        window.shown = 0;
        EXPECT_FALSE(train(c.lesson));
        EXPECT_EQ(ui.messages(), c.messages) << c.lesson;
        EXPECT_EQ(window.shown, c.shown) << c.lesson;
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(VokTrainCommandTest, a_lesson_without_a_parent_offers_no_review_item) {
    // "words" is now a top-level item, so it has no siblings to offer as targets and no parent to
    // make a review item under.
    open({"words", "\t. red == rot", "\t. blue == blau"});
    // The command is rebuilt so it uses the parts of the newly opened session.
    command =
        std::make_unique<VokTrainCommand>(session().editingParts(), editor(), session().paster());
    window.script = [](VokTrainer& trainer) {
        EXPECT_EQ(trainer.view().linkTargets, std::vector<std::string>{"- none -"});
        // Closing without "save links" makes the command return false.
        return false;
    };
    EXPECT_FALSE(train("words"));
    EXPECT_EQ(window.shown, 1);
}

struct ReviewCase {
    std::string parent, review;
};

class ReviewText : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewText, dates_and_shortens_the_parents_text) {
    const std::string tail = "  -  review: __ - T= _  R= _  W= _   // 26_1211_1430_05";
    // The stamp replaces a leading date of either shape and is otherwise set in front with " - ".
    // "lang::" is cut to "lang:", and long titles end at a blank before the trailing words or a "-
    // x" part. A title with no blank is kept whole.
    EXPECT_EQ(reviewItemText(GetParam().parent, {2026, 12, 11, 14, 30, 5}),
              GetParam().review + tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewText,
    testing::Values(ReviewCase{"English", ".26.1211 - English"},
                    ReviewCase{".25.0301 English 5", ".26.1211 English 5"},
                    ReviewCase{".2025.03 English", ".26.1211 English"},
                    ReviewCase{"lang:: English", ".26.1211 - lang: English"},
                    ReviewCase{"a very long title of words and more words here",
                               ".26.1211 - a very long title of words and more words"},
                    ReviewCase{"lesson title of many words - x",
                               ".26.1211 - lesson title of many words"},
                    ReviewCase{"averyveryverylongtitlewithoutanyblankatall",
                               ".26.1211 - averyveryverylongtitlewithoutanyblankatall"}));

}  // namespace
}  // namespace quib::test
