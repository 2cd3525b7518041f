// The trainer's pass driven as the window drives it, with a seeded random source.
#include "tools/vok_trainer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/headless_platform.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// Pair i is the line "qi == ai" with item ix 100 + i. The ids seen while asking are pair
// positions, and the ixes come back only in the error list.
std::vector<LessonLine> pairs(int n) {
    std::vector<LessonLine> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back({"q" + std::to_string(i) + " == a" + std::to_string(i), 100 + i});
    return lines;
}

class TrainerTest : public testing::Test {
protected:
    void load(int n, uint32_t seed = 7) {
        // Seeding before loading fixes the first shuffle.
        trainer.seed(seed);
        ASSERT_TRUE(trainer.loadLesson("lesson", pairs(n)));
    }
    const TrainerView& v() const { return trainer.view(); }
    int choiceOf(int id) const {
        for (size_t i = 0; i < v().choices.size(); ++i)
            if (v().choices[i].id == id) return static_cast<int>(i);
        // -1 means the id is not among the current choices.
        return -1;
    }
    int wrongChoice() const {
        for (size_t i = 0; i < v().choices.size(); ++i)
            if (v().choices[i].id != trainer.currentId()) return static_cast<int>(i);
        // -1 when the only choice is the right one.
        return -1;
    }
    void answerRight() { trainer.choiceClick(choiceOf(trainer.currentId())); }

    TestUi ui;
    SettableClock clock;
    // Declared after ui and clock, so both are constructed before the trainer that is given them.
    VokTrainer trainer{ui, clock};
};

TEST_F(TrainerTest, every_question_offers_up_to_eight_answers_with_the_right_one) {
    struct Case {
        int pairs;
        size_t choices;
    };
    // Twelve pairs are capped at eight choices; fewer pairs offer as many choices as there are
    // pairs.
    for (Case c : {Case{2, 2}, Case{3, 3}, Case{8, 8}, Case{12, 8}}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            load(c.pairs, seed);
            while (trainer.state() != PassState::Finished) {
                ASSERT_EQ(v().choices.size(), c.choices) << c.pairs;
                std::set<int> ids;
                for (const auto& choice : v().choices) ids.insert(choice.id);
                // Compares distinct ids with the count, so no answer appears twice.
                EXPECT_EQ(ids.size(), c.choices) << "no answer twice";
                ASSERT_GE(choiceOf(trainer.currentId()), 0);
                answerRight();
            }
            // The counter reads errors, then ready/total.
            EXPECT_EQ(v().counter,
                      "0  -  " + std::to_string(c.pairs) + "/" + std::to_string(c.pairs));
        }
    }
}

TEST_F(TrainerTest, shuffles_are_uniform_even_with_two_pairs) {
    // Counts of which pair comes first and where the right answer stands, over many passes.
    std::map<int, int> firstQuestion, rightPlace;
    // Loaded once; each resetClick below reshuffles from the same random source.
    load(2, 1);
    for (int pass = 0; pass < 2000; ++pass) {
        trainer.resetClick();
        ++firstQuestion[trainer.currentId()];
        ++rightPlace[choiceOf(trainer.currentId())];
    }
    for (auto* counts : {&firstQuestion, &rightPlace}) {
        ASSERT_EQ(counts->size(), 2u);
        // With two outcomes over 2000 passes, each should come close to 1000; 150 leaves room for
        // chance.
        for (auto [value, count] : *counts) EXPECT_NEAR(count, 1000, 150) << value;
    }
}

