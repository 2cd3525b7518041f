// Money accounts in a real window core: their texts follow every change below them, their
// names stay unique, and one undo takes a change back with every account text it moved.
#include <functional>

#include "app/subsystems.h"
#include "app/value_commands.h"
#include "editing/editing_fixture.h"
#include "model/type_ids.h"
#include "session/icon_retype.h"
#include "support/case_names.h"
#include "values/value_totals.h"

namespace quib::test {
namespace {

// The computed part as the accounts show it, with a comma.
std::string counted(const std::string& name, const char* n, const char* in, const char* out,
                    const char* balance) {
    // The doubled escaped backslashes give the two-backslash separator. The n, .e+, .e- and .e
    // fields follow with the spacing the accounts show, so whole texts can be compared.
    return name + " \\\\   n= " + n + "   .e+= " + in + "   .e-= " + out + "   .e= " + balance;
}

// Each test opens a tree from tab-indented lines, edits it through the window core, and compares
// node texts with the stored rows.
class MoneyAccounts : public EditingTest {
protected:
    // The separator is set after opening and the UI is cleared, so messages raised by the open
    // itself never reach a test's checks.
    void openWith(const std::vector<std::string>& lines, char separator = ',') {
        open(lines);
        core().session().values().setDecimalSeparator(separator);
        ui.clear();
    }
    // The stored text of the item that `node` shows now.
    std::string stored(TreeNode* shown) { return image().rows.at(shown->data()).text; }
};

// Runs the same test once for each decimal separator.
class MoneyAccountsIn : public MoneyAccounts, public testing::WithParamInterface<char> {};

TEST_P(MoneyAccountsIn, changing_an_amount_rewrites_its_account_at_once) {
    const char separator = GetParam();
    const std::string s(1, separator);
    // Konto holds a (10,50), b (-2) and a link to c, which also stands under root. n=02 below
    // shows that the linked c is not counted.
    openWith({"Root", "\t** Konto", "\t\t* a .e= 10" + s + "50", "\t\t* b .e= -2",
              "\t\t\xB0* c .e= 100", "\t* c .e= 100"},
             separator);
    TreeNode* account = node("Konto");
    edit(node("b .e= -2"), "*  b .e= -3");
    // After b becomes -3: in 10,50, out -3,00, balance 10,50 - 3,00 = 7,50, written with the
    // parameter's separator.
    const std::string expected =
        "Konto \\\\   n= 02   .e+= 10" + s + "50   .e-= -3" + s + "00   .e= 7" + s + "50";
    EXPECT_EQ(account->text(), expected);
    // Both the shown node and its stored row carry the new text.
    EXPECT_EQ(stored(account), expected);
    // The user made one change; the account's rewrite is part of it.
    EXPECT_EQ(recorder().top(), 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.questions().empty());
}

INSTANTIATE_TEST_SUITE_P(CommaAndPoint, MoneyAccountsIn, testing::Values(',', '.'),
                         test::nameBy([](char separator) {
                             // Gives the instances readable names instead of the bare character.
                             return separator == ',' ? "comma" : "point";
                         }));

TEST_F(MoneyAccounts, a_deep_change_rewrites_every_account_above_it_and_one_undo_restores_all) {
    // Top holds Mid; Mid holds in (5) and Low; Low holds out (-1) and nothing (0). n counts direct
    // money children, accounts included: Top 01, Mid 02, Low 02.
    openWith({"Root", "\t** " + counted("Top", "01", "5,00", "-1,00", "4,00"),
              "\t\t** " + counted("Mid", "02", "5,00", "-1,00", "4,00"), "\t\t\t* in .e= 5",
              "\t\t\t** " + counted("Low", "02", "0,00", "-1,00", "-1,00"), "\t\t\t\t* out .e= -1",
              "\t\t\t\t* nothing .e= 0"});
    const StoreImage start = image();
    edit(node("out .e= -1"), "*  out .e= -4");
    // The zero amount counts, and moves neither sum.
    const std::string low = counted("Low", "02", "0,00", "-4,00", "-4,00");
    // Mid adds in's 5 to Low's sums: in 5,00, out -4,00, balance 1,00. Top, with Mid as its only
    // child, repeats Mid's sums.
    const std::string mid = counted("Mid", "02", "5,00", "-4,00", "1,00");
    const std::string top = counted("Top", "01", "5,00", "-4,00", "1,00");
    EXPECT_EQ(stored(node(low)), low);
    EXPECT_EQ(stored(node(mid)), mid);
    EXPECT_EQ(stored(node(top)), top);
    const StoreImage changed = image();

    editor().undo();
    // One undo restores the whole store image, all three account texts included.
    EXPECT_EQ(image(), start);
    EXPECT_EQ(node(counted("Top", "01", "5,00", "-1,00", "4,00"))->text(),
              counted("Top", "01", "5,00", "-1,00", "4,00"));
    editor().redo();
    EXPECT_EQ(image(), changed);
    // The edit and its account rewrites make a single recorded step.
    EXPECT_EQ(recorder().top(), 1);
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(MoneyAccounts, deletes_moves_and_pastes_recount_the_accounts_they_touch) {
    // Alpha holds x (3) and y (4). Beta holds only the note placeholder, which is not counted
    // (n=00).
    openWith({"Root", "\t** " + counted("Alpha", "02", "7,00", "0,00", "7,00"), "\t\t* x .e= 3",
              "\t\t* y .e= 4", "\t** " + counted("Beta", "00", "0,00", "0,00", "0,00"),
              "\t\t. placeholder"});
    const StoreImage start = image();
    TreeNode* alpha = node(counted("Alpha", "02", "7,00", "0,00", "7,00"));
    TreeNode* beta = node(counted("Beta", "00", "0,00", "0,00", "0,00"));

    // Moving y to the placeholder in Beta takes 4 out of Alpha and into Beta: Alpha 3, Beta 4,
    // each with n=01.
    ASSERT_TRUE(editor().node_move(node("y .e= 4"), node("placeholder"), false));
    EXPECT_EQ(alpha->text(), counted("Alpha", "01", "3,00", "0,00", "3,00"));
    EXPECT_EQ(beta->text(), counted("Beta", "01", "4,00", "0,00", "4,00"));

    select(node("x .e= 3"));
    // The delete asks first; Ok confirms it.
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    EXPECT_EQ(stored(alpha), counted("Alpha", "00", "0,00", "0,00", "0,00"));

    ASSERT_TRUE(
        core().session().paster().readTreeLines({"* z .e= -2,50", "* w .e= 1"}, beta, true));
    // Beta now holds y 4, z -2,50 and w 1: in 4 + 1 = 5,00, out -2,50, balance 2,50, n=03.
    EXPECT_EQ(stored(beta), counted("Beta", "03", "5,00", "-2,50", "2,50"));

    // Three steps back, and every account text is as it was.
    ui.answerNext(Answer::Ok);  // the undo of a paste asks as a delete does
    ui.answerNext(Answer::Ok);
    // Undo runs in reverse order: the paste, then the delete, then the move, each recounting the
    // accounts it touches.
    editor().undo();
    EXPECT_EQ(stored(beta), counted("Beta", "01", "4,00", "0,00", "4,00"));
    editor().undo();
    EXPECT_EQ(stored(alpha), counted("Alpha", "01", "3,00", "0,00", "3,00"));
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MoneyAccounts, links_to_an_account_show_its_new_text_too) {
    // The line under elsewhere is a link to Konto.
    openWith({"Root", "\t** Konto", "\t\t* a .e= 1", "\t. elsewhere", "\t\t\xB0** Konto"});
    edit(node("a .e= 1"), "*  a .e= 2");
    const std::string expected = counted("Konto", "01", "2,00", "0,00", "2,00");
    TreeNode* link = node("elsewhere")->child(0);
    // The link shows the account's new text, and its own stored row holds that text too.
    EXPECT_EQ(link->text(), expected);
    EXPECT_EQ(stored(link), expected);
    EXPECT_EQ(image().rows.at(link->data()).tx, -27);
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(MoneyAccounts, an_amount_that_is_no_number_leaves_the_account_text_as_it_was) {
    const std::string before = counted("Konto", "01", "1,00", "0,00", "1,00");
    openWith({"Root", "\t** " + before, "\t\t* a .e= 1", "\t\t* b .e= 2"});
    // Twenty digits lie beyond the 64-bit amount range, so no sum is changed.
    edit(node("b .e= 2"), "*  b .e= 99999999999999999999");
    EXPECT_EQ(stored(node(before)), before);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{
                  "'99999999999999999999' in the item \"b .e= 99999999999999999999\" is not a "
                  "valid amount: write digits with ',' as the decimal separator and an optional "
                  "sign, as in -12,50\r\rThe account totals were not updated."}));
    // The money item's own change stands.
    EXPECT_NE(node("b .e= 99999999999999999999"), nullptr);
}

TEST_F(MoneyAccounts, accounts_named_alike_at_open_get_an_auto_id_and_one_message) {
    // Two accounts share one string; a third has the same name with its computed part, and a
    // link shows it elsewhere.
    const std::string third = counted("Rental", "00", "0,00", "0,00", "0,00");
    // Uses open rather than openWith, so the correction message raised while opening stays
    // recorded.
    open({"Root", "\t** Rental", "\t** Rental", "\t** " + third, "\t. elsewhere",
          "\t\t\xB0** " + third, "\t** Other"});
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"2 auto correction(s) of txMoneyDIR dubletten\r\r"
                                        "search for 'autoID==' or '**'"}));
    StoreImage after = image();
    // The first Rental (ix 2) keeps its name. The account at ix 3 shares its string and gets the
    // prefix with its own ix.
    EXPECT_EQ(after.rows.at(2).text, "Rental");
    EXPECT_EQ(after.rows.at(3).text, "[autoID==3] Rental");
    // Once its computed part is cut, the third account's key is also Rental, so it is prefixed as
    // well, with ix 4.
    EXPECT_EQ(after.rows.at(4).text, "[autoID==4] " + third);
    EXPECT_EQ(after.rows.at(6).text, "[autoID==4] " + third);  // the link follows its origin
    // Rental, the two prefixed names and Other make four keys.
    EXPECT_EQ(core().session().values().accounts().count(), 4);
    // A lookup ignores the computed part, so both texts find the same sx.
    EXPECT_EQ(core().session().values().account_sxOf("[autoID==3] Rental \\\\ n= 07"),
              core().session().values().account_sxOf("[autoID==3] Rental"));
    EXPECT_EQ(core().session().values().account_sxOf("Unknown"), -1);
}

