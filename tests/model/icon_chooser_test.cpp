/*
 * Checks the icon chooser that changes an item's type. apply takes an item, a target type id, a
 * context of callbacks and a ui. It returns whether to retype, on which item and with what new
 * text, and reports refusals as a warning sound, sometimes followed by an error message. Other
 * tests cover repeating the last choice, the copy, find and info texts of a type, and the
 * chooser's list of entries and the type ids it offers.
 */
#include "model/icon_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using Event = HeadlessUi::Event;

// A string holding only the link mark, expected in front of a retyped link's text.
const std::string kLink(1, txLinkMark);
// Sound events carry the sound's number as text, so the warning is compared as that number.
const std::string kWarning = std::to_string(static_cast<int>(Sound::Warning));

class IconApply : public ::testing::Test {
protected:
    // Questions are off unless a test turns them on. The file check logs every text it is given
    // and accepts only those starting with "/". The origin lookup returns whatever the test put in
    // origin.
    IconApply() {
        ctx.askChangeIcon = false;
        ctx.fileCheck = [this](const std::string& text) {
            checkedFiles.push_back(text);
            return text.rfind("/", 0) == 0;
        };
        ctx.findOrigin = [this](const ChooserItem&) { return origin; };
    }

    // The ui's events as "kind:text" lines, for one comparison.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const Event& e : ui.events()) {
            const char* kind = e.kind == Event::Message    ? "message"
                               : e.kind == Event::Question ? "question"
                                                           : "sound";
            out.push_back(std::string(kind) + ":" + e.text +
                          (e.caption.empty() ? "" : " [" + e.caption + "]"));
        }
        return out;
    }

    TxCharList types;
    IconChooser chooser{types};
    test::TestUi ui;
    IconApplyContext ctx;
    // Empty by default, so a link looks as if it has no origin.
    std::optional<ChooserItem> origin;
    std::vector<std::string> checkedFiles;
};

TEST_F(IconApply, a_blank_line_only_beeps) {
    // A blank line cannot be retyped; the only event is the warning sound, with no message.
    const IconApplyDecision d = chooser.apply({txBlankLine, " ", 0}, txNote, ctx, ui);
    EXPECT_FALSE(d.retype);
    EXPECT_EQ(events(), (std::vector<std::string>{"sound:" + kWarning}));
}

TEST_F(IconApply, a_text_that_reads_as_typed_cannot_become_a_plain_item) {
    // ".5 kg" as a txContend item is refused the change to txFileDir with a sound and a message.
    // The same text without the leading characters, as a note, may change.
    const IconApplyDecision d = chooser.apply({txContend, ".5 kg", 0}, txFileDir, ctx, ui);
    EXPECT_FALSE(d.retype);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"sound:" + kWarning,
                                        "message:remove leading type character(s) first! [Error]"}));
    ui.clear();
    EXPECT_TRUE(chooser.apply({txNote, "5 kg", 0}, txFileDir, ctx, ui).retype);
    EXPECT_TRUE(events().empty());
}

TEST_F(IconApply, a_file_type_needs_the_file_check) {
    // When the check refuses a text, there is no retype and no message. An accepted path gets the
    // file type's characters in front.
    EXPECT_FALSE(chooser.apply({txNote, "not a path", 0}, txFile, ctx, ui).retype);
    EXPECT_TRUE(events().empty());
    const IconApplyDecision d = chooser.apply({txNote, "/home/me/a.txt", 0}, txFile, ctx, ui);
    EXPECT_TRUE(d.retype);
    EXPECT_EQ(d.plan.newFullText, "# /home/me/a.txt");
    EXPECT_EQ(checkedFiles, (std::vector<std::string>{"not a path", "/home/me/a.txt"}));
}

TEST_F(IconApply, money_types_refuse_a_string_with_two_links) {
    // A third field of 2 stops a change to money. A money directory with 3 is refused the change
    // to a note, again with a sound and a message.
    const IconApplyDecision d = chooser.apply({txNote, "12", 2}, txMoney, ctx, ui);
    EXPECT_FALSE(d.retype);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "sound:" + kWarning,
                            "message:Cannot change to MONEY type, target dublicates exist! [Error]"}));
    ui.clear();
    EXPECT_FALSE(chooser.apply({txMoneyDir, "Bank", 3}, txNote, ctx, ui).retype);
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(IconApply, a_money_link_is_retyped_through_its_origin) {
    origin = ChooserItem{txNote, "12", 1};
    // A negative type marks a link. For this money change the origin is retyped instead, so item
    // carries the origin's txNote, the new text gets money's "* ", and values are recounted.
    const IconApplyDecision d = chooser.apply({-txNote, "12", 1}, txMoney, ctx, ui);
    EXPECT_TRUE(d.retype);
    EXPECT_TRUE(d.onOrigin);
    EXPECT_EQ(d.item.tx, txNote);
    EXPECT_EQ(d.plan.newFullText, "* 12");
    EXPECT_TRUE(d.plan.recountValues);
    EXPECT_TRUE(events().empty());
}

TEST_F(IconApply, a_money_link_without_origin_is_refused) {
    // Without an origin, the money link is refused.
    const IconApplyDecision d = chooser.apply({-txMoney, "12", 1}, txNote, ctx, ui);
    EXPECT_FALSE(d.retype);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"sound:" + kWarning, "message:Cannot find a origin! [Error]"}));
}

TEST_F(IconApply, a_plain_link_keeps_its_link_and_skips_the_file_check) {
    // This link is retyped in place, keeps the link mark before its new text, and the file check
    // is not called.
    const IconApplyDecision d = chooser.apply({-txNote, "abc", 1}, txKey, ctx, ui);
    EXPECT_TRUE(d.retype);
    EXPECT_FALSE(d.onOrigin);
    EXPECT_EQ(d.plan.newFullText, kLink + "+ abc");
    EXPECT_TRUE(checkedFiles.empty());
}

