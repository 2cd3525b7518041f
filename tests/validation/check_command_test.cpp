// Runs the built quib-cli on stores in a temp folder and reads its exit code and output.
#include <sys/wait.h>

#include <cstdlib>

#include "store/store_fixture.h"

namespace quib::test {
namespace {

// The result of one command-line run. exitCode stays -1 when the process did not exit normally.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CheckCommand : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Each test starts from a store with a root and 300 children, written in one tree write.
        writeTree(store, [&] {
            addItem(0, 5, "Root");
            for (int i = 0; i < 300; ++i) addItem(1, 5, "item number " + std::to_string(i));
        });
    }

    // The temp folder's paths hold no quote, so single quotes keep them one word each.
    CliRun run(const std::string& arguments) {
        // Standard output and error are redirected to files in the temp folder and read back after
        // system() returns.
        const std::string outFile = dir.file("out.txt");
        const std::string errFile = dir.file("err.txt");
        const std::string command = std::string("'") + QUIB_CLI + "' " + arguments + " >'" +
                                    outFile + "' 2>'" + errFile + "'";
        int status = std::system(command.c_str());
        CliRun result;
        // A child killed by a signal fails WIFEXITED, so it is recorded as -1 and can never match
        // an expected exit code.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
    }
    std::string quoted(const std::string& file) { return "'" + file + "'"; }
};

TEST_F(CheckCommand, a_sound_store_prints_nothing_and_exits_0) {
    // The store is closed so the tool does not find it in use; a later test shows that an open
    // store blocks repair.
    store.DB_close();
    CliRun result = run("check " + quoted(path));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(CheckCommand, findings_print_one_utf8_line_each_and_exit_1_until_repaired) {
    // The root and its 300 children hold strings 1 to 301, so the new unused string gets sx 302.
    // Output is UTF-8, so its one code-page byte prints as a two-byte sequence.
    store.sx_putString("unused \xE4");
    RawDb(path).exec("DELETE FROM stringsTab WHERE sx=5");
    store.DB_close();
    const std::string before = readFile(path);

    CliRun found = run("check " + quoted(path));
    EXPECT_EQ(found.exitCode, 1);
    EXPECT_EQ(found.out,
              "missing string: ix 5 uses sx 5, which does not exist\n"
              "unused string: sx 302 = \"unused \xC3\xA4\" is used by no item\n");
    // The file's bytes are compared whole, so any write by a plain check would show.
    EXPECT_TRUE(readFile(path) == before) << "check alone changes nothing";

    CliRun repaired = run("check --repair " + quoted(path));
    EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
    // Repair prints the same findings, then the number repaired, and exits 0; a fresh check
    // afterwards finds nothing.
    EXPECT_EQ(repaired.out, found.out + "repaired 2 finding(s)\n");
    EXPECT_EQ(run("check " + quoted(path)).exitCode, 0);
}

TEST_F(CheckCommand, a_store_held_by_a_window_is_checked_but_never_repaired) {
    store.sx_putString("unused");  // the store stays open here, as in a window
    const std::string before = readFile(path);
    CliRun found = run("check " + quoted(path));
    EXPECT_EQ(found.exitCode, 1);
    CliRun repair = run("check --repair " + quoted(path));
    // Exit code 2 marks a refusal: repair needs the store to itself, and the file keeps its bytes.
    EXPECT_EQ(repair.exitCode, 2);
    EXPECT_NE(repair.err.find("The store is in use by another quIb window or quib-cli:"),
              std::string::npos)
        << repair.err;
    EXPECT_TRUE(readFile(path) == before);
}

TEST_F(CheckCommand, a_damaged_file_gives_a_message_exit_2_and_stays_unchanged) {
    store.DB_close();
    const std::string sound = readFile(path);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string scribbled = sound;
    // Three damaged copies: cut at half, the first 64 bytes overwritten, and 4096 bytes
    // overwritten from the middle. Each must fail with exit 2 in both modes, name the path, and
    // stay byte for byte as written.
    for (size_t i = 0; i < 64; ++i) scribbled[i] = 'X';
    std::string cutInside = sound;
    for (size_t i = sound.size() / 2; i < sound.size() / 2 + 4096; ++i) cutInside[i] = '\x5A';
    for (const Case& c :
         {Case{"truncated", sound.substr(0, sound.size() / 2)}, Case{"scribbled header", scribbled},
          Case{"scribbled pages", cutInside}}) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        for (const char* mode : {"check ", "check --repair "}) {
            CliRun result = run(mode + quoted(path));
            EXPECT_EQ(result.exitCode, 2) << result.out;
            EXPECT_NE(result.err.find("quib-cli: "), std::string::npos);
            EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
            EXPECT_TRUE(readFile(path) == c.bytes) << "the file was changed";
        }
    }
}

TEST_F(CheckCommand, a_missing_file_or_wrong_arguments_exit_2) {
    CliRun missing = run("check " + quoted(dir.file("none.quib")));
    EXPECT_EQ(missing.exitCode, 2);
    // The error names the missing path, and the tool must not create the file. A check with no
    // path is an argument error and also exits 2.
    EXPECT_EQ(missing.err, "quib-cli: no such store file: " + dir.file("none.quib") + "\n");
    EXPECT_FALSE(fileExists(dir.file("none.quib")));
    EXPECT_EQ(run("check").exitCode, 2);
}

}  // namespace
}  // namespace quib::test