TEST_F(MoneyAccounts, a_taken_account_name_is_refused_on_edit_and_prefixed_on_creation) {
    openWith({"Root", "\t** " + counted("Rental", "00", "0,00", "0,00", "0,00"), "\t. other"});
    // The name alone is the key, with or without the computed part, blanks aside.
    edit(node("other"), "**  Rental ");
    // The refusal quotes the existing account's full text.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"MoneyDIR already exist\r\r" +
                                        counted("Rental", "00", "0,00", "0,00", "0,00")}));
    // The refused edit leaves the item as it was.
    EXPECT_NE(node("other"), nullptr);

    select(node("other"));
    // Creating succeeds where editing was refused: the name gets the new row's ix as a prefix.
    ASSERT_TRUE(editor().node_new("** Rental", false, false));
    const StoreImage made = image();
    // rows is ordered by ix, so its last entry is the row just made.
    const auto created = made.rows.rbegin();
    EXPECT_EQ(created->second.text, "[autoID==" + std::to_string(created->first) + "] Rental");

    // Once the first account is gone its name is free again.
    ui.clear();
    select(node(counted("Rental", "00", "0,00", "0,00", "0,00")));
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    edit(node("other"), "**  Rental");
    EXPECT_TRUE(ui.messages().empty());
    // The edited item now holds the name in the index.
    EXPECT_TRUE(core().session().values().accountNameExists("Rental"));
}