TEST_F(TrainerTest, a_wrong_click_shows_the_answer_and_the_question_does_not_return) {
    load(3);
    const int asked = trainer.currentId();
    trainer.choiceClick(wrongChoice());
    EXPECT_EQ(trainer.state(), PassState::Wrong);
    EXPECT_EQ(v().answerShown, "==   a" + std::to_string(asked));
    EXPECT_EQ(v().stateColour, kWrongRed);
    // One error and no question ready yet.
    EXPECT_EQ(v().counter, "1  -  0/3");
    EXPECT_EQ(v().counterColour, kWrongRed);
    EXPECT_FALSE(v().reverseEnabled);
    // A second click on the same question is ignored, so the error count stays 1.
    trainer.choiceClick(choiceOf(asked));  // no second answer to the same question
    EXPECT_EQ(trainer.errorCount(), 1);
    trainer.forwardClick();
    EXPECT_EQ(trainer.state(), PassState::Asking);
    EXPECT_EQ(v().answerShown, "");
    std::vector<int> later;
    while (trainer.state() != PassState::Finished) {
        later.push_back(trainer.currentId());
        answerRight();
    }
    EXPECT_EQ(std::count(later.begin(), later.end(), asked), 0);
    EXPECT_EQ(v().question, "R E A D Y   -   1  E r r o r ");
    // When the pass is finished, the choices list the missed pairs by full line text and item ix.
    ASSERT_EQ(v().choices.size(), 1u);
    EXPECT_EQ(v().choices[0].text, "q" + std::to_string(asked) + " == a" + std::to_string(asked));
    EXPECT_EQ(v().choices[0].id, 100 + asked);
    EXPECT_EQ(trainer.errorItemIxes(), std::vector<int>{100 + asked});
    EXPECT_EQ(v().focus, TrainerFocus::Reset);
    EXPECT_FALSE(v().saveEnabled) << "no link target chosen";
}

TEST_F(TrainerTest, a_skip_comes_back_and_the_counter_shows_the_moves) {
    load(3);
    const int skipped = trainer.currentId();
    trainer.forwardClick();
    EXPECT_NE(trainer.currentId(), skipped);
    // A skip adds a move, shown in parentheses.
    EXPECT_EQ(v().counter, "0  -  0/3 (1)");
    answerRight();
    // Answering counts as a move too, so the count reaches 2.
    EXPECT_EQ(v().counter, "0  -  1/3 (2)");
    answerRight();
    // With the other two answered, the skipped question comes back.
    EXPECT_EQ(trainer.currentId(), skipped);
    // The last open question cannot be skipped.
    trainer.forwardClick();
    EXPECT_EQ(trainer.currentId(), skipped);
    EXPECT_EQ(trainer.state(), PassState::Asking);
    answerRight();
    EXPECT_EQ(trainer.state(), PassState::Finished);
    // Once the pass is finished, the counter drops the move count.
    EXPECT_EQ(v().counter, "0  -  3/3");
    EXPECT_EQ(v().stateColour, kRightGreen);
    EXPECT_FALSE(v().choicesVisible);
}

TEST_F(TrainerTest, the_reset_starts_a_clean_pass_and_frees_the_check_boxes) {
    load(4);
    trainer.choiceClick(wrongChoice());
    trainer.forwardClick();
    trainer.forwardClick();
    trainer.resetClick();
    EXPECT_EQ(trainer.errorCount(), 0);
    EXPECT_EQ(trainer.moveCount(), 0);
    EXPECT_TRUE(trainer.errorItemIxes().empty());
    EXPECT_EQ(v().counter, "0  -  0/4");
    EXPECT_EQ(v().counterColour, kQuestionBlue);
    EXPECT_TRUE(v().reverseEnabled);
    EXPECT_FALSE(v().writeEnabled) << "only in reverse direction";
    EXPECT_EQ(trainer.state(), PassState::Asking);
}

TEST_F(TrainerTest, write_test_only_in_reverse_and_letter_case_counts) {
    load(3);
    // Ignored while reverse is off, so the choices stay visible.
    trainer.writeClick(true);
    EXPECT_TRUE(v().choicesVisible) << "write mode needs reverse";
    trainer.reverseClick(true);
    EXPECT_TRUE(v().writeEnabled);
    EXPECT_TRUE(v().entryVisible);
    EXPECT_FALSE(v().choicesVisible);
    EXPECT_TRUE(v().enterVisible);
    EXPECT_FALSE(v().forwardVisible);
    EXPECT_EQ(v().focus, TrainerFocus::Entry);
    const int asked = trainer.currentId();
    // In reverse the answer side is asked, and the entry must hold the "q" side.
    EXPECT_EQ(v().question, "a" + std::to_string(asked));
    trainer.setEntry("");
    trainer.enterClick();
    // An empty entry only gives a sound.
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    // Capital "Q" counts as wrong, because letter case is compared.
    trainer.setEntry("Q" + std::to_string(asked));
    trainer.enterClick();
    EXPECT_EQ(trainer.state(), PassState::Wrong);
    EXPECT_TRUE(v().entryReadOnly);
    EXPECT_TRUE(v().forwardVisible);
    EXPECT_FALSE(v().writeEnabled);
    trainer.forwardClick();
    trainer.setEntry("q" + std::to_string(trainer.currentId()));
    trainer.enterClick();
    // The missed question, passed with forward, counts as ready along with the one answered
    // rightly.
    EXPECT_EQ(trainer.readyCount(), 2);
    EXPECT_EQ(v().entry, "");
    trainer.setEntry("q" + std::to_string(trainer.currentId()));
    trainer.enterClick();
    EXPECT_EQ(trainer.state(), PassState::Finished);
    EXPECT_EQ(trainer.errorCount(), 1);
}

