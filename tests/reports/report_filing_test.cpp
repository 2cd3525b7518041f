// Filing items into the works and founds reports, and what the reports change for edits,
// deletes and jumps: real stores in a temp folder, the real tree, editor and undo.
#include "reports/report_filing.h"

#include "editing/session_fixture.h"
#include "model/type_ids.h"
#include "tree/links.h"
#include "tree/origins.h"
#include "tree/report_lookup.h"

namespace quib::test {
namespace {

// A works report with date items of several kinds, a founds report, and items to file.
const std::vector<std::string> kStore = {
    "Root",
    "\t. .24.0501 May first",  // the items to file
    "\t. .24.0430 April last",
    "\t. .24.0502 same day",
    "\t. .49.1231 year end",
    "\t. .50.0101 year start",
    "\t. .2024.0503 long year",
    "\t. .23.0101 no date item",
    "\t. .24.0505 founds",
    "\t. undated",
    "\t~~works",
    "\t\t~~.2024.05",
    "\t\t\t. .24.0502 filed earlier",
    "\t\t\t. .24.0430 older",
    "\t\t\t. .24.0401 oldest",
    "\t\t~~.2024",
    "\t\t~~.2049",
    "\t\t~~.1950",
    "\t~\xB0"
    "founds",
    "\t\t~\xB0.2024",
};

class ReportFilingTest : public SessionTest {
protected:
    FilingResult file(const std::string& text, bool works = true) {
        select(node(text));
        return session().reports().report_add(works);
    }
    // The texts of the children of the node showing `text`, in order.
    std::vector<std::string> childTexts(const std::string& text) {
        std::vector<std::string> texts;
        TreeNode* parent = node(text);
        for (int i = 0; i < parent->childCount(); ++i) texts.push_back(parent->child(i)->text());
        return texts;
    }
    int sounds(Sound kind) {
        int count = 0;
        for (const auto& event : ui.events())
            if (event.kind == HeadlessUi::Event::Sound &&
                event.text == std::to_string(static_cast<int>(kind)))
                ++count;
        return count;
    }
};

TEST_F(ReportFilingTest, an_entry_goes_under_its_date_item_newest_first) {
    open(kStore);
    const struct {
        const char* item;
        const char* dateItem;
        std::vector<std::string> children;
    } cases[] = {
        // Before the first entry dated the same day or earlier.
        {".24.0501 May first",
         "~~.2024.05",
         {".24.0502 filed earlier", ".24.0501 May first", ".24.0430 older", ".24.0401 oldest"}},
        // The same day as an entry: before it.
        {".24.0502 same day",
         "~~.2024.05",
         {".24.0502 same day", ".24.0502 filed earlier", ".24.0430 older", ".24.0401 oldest"}},
        // No date item for April: the year's takes it.
        {".24.0430 April last", "~~.2024", {".24.0430 April last"}},
        // The year pivot 50: 49 is of the 2000s, 50 of the 1900s.
        {".49.1231 year end", "~~.2049", {".49.1231 year end"}},
        {".50.0101 year start", "~~.1950", {".50.0101 year start"}},
        // A four-digit year finds the date item of its year and month and sorts by value.
        {".2024.0503 long year",
         "~~.2024.05",
         {".2024.0503 long year", ".24.0502 filed earlier", ".24.0430 older", ".24.0401 oldest"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const StoreImage before = image();
        const FilingResult result = file(c.item);
        ASSERT_TRUE(result.filed) << testing::PrintToString(ui.messages());
        EXPECT_EQ(result.dateItemText, c.dateItem);
        EXPECT_EQ(childTexts(c.dateItem), c.children);
        // The entry is a second item of the same type sharing the item's string.
        const std::optional<ItemRow> entry = store().readItemRow(result.entryIx);
        const std::optional<ItemRow> item = store().readItemRow(node(c.item)->data());
        ASSERT_TRUE(entry && item);
        EXPECT_EQ(entry->sx, item->sx);
        EXPECT_EQ(entry->tx, txNote);
        EXPECT_EQ(ix_ix2reportString(store(), item->ix), c.dateItem);
        EXPECT_EQ(ix_ix2reportIXofTwo(store(), item->ix), entry->ix);
        EXPECT_EQ(sounds(Sound::NewItem), 1);
        // One undo step takes it away again (the undo of a new item asks first).
        ui.answerNext(Answer::Ok);
        editor().undo();
        EXPECT_EQ(image(), before);
        EXPECT_EQ(ix_ix2reportString(store(), item->ix), "");
        ui.clear();
    }
}

TEST_F(ReportFilingTest, the_year_item_takes_an_entry_when_its_month_has_none) {
    open(kStore);
    const FilingResult result = file(".24.0505 founds", false);
    ASSERT_TRUE(result.filed);
    EXPECT_EQ(result.dateItemText, "~\xB0.2024");
    EXPECT_EQ(childTexts("~\xB0.2024"), std::vector<std::string>{".24.0505 founds"});
    // The item keeps its place and stays selected.
    EXPECT_EQ(session().tree().selected(), node(".24.0505 founds"));
    EXPECT_EQ(node(".24.0505 founds")->parent(), root());
}

TEST_F(ReportFilingTest, refusals_say_why_and_change_nothing) {
    open(kStore);
    ASSERT_TRUE(file(".24.0501 May first").filed);
    const struct {
        const char* item;
        bool works;
        const char* message;
    } cases[] = {
        {".24.0501 May first", true, "already reported in:\r\r~~.2024.05"},
        // An item is in one report only, whichever it is asked into.
        {".24.0501 May first", false, "already reported in:\r\r~~.2024.05"},
        {".23.0101 no date item", true,
         "Report-Date-Item not found, please create there at least this: ~~.2023"},
        {"undated", true, "Not filed: the item text does not start with a date such as .24.0501"},
        {"~~.2024", true, "Not filed: a report or a date item cannot go into a report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ui.clear();
        const StoreImage before = image();
        const int undoSteps = recorder().top();
        EXPECT_FALSE(file(c.item, c.works).filed);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(image(), before);
        EXPECT_EQ(recorder().top(), undoSteps);
    }
}

TEST_F(ReportFilingTest, a_money_item_is_filed_as_a_link) {
    open({"Root", "\t** Konto", "\t\t* .24.0501 lunch .e= -12", "\t~~works", "\t\t~~.2024.05"});
    const FilingResult result = file(".24.0501 lunch .e= -12");
    ASSERT_TRUE(result.filed) << testing::PrintToString(ui.messages());
    const std::optional<ItemRow> entry = store().readItemRow(result.entryIx);
    const std::optional<ItemRow> item = store().readItemRow(node(".24.0501 lunch .e= -12")->data());
    ASSERT_TRUE(entry && item);
    EXPECT_EQ(entry->tx, -txMoney);
    EXPECT_EQ(entry->sx, item->sx);
    bool hasLinks = false;
    EXPECT_EQ(ix_ixsx2originCount(store(), item->ix, hasLinks), 1);
    EXPECT_TRUE(hasLinks);
}

TEST_F(ReportFilingTest, a_link_is_filed_through_its_origin) {
    open({"Root", "\t. .24.0501 origin", "\t. holder", "\t\t\xB0. .24.0501 origin", "\t~~works",
          "\t\t~~.2024.05"});
    TreeNode* link = node("holder")->child(0);
    ASSERT_TRUE(link->isLink());
    select(link);
    const FilingResult result = session().reports().report_add(true);
    ASSERT_TRUE(result.filed);
    const std::optional<ItemRow> entry = store().readItemRow(result.entryIx);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->tx, txNote);  // an independent entry, not a link
    EXPECT_EQ(ix_ix2reportIXofTwo(store(), root()->child(0)->data()), 0);  // three users
    EXPECT_EQ(ix_ix2reportString(store(), root()->child(0)->data()), "~~.2024.05");
}

TEST_F(ReportFilingTest, a_link_without_origin_is_not_filed) {
    open({"Root", "\t\xB0. .24.0501 lost", "\t~~works", "\t\t~~.2024.05"});
    const StoreImage before = image();
    EXPECT_FALSE(file(".24.0501 lost").filed);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"orgin not found"});
    EXPECT_EQ(image(), before);
}

TEST_F(ReportFilingTest, deleting_the_reported_item_takes_its_entry_along_and_undo_brings_both) {
    open(kStore);
    ASSERT_TRUE(file(".24.0501 May first").filed);
    const StoreImage filed = image();
    select(node(".24.0501 May first"));
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    EXPECT_EQ(
        childTexts("~~.2024.05"),
        (std::vector<std::string>{".24.0502 filed earlier", ".24.0430 older", ".24.0401 oldest"}));
    EXPECT_EQ(store().sx_string2sx(".24.0501 May first"), 0);
    editor().undo();
    EXPECT_EQ(image(), filed);
}

TEST_F(ReportFilingTest, deleting_an_entry_leaves_its_item) {
    open(kStore);
    const FilingResult result = file(".24.0501 May first");
    ASSERT_TRUE(result.filed);
    select(session().loader().nodeOf(result.entryIx));
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    EXPECT_NE(store().readItemRow(node(".24.0501 May first")->data()), std::nullopt);
    EXPECT_EQ(store().readItemRow(result.entryIx), std::nullopt);
}

TEST_F(ReportFilingTest, an_item_edited_with_only_its_entry_beside_it_asks_no_question) {
    open(kStore);
    const FilingResult result = file(".24.0501 May first");
    ASSERT_TRUE(result.filed);
    // TestUi fails the test on any question: the shared-change question must not come.
    edit(node(".24.0501 May first"), ". .24.0501 May first, done");
    EXPECT_EQ(session().loader().nodeOf(result.entryIx)->text(), ".24.0501 May first, done");
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(ReportFilingTest, a_link_to_a_reported_item_jumps_to_the_item_not_to_the_entry) {
    open({"Root", "\t. .24.0501 origin", "\t. holder", "\t\t\xB0. .24.0501 origin", "\t~~works",
          "\t\t~~.2024.05"});
    ASSERT_TRUE(file(".24.0501 origin").filed);
    TreeNode* link = node("holder")->child(0);
    select(link);
    ASSERT_TRUE(session().jumpToOrigin());
    EXPECT_EQ(session().tree().selected(), root()->child(0));
}

}  // namespace
}  // namespace quib::test
