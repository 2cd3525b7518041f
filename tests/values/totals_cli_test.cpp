// quib-cli totals on a real store built from tree text: the text an account gets, the
// duration total, the rewrite with --write, and the refusals with their exit code.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "exchange/txt2db.h"
#include "model/type_table.h"
#include "store/store.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// Each test gets a fresh store built in SetUp; the trailing numbers in the tree text are the item
// numbers the tests pass as IX, so 2 is Konto, 5 is Sub, 7 is work and 10 is Huge.
class TotalsCli : public testing::Test {
protected:
    // Builds money.quib with txt2db and closes it before any test runs the CLI on the same file; a
    // missing quib-cli binary fails the test at once, since every test runs it.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
        const std::string text = dir.file("money.txt");
        writeFile(text,
                  "Root\n"
                  "\t** Konto\n"                            // 2
                  "\t\t* a .e= 10,50\n"                     // 3
                  "\t\t* b .e= -3\n"                        // 4
                  "\t\t** Sub\n"                            // 5
                  "\t\t\t* c .e= 2\n"                       // 6
                  "\t. work\n"                              // 7
                  "\t\t. x .ph=1:45\n"                      // 8
                  "\t\t. y .ph= 0:30 done\n"                // 9
                  "\t** Huge\n"                             // 10
                  "\t\t* big .e= 99999999999999999999\n");  // 11
        TestUi ui;
        TxCharList types;
        Store store(ui);
        ASSERT_TRUE(txt2db(store, types, ui, text, path).complete);
        store.DB_close();
    }
    // Single quotes keep the temporary store path as one argument on the command line runCli gets.
    CliRun run(const std::string& arguments) {
        return runCli("totals '" + path + "' " + arguments);
    }
    // Opens the store read-only and returns item ix's text as stored, or "(none)" when no row
    // exists; the tests use it to see what --write did or did not change.
    std::string storedText(int ix) {
        TestUi ui;
        Store store(ui);
        EXPECT_TRUE(store.DB_openReadOnly(path));
        std::optional<ItemRow> row = store.readItemRow(ix);
        std::string text = row ? store.sx_sx2string(row->sx) : "(none)";
        store.DB_close();
        return text;
    }

    TempDir dir;
    std::string path = dir.file("money.quib");
};

TEST_F(TotalsCli, prints_what_an_account_or_a_duration_total_comes_to) {
    // Case 2 traces as 10,50 + -3 = 7,50 over n= 02: Sub has no computed part yet, so it is
    // reported on stderr and skipped, and the exit code still stays 0. Case 7 adds 1:45 and 0:30
    // to 2:15 over two items.
    const struct {
        const char* arguments;
        CliRun expected;
    } cases[] = {
        {"2 --separator ,",
         {0, "Konto \\\\   n= 02   .e+= 10,50   .e-= -3,00   .e= 7,50\n",
          "quib-cli: ERROR in moneyDIR = \nSub\n"}},
        {"5 --separator ,", {0, "Sub \\\\   n= 01   .e+= 2,00   .e-= 0,00   .e= 2,00\n", ""}},
        {"7 --ph", {0, "2:15  ph  (2  item)\n", ""}},
        {"2 --ph", {1, "", "quib-cli: No item found for '.ph='\n"}},
        {"3", {1, "", "quib-cli: item 3 is no money account\n"}},
        {"10 --separator ,",
         {1, "",
          "quib-cli: '99999999999999999999' in the item \"big .e= 99999999999999999999\" is not "
          "a valid amount: write digits with ',' as the decimal separator and an optional sign, "
          "as in -12,50\n\nThe account totals were not updated.\n"}},
        {"2 --separator .",
         {1, "",
          "quib-cli: '10,50' in the item \"a .e= 10,50\" is not a valid amount: write digits "
          "with '.' as the decimal separator and an optional sign, as in -12.50\n\nThe account "
          "totals were not updated.\n"}},
        {"99 --separator ,", {1, "", "quib-cli: no item 99\n"}},
        {"two", {1, "", "usage: quib-cli totals STORE IX [--ph | --write] [--separator C]\n"}},
    };
    // Each case checks exit code, stdout and stderr exactly; the arguments go into the failure
    // text so a failure names its case.
    for (const auto& c : cases) {
        CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.expected.exitCode) << c.arguments;
        EXPECT_EQ(result.out, c.expected.out) << c.arguments;
        EXPECT_EQ(result.err, c.expected.err) << c.arguments;
    }
    // Reading changes nothing.
    EXPECT_EQ(storedText(2), "Konto");
}

TEST_F(TotalsCli, write_stores_the_account_and_the_accounts_above_it) {
    // --write stores Sub's text and then Konto's, recomputed with it. Sub now counts, so n goes
    // from 02 to 03, income is 10,50 + 2,00 = 12,50 and balance is 12,50 - 3,00 = 9,50.
    CliRun sub = run("5 --write --separator ,");
    EXPECT_EQ(sub.exitCode, 0) << sub.err;
    EXPECT_EQ(sub.out, "Sub \\\\   n= 01   .e+= 2,00   .e-= 0,00   .e= 2,00\n");
    EXPECT_EQ(storedText(5), "Sub \\\\   n= 01   .e+= 2,00   .e-= 0,00   .e= 2,00");
    // The account above read the sub-account's new part.
    EXPECT_EQ(storedText(2), "Konto \\\\   n= 03   .e+= 12,50   .e-= -3,00   .e= 9,50");
    EXPECT_EQ(sub.err, "");

    // An amount that is no number leaves the store as it was.
    CliRun huge = run("10 --write --separator ,");
    // The out-of-range amount refuses with exit 1, and item 10 keeps its plain name without a
    // computed part.
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_EQ(storedText(10), "Huge");
}

}  // namespace
}  // namespace quib::test
