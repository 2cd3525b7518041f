// quib-cli report on a store built from tree text: the filing, its output, and the refusals
// with their exit code and message.
#include <filesystem>

#include "exchange/txt2db.h"
#include "model/type_table.h"
#include "store/store.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// Each case gets a fresh store built from tree text by txt2db, closed again so the separate
// quib-cli process can open it.
class ReportCli : public testing::Test {
protected:
    void SetUp() override {
        // The cases run the built binary, so without it they stop with the path to build.
        ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
        const std::string text = dir.file("reports.txt");
        // The trailing numbers are the item indexes each line receives. Items 2, 3 and 4 are the
        // ones to file, 6 is the works date item for May 2024 and 8 the founds year item.
        writeFile(text,
                  "Root\n"
                  "\t. .24.0501 did it\n"   // 2
                  "\t. .23.0101 too old\n"  // 3
                  "\t. undated\n"           // 4
                  "\t~~works\n"             // 5
                  "\t\t~~.2024.05\n"        // 6
                  "\t~\xB0"
                  "founds\n"            // 7
                  "\t\t~\xB0.2024\n");  // 8
        TestUi ui;
        TxCharList types;
        Store store(ui);
        ASSERT_TRUE(txt2db(store, types, ui, text, path).complete);
        store.DB_close();
    }
    // The store is opened fresh and read-only so it sees what the CLI wrote. An absent child list
    // comes back empty.
    std::vector<int32_t> childrenOf(int ix) {
        TestUi ui;
        Store store(ui);
        EXPECT_TRUE(store.DB_openReadOnly(path));
        std::vector<int32_t> children = store.childrenOf(ix).value_or(std::vector<int32_t>{});
        store.DB_close();
        return children;
    }

    TempDir dir;
    std::string path = dir.file("reports.quib");
};

// Filing item 2 prints the date item's text, a tab and the new entry's index, which is the only
// child of item 6. Item 3 is from 2023, which has no founds date item, so it exits with 1.
TEST_F(ReportCli, files_an_item_and_prints_its_date_item_and_entry) {
    CliRun run = runCli("report '" + path + "' 2 --works");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(childrenOf(6).size(), 1u);
    EXPECT_EQ(run.out, "~~.2024.05\t" + std::to_string(childrenOf(6)[0]) + "\n");
    // The founds report's chars come out in UTF-8.
    run = runCli("report '" + path + "' 3 --founds");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "quib-cli: Report-Date-Item not found, please create there at least this: "
              "~\xC2\xB0.2023\n");
}

// After item 2 is filed, asking for founds still says it is already reported in works. The undated
// item, an unknown index and a missing or doubled report flag each exit with 1 and write nothing
// to stdout. Item 6 keeps its single child.
TEST_F(ReportCli, refusals_exit_with_1_and_say_why) {
    ASSERT_EQ(runCli("report '" + path + "' 2 --works").exitCode, 0);
    const struct {
        std::string arguments;
        std::string err;
    } cases[] = {
        {"2 --founds", "quib-cli: already reported in:\n\n~~.2024.05\n"},
        {"4 --works",
         "quib-cli: Not filed: the item text does not start with a date such as .24.0501\n"},
        {"99 --works", "quib-cli: no item 99\n"},
        {"2", "usage: quib-cli report STORE IX --works|--founds\n"},
        {"2 --works --founds", "usage: quib-cli report STORE IX --works|--founds\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = runCli("report '" + path + "' " + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(childrenOf(6).size(), 1u);
}

}  // namespace
}  // namespace quib::test