TEST_F(MoneyAccounts, every_new_account_takes_its_name_pasted_or_brought_back_by_undo) {
    openWith({"Root", "\t** Savings", "\t. target"});
    ValueTotals& values = core().session().values();
    select(node("Savings"));
    ui.answerNext(Answer::Ok);
    // Deleting the account frees its name; undoing the delete takes the name again.
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    EXPECT_FALSE(values.accountNameExists("Savings"));
    editor().undo();
    EXPECT_TRUE(values.accountNameExists("Savings"));

    ASSERT_TRUE(core().session().paster().readTreeLines({"** Holidays"}, node("target"), true));
    EXPECT_TRUE(values.accountNameExists("Holidays"));
    // The second paste of Holidays finds the name taken and gets the autoID prefix, as a created
    // account does.
    ASSERT_TRUE(core().session().paster().readTreeLines({"** Holidays"}, node("target"), true));
    const StoreImage pasted = image();
    const auto last = pasted.rows.rbegin();
    // A pasted account shows its (empty) totals at once, as a typed one does.
    EXPECT_EQ(last->second.text, counted("[autoID==" + std::to_string(last->first) + "] Holidays",
                                         "00", "0,00", "0,00", "0,00"));
}

TEST_F(MoneyAccounts, a_renamed_account_keeps_its_sums_and_a_retyped_item_joins_them) {
    openWith({"Root", "\t** " + counted("Konto", "01", "1,00", "0,00", "1,00"), "\t\t* a .e= 1",
              "\t\t. b .e= -4"});
    // The rename keeps n, in, out and balance; only the name changes, and the index drops the old
    // key.
    edit(node(counted("Konto", "01", "1,00", "0,00", "1,00")), "**  Girokonto");
    EXPECT_NE(node(counted("Girokonto", "01", "1,00", "0,00", "1,00")), nullptr);
    EXPECT_TRUE(core().session().values().accountNameExists("Girokonto"));
    EXPECT_FALSE(core().session().values().accountNameExists("Konto"));
    // A note that becomes a money item joins the sums (a note is no functional type: nothing
    // is asked).
    edit(node("b .e= -4"), "*  b .e= -4");
    // Joining adds b's -4: n 02, in 1,00, out -4,00, balance -3,00.
    EXPECT_NE(node(counted("Girokonto", "02", "1,00", "-4,00", "-3,00")), nullptr);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MoneyAccounts, the_menu_commands_total_the_selection_the_list_and_report_bad_marks) {
    // x 1:45 and y 0:30 stand under work; z is a link there. Under odd, bad writes its time with a
    // point.
    openWith({"Root", "\t. work", "\t\t. x .ph=1:45", "\t\t. y .ph=0:30", "\t\t\xB0. z .ph=9:00",
              "\t. odd", "\t\t. x .ph=1:45", "\t\t. bad .ph=1.30"});
    select(node("work"));
    // Totals work's children: 1:45 + 0:30 = 2:15 over two items, with the linked z left out.
    core().dispatchCommand(kTagValueTotalChildren);
    core().dispatchCommand(kTagValueTotalList);  // the list shows the selection's children
    select(node("odd"));
    // Under odd the bad mark ends in a numeric error naming the text and the item; no total for
    // odd follows.
    core().dispatchCommand(kTagValueTotalChildren);
    // A call with an empty key and 2 ends in the illegal key message.
    core().session().values().value_totalPh({}, 2);
    std::vector<std::pair<std::string, std::string>> shown;
    // Only message events are kept, each paired with its caption.
    for (const HeadlessUi::Event& event : ui.events())
        if (event.kind == HeadlessUi::Event::Message) shown.emplace_back(event.text, event.caption);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"2:15  ph  (2  item)", ""},
                         {"2:15  ph  (2  item)", ""},
                         {"1.30\r\r found in:\rbad .ph=1.30", "numeric error"},
                         {"illegal key", ""}}));
}

