/*
 * Runs the quib-cli binary's devo command as a child process and checks what it prints and how it
 * exits. The devo helper builds one shell command per run, reads standard output through a pipe
 * and collects standard error from a file inside the temporary HOME. The first test analyses a
 * saved wikitext file and a saved page. The second checks that each refused argument exits with 1,
 * prints nothing and names its reason on standard error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "devo_test_support.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Result of one CLI run; exitCode keeps -1 when the process could not be started or did not exit
// normally.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs quib-cli devo with HOME in a temp folder (no settings file: the defaults apply).
CliRun devo(const test::TempDir& home, const std::string& argument) {
    const std::string errFile = home.file("stderr.txt");
    // Emptying XDG_CONFIG_HOME keeps a settings file outside the temp HOME from being found, and
    // stderr goes to a file so the pipe carries only the tree text.
    const std::string command = "HOME='" + home.path() + "' XDG_CONFIG_HOME= '" + QUIB_CLI +
                                "' devo '" + argument + "' 2>'" + errFile + "'";
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen returns the default run, so the test's exit-code check fails instead of
    // reading a null pipe.
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code; a run ended by a signal maps to -1 rather than
    // to an arbitrary number.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = test::readFile(errFile);
    return run;
}

TEST(DevoCli, prints_the_tree_text_of_saved_wikitext_and_pages_in_utf8) {
    test::TempDir home;
    const std::string wikitext = home.file("wp_w__Harbour_Town__26_1211__(en).txt");
    test::writeFile(wikitext, test::devoFixture("harbour_town.wiki"));
    const std::string page = home.file("wp__Harbour_Town__26_1211__(en).htm");
    test::writeFile(page, test::devoFixture("harbour_town.html"));

    // A wikitext file name is marked "(API-file)" in the root line, and its count 30 matches the
    // raw analysis of the same fixture.
    const CliRun raw = devo(home, wikitext);
    EXPECT_EQ(raw.exitCode, 0) << raw.err;
    EXPECT_NE(raw.out.find(" (API-file) n= 30\r\n\t#http://en.wikipedia.org/wiki/Harbour_Town\r\n"),
              std::string::npos)
        << raw.out;
    // The saved page goes through the HTML analysis, whose content lemma lines carry a space after
    // ",." and whose text the CLI prints in UTF-8.
    const CliRun saved = devo(home, page);
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_NE(saved.out.find("\t,. wp.en_lem::  -  Caf\xC3\xA9 Wend\r\n"), std::string::npos)
        << saved.out;
}

TEST(DevoCli, refusals_exit_1_with_the_reason) {
    test::TempDir home;
    const std::string notes = home.file("notes.txt");
    test::writeFile(notes, "x");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {notes, "illegal file type, cancelled"},
        {"https://en.wikiquote.org/wiki/Harbour_Town", "Oops! Selected item must be Wikipedia"},
        {home.file("wp_w__Missing__26_1211__(en).txt"), "File not found or not readable"},
    };
    // The three cases are: a .txt without the wikitext name pattern, a web address on another wiki
    // host, and a well-named wikitext file that does not exist.
    for (const auto& [argument, reason] : cases) {
        SCOPED_TRACE(argument);
        const CliRun run = devo(home, argument);
        EXPECT_EQ(run.exitCode, 1);
        // A refusal must write no tree text at all to standard output, only the reason to standard
        // error.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace quib
