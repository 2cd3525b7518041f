// quib-cli keys on a store built from tree text: the exact lines, and the exit codes.
#include <filesystem>

#include "exchange/txt2db.h"
#include "model/type_table.h"
#include "store/store.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// Each test builds its store in a temporary directory and runs the built quib-cli binary on it,
// checking the output streams and the exit code.
class KeysCli : public testing::Test {
protected:
    // Fails early with the path when the command-line binary is missing, rather than letting every
    // run fail.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(cliPath())) << cliPath(); }
    // Writes the tree text next to the store and converts it with txt2db, which must complete. The
    // store is closed before its path is returned for the command line.
    std::string storeOf(const std::string& name, const std::string& text) {
        const std::string textPath = dir.file(name + ".txt");
        const std::string path = dir.file(name + ".quib");
        writeFile(textPath, text);
        TestUi ui;
        TxCharList types;
        Store store(ui);
        EXPECT_TRUE(txt2db(store, types, ui, textPath, path).complete);
        store.DB_close();
        return path;
    }
    TempDir dir;
};

TEST_F(KeysCli, prints_the_key_lines_in_utf8) {
    const std::string path = storeOf("keys",
                                     "Root\n"
                                     "\t. The text plan:: call idea::: later\n"
                                     "\t. Stra\xDF"
                                     "e:: one\n"
                                     "\t. Stra\xDF"
                                     "e:: two\n"
                                     "\t. (note:: alone\n");
    // The path is single-quoted inside the command line given to runCli.
    const CliRun run = runCli("keys '" + path + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The Windows-1252 byte in the input comes out as its two UTF-8 bytes. Lines sort orphan,
    // single, united, and the bracketed key is printed without its bracket.
    EXPECT_EQ(run.out,
              "==:::orphan  -  note::\n"
              "==:::single  -  Stra\xC3\x9F"
              "e::\n"
              "==:::united  -  idea::: .. plan::\n"
              "==:::united  -  plan:: .. idea:::\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(KeysCli, exits_with_1_without_keys_or_store) {
    // A bare ::: is no key, so this store yields no key lines. With no keys, no store or no
    // argument the command exits 1, and only the last two cases write to stderr.
    const std::string path = storeOf("none", "Root\n\t. no keys ::: here\n");
    const struct {
        std::string arguments;
        std::string err;
    } cases[] = {
        {"'" + path + "'", ""},
        {"'" + dir.file("missing.quib") + "'",
         "quib-cli: no such store file: " + dir.file("missing.quib") + "\n"},
        {"", "usage: quib-cli keys STORE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = runCli("keys " + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace quib::test