TEST_F(MoneyAccounts, an_account_that_cannot_be_written_takes_the_whole_change_back) {
    const std::string konto = counted("Konto", "01", "1,00", "0,00", "1,00");
    openWith({"Root", "\t** " + konto, "\t\t* a .e= 1", "\t. loose .e= 5"});
    const StoreImage start = image();
    // The engine refuses the account's new text, as a full disk would.
    execRaw(
        "CREATE TRIGGER refuse BEFORE UPDATE ON stringsTab WHEN NEW.strings LIKE 'Konto%' "
        "BEGIN SELECT RAISE(ABORT, 'no room'); END;");
    // The trigger makes Konto's rewrite fail, so the whole edit, a's new amount included, is taken
    // back.
    edit(node("a .e= 1"), "*  a .e= 2");
    EXPECT_EQ(image(), start);
    // Nothing was recorded, so there is nothing to undo.
    EXPECT_EQ(recorder().top(), 0);
    // A paste into the account is taken back whole as well.
    EXPECT_FALSE(core().session().paster().readTreeLines({"* b .e= 3"}, node(konto), true));
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
    // The failure is reported to the user.
    EXPECT_FALSE(ui.messages().empty());
}

TEST_F(MoneyAccounts, an_account_pasted_with_its_amounts_shows_its_totals_at_once) {
    openWith({"Root", "\t. here", "\t** " + counted("Outer", "00", "0,00", "0,00", "0,00"),
              "\t\t. placeholder"});
    // Each case pastes lines before its target and names the account text expected afterwards and
    // the account above it.
    struct Case {
        std::string target;  // pasted before this item
        std::vector<std::string> lines;
        std::string account;  // the pasted account as it shows afterwards
        std::string above;    // the account the paste went into, empty for none
    };
    const std::vector<Case> cases = {
        {"here",
         {"** Pasted", "\t* a .e= 10,50", "\t* b .e= -2"},
         counted("Pasted", "02", "10,50", "-2,00", "8,50"),
         ""},
        {"placeholder",
         {"** Inner", "\t* c .e= 3"},
         counted("Inner", "01", "3,00", "0,00", "3,00"),
         counted("Outer", "01", "3,00", "0,00", "3,00")},
    };
    // Pasted gives 10,50 - 2,00 = 8,50 over two items. Inner's 3 also enters Outer, which goes
    // from n=00 to n=01.
    for (const Case& c : cases) {
        ASSERT_TRUE(core().session().paster().readTreeLines(c.lines, node(c.target), false));
        TreeNode* account = node(c.account);
        ASSERT_NE(account, nullptr) << c.account;
        EXPECT_EQ(stored(account), c.account);
        // An empty above means the paste went where no account stands above it.
        if (!c.above.empty()) {
            EXPECT_EQ(stored(node(c.above)), c.above);
        }
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MoneyAccounts, a_child_that_stops_being_a_money_item_leaves_the_sums) {
    // Each case names the way, the account text before, the child, the change and the account text
    // expected after.
    struct Case {
        const char* way;
        std::string account;  // before the change
        std::string child;
        std::function<void()> change;
        std::string after;
    };
    // One sums 1 + 2 = 3; Two sums 3 + 4 = 7.
    openWith({"Root", "\t** " + counted("One", "02", "3,00", "0,00", "3,00"), "\t\t* a .e= 1",
              "\t\t* b .e= 2", "\t** " + counted("Two", "02", "7,00", "0,00", "7,00"),
              "\t\t* c .e= 3", "\t\t* d .e= 4"});
    const std::vector<Case> cases = {
        {"edited into a note", counted("One", "02", "3,00", "0,00", "3,00"), "b .e= 2",
         [this] {
             ui.answerNext(Answer::Ok);  // a money item is a functional type: asked first
             edit(node("b .e= 2"), ".  b .e= 2");
         },
         counted("One", "01", "1,00", "0,00", "1,00")},
        {"given the note icon", counted("Two", "02", "7,00", "0,00", "7,00"), "d .e= 4",
         [this] { tx_doReType(core().session(), node("d .e= 4"), txNote); },
         counted("Two", "01", "3,00", "0,00", "3,00")},
    };
    // After its change the child is no money item, so its amount leaves the account: One becomes 3
    // - 2 = 1 and Two becomes 7 - 4 = 3, each with n=01.
    for (const Case& c : cases) {
        TreeNode* account = node(c.account);
        ASSERT_NE(account, nullptr) << c.way;
        c.change();
        EXPECT_NE(node(c.child)->type(), txMoney) << c.way;
        EXPECT_EQ(account->text(), c.after) << c.way;
        EXPECT_EQ(stored(account), c.after) << c.way;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MoneyAccounts, an_amount_that_is_no_number_names_the_item_and_the_form_expected) {
    const std::string before = counted("Konto", "01", "1,00", "0,00", "1,00");
    // Konto holds a (1); each case pastes b before a.
    openWith({"Root", "\t** " + before, "\t\t* a .e= 1"});
    struct Case {
        char separator;
        std::string amount;
        std::string message;
    };
    // Each case writes the amount with the separator that the current setting does not accept.
    const std::vector<Case> cases = {
        {'.', "12,50",
         "'12,50' in the item \"b .e= 12,50\" is not a valid amount: write digits with '.' as "
         "the decimal separator and an optional sign, as in -12.50\r\rThe account totals were "
         "not updated."},
        {',', "12.50",
         "'12.50' in the item \"b .e= 12.50\" is not a valid amount: write digits with ',' as "
         "the decimal separator and an optional sign, as in -12,50\r\rThe account totals were "
         "not updated."},
    };
    TreeNode* account = node(before);
    for (const Case& c : cases) {
        core().session().values().setDecimalSeparator(c.separator);
        ui.clear();
        // Remembered so the account can be shown unchanged after the bad paste.
        const std::string shown = account->text();
        ASSERT_TRUE(core().session().paster().readTreeLines({"* b .e= " + c.amount},
                                                            node("a .e= 1"), false));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(stored(account), shown);
        ui.answerNext(Answer::Ok);  // the undo of a paste asks as a delete does
        // Undoing the paste removes b, so the next case starts from a alone.
        editor().undo();
    }
}

}  // namespace
}  // namespace quib::test