TEST_F(IconApply, the_question_comes_last_and_no_declines) {
    // With questions on, the answer decides: No declines and Yes retypes, each after one Change
    // Icon question. A refused item gets its sound and no question.
    ctx.askChangeIcon = true;
    ui.answerNext(Answer::No);
    EXPECT_FALSE(chooser.apply({txNote, "abc", 0}, txKey, ctx, ui).retype);
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(chooser.apply({txNote, "abc", 0}, txKey, ctx, ui).retype);
    EXPECT_EQ(events(), (std::vector<std::string>{"question:Change Icon? [Change Icon]",
                                                  "question:Change Icon? [Change Icon]"}));
    ui.clear();
    // A refusal comes before the question.
    EXPECT_FALSE(chooser.apply({txBlankLine, " ", 0}, txKey, ctx, ui).retype);
    EXPECT_EQ(events(), (std::vector<std::string>{"sound:" + kWarning}));
}

TEST_F(IconApply, an_id_outside_the_table_is_refused) {
    // Ids 0 and 166 are refused, so lastChosen stays at 0.
    EXPECT_FALSE(chooser.apply({txNote, "abc", 0}, 0, ctx, ui).retype);
    EXPECT_FALSE(chooser.apply({txNote, "abc", 0}, 166, ctx, ui).retype);
    EXPECT_EQ(chooser.lastChosen(), 0);
}

TEST_F(IconApply, again_next_item_repeats_the_last_choice) {
    // Before any choice, againNextItem gives 0 with a warning. After a successful apply to txKey
    // it gives txKey, and with false it gives 0 and warns again.
    EXPECT_EQ(chooser.againNextItem(true, ui), 0);
    chooser.apply({txNote, "abc", 0}, txKey, ctx, ui);
    EXPECT_EQ(chooser.againNextItem(true, ui), txKey);
    EXPECT_EQ(chooser.againNextItem(false, ui), 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"sound:" + kWarning, "sound:" + kWarning}));
}

TEST(IconChooserCommands, copy_find_and_info_texts) {
    TxCharList types;
    IconChooser chooser(types);
    // The copy text is the type characters, and the find text is those characters, a blank and the
    // search text. The info search text is a bracketed prefix, with empty brackets for txFileDir.
    EXPECT_EQ(chooser.iconIdText(txMoneyDir), "**");
    EXPECT_EQ(chooser.findIconIdText(txNote, "holiday"), ". holiday");
    EXPECT_EQ(chooser.iconInfoSearchText(txInternet), "[#http://]");
    EXPECT_EQ(chooser.iconInfoSearchText(txFileDir), "[]");
}

TEST(IconChooserEntries, start_with_the_plain_type_and_expand_two_groups) {
    TxCharList types;
    const auto entries = iconChooserEntries(types);
    ASSERT_GE(entries.size(), 4u);
    // The first entry is txFileDir, captioned with four blanks. Every other caption is "=  "
    // followed by the type characters, with heads at level 0 and their members at level 1.
    EXPECT_EQ(entries[0].caption, "    ");
    EXPECT_EQ(entries[0].typeId, txFileDir);
    EXPECT_EQ(entries[1].caption, "=  . ");
    EXPECT_EQ(entries[1].typeId, txNote);
    EXPECT_EQ(entries[1].level, 0);
    EXPECT_TRUE(entries[1].expanded);
    EXPECT_EQ(entries[2].caption, "=  .:");
    EXPECT_EQ(entries[2].typeId, txNoteLine);
    EXPECT_EQ(entries[2].level, 1);
    std::vector<std::string> heads;
    std::vector<bool> expanded;
    for (const auto& e : entries) {
        // Collects each head caption after its three-character "=  " prefix. Only the first two
        // heads, ". " and "? ", are expanded.
        if (e.level == 0 && e.typeId != txFileDir) {
            heads.push_back(e.caption.substr(3));
            expanded.push_back(e.expanded);
        }
    }
    EXPECT_EQ(heads, (std::vector<std::string>{". ", "? ", "* ", ", ", "; ", ": ", "! ", "> ", "< ",
                                               "_ ", "- ", "' ", "+ ", "# ", "~~", "~\xB0", "~+"}));
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), true), 2);
    EXPECT_TRUE(expanded[0] && expanded[1]);
}

TEST(IconChooserEntries, offer_every_typed_id_once_except_the_system_item) {
    TxCharList types;
    std::map<int, int> offered;
    // Counts how often each id is offered and checks each caption against the type's characters.
    for (const auto& e : iconChooserEntries(types)) {
        ++offered[e.typeId];
        // Each caption names the chars that give its type.
        if (e.typeId != txFileDir) {
            EXPECT_EQ(types.tx_tx2TxChars(e.typeId, false, false), e.caption.substr(3));
        }
    }
    // Across the id range, only txFileDir and the ids with type characters other than txQuibIcon
    // appear, each exactly once.
    for (int id = txMinId; id <= txMaxId; ++id) {
        const bool typed = !types.charsOfId(id).empty();
        const bool expected = id == txFileDir || (typed && id != txQuibIcon);
        EXPECT_EQ(offered[id], expected ? 1 : 0) << "id " << id;
    }
    EXPECT_EQ(offered.count(0), 0u);
    // None of these ids appears in the list.
    for (int hidden :
         {txBlankLine, txUnknownAbc, txQuibIcon, txUnknownIntFileDir, txUnknownIntFileLink}) {
        EXPECT_EQ(offered[hidden], 0) << hidden;
    }
}

}  // namespace
}  // namespace quib