TEST_F(TrainerTest, the_hint_selects_the_answer_for_a_second_and_ok_counts_it) {
    load(5);
    // The hint selects the right answer and turns forward into "OK" until it ends.
    trainer.f1Key();
    EXPECT_EQ(v().selectedChoice, choiceOf(trainer.currentId()));
    EXPECT_EQ(v().forwardCaption, "OK");
    EXPECT_FALSE(v().f1Enabled);
    // Advancing the clock by 1000 ends the hint, as a second passing would.
    clock.advance(1000);
    EXPECT_EQ(v().selectedChoice, -1);
    EXPECT_EQ(v().forwardCaption, ">");
    EXPECT_TRUE(v().f1Enabled);
    trainer.f1Click();
    // Forward pressed while a hint runs counts as a right answer, not an error.
    trainer.forwardClick();
    EXPECT_EQ(trainer.readyCount(), 1);
    EXPECT_EQ(trainer.errorCount(), 0);
    EXPECT_FALSE(trainer.hintRunning());
}

TEST_F(TrainerTest, choices_stay_silver_until_the_mouse_moves_off) {
    std::pair<int, int> cursor{100, 100};
    // The cursor source is in place before loading, so the trainer can read where the mouse
    // starts.
    trainer.setCursorSource([&] { return cursor; });
    load(3);
    EXPECT_EQ(v().choiceColour, kHiddenSilver);
    // Moves of 2 and 3 keep the choices hidden; the move of 4 below reveals them.
    trainer.choicesMouseMove(102, 97);
    EXPECT_EQ(v().choiceColour, kHiddenSilver);
    trainer.choicesMouseMove(104, 100);
    EXPECT_EQ(v().choiceColour, kQuestionBlue);
    trainer.windowMouseMove();
    EXPECT_EQ(v().choiceColour, kHiddenSilver);
}

TEST_F(TrainerTest, a_link_target_colours_the_question_and_frees_save_links_after_errors) {
    load(2);
    // true adds the automatic entry after "- none -"; false, below, leaves it out.
    trainer.setLinkTargets({{"sibling", 55}}, true);
    EXPECT_EQ(v().linkTargets,
              (std::vector<std::string>{"- none -", "- automatisch erzeugen -", "sibling"}));
    trainer.linkChange(2);
    // Choosing a real target colours the question.
    EXPECT_EQ(v().stateColour, kLinkColour);
    EXPECT_EQ(trainer.linkTargetIx(), 55);
    trainer.choiceClick(wrongChoice());
    trainer.forwardClick();
    answerRight();
    ASSERT_EQ(trainer.state(), PassState::Finished);
    EXPECT_TRUE(v().saveEnabled);
    trainer.linkChange(0);
    EXPECT_FALSE(v().saveEnabled);
    trainer.linkChange(1);
    // The automatic entry has no existing item, so its ix is -1.
    EXPECT_EQ(trainer.linkTargetIx(), -1);
    trainer.setLinkTargets({{"sibling", 55}}, false);
    EXPECT_EQ(v().linkTargets, (std::vector<std::string>{"- none -", "sibling"}));
}

TEST_F(TrainerTest, closing_asks_only_when_errors_would_be_lost_and_esc_always_asks) {
    load(3);
    // No errors yet, so closing does not ask.
    EXPECT_TRUE(trainer.cancelClick());
    trainer.choiceClick(wrongChoice());
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(trainer.cancelClick());
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(trainer.cancelClick());
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(trainer.escapeKey());
    // Split so the hex escape does not take the following "e" as one of its digits.
    const std::string question =
        "vokTrain schlie\xDF"
        "en?";
    // Three questions were asked, two by cancelClick and one by the Escape key, all with the same
    // text.
    EXPECT_EQ(ui.questions(), std::vector<std::string>(3, question));
}

}  // namespace
}  // namespace quib::test
