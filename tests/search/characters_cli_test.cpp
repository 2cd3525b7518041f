// Texts in many scripts and store names outside ASCII, through quib-cli as a script uses it:
// txt2db of a UTF-8 file, db2txt in both encodings, search.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Each sample is one note line, given twice: the UTF-8 bytes written into the input file, and the
// bytes db2txt must write without --utf8. Characters that Windows-1252 holds stay single bytes
// there, and all others become decimal character references.
struct Sample {
    const char* utf8;
    const char* stored;  // as db2txt writes it in Windows-1252
};

// The samples use UTF-8 sequences of several lengths and end with a combining mark that has no
// code page byte. This makes txt2db, db2txt and search cross both the byte path and the reference
// path.
const Sample kSamples[] = {
    {"Gr\xC3\xBC\xC3\x9F"
     "e aus K\xC3\xB6ln",
     "Gr\xFC\xDF"
     "e aus K\xF6ln"},
    {"\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "&#321;\xF3"
     "d&#378;"},
    {"\xC5\x98"
     "e\xC5\x99icha",
     "&#344;e&#345;icha"},
    {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
     "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"},
    {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "&#913;&#952;&#942;&#957;&#945;"},
    {"\xE6\x9D\xB1\xE4\xBA\xAC", "&#26481;&#20140;"},
    {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "&#1587;&#1604;&#1575;&#1605;"},
    {"\xF0\x9F\x99\x82", "&#128578;"},
    {"q\xCC\x83", "q&#771;"},  // a combining tilde without a precomposed letter
};

// The store's lines below its root, as db2txt writes them: one ". text" line each.
std::string noteLines(bool utf8) {
    std::string text;
    for (const Sample& s : kSamples)
        text += std::string("\t. ") + (utf8 ? s.utf8 : s.stored) + "\r\n";
    return text;
}

std::string q(const std::string& path) {
    // Single quotes keep a path with blanks or non-ASCII bytes as one word on the command line. A
    // path that held a quote itself would be split.
    return "'" + path + "'";
}

std::string withoutCarriageReturns(std::string text) {
    // Lets a comparison pass whether the output ends its lines in CRLF or LF.
    std::erase(text, '\r');
    return text;
}

class CharactersCli : public ::testing::Test {
protected:
    void SetUp() override {
        // A store named in Cyrillic in a folder named in Chinese.
        folder = dir.file("\xE7\xAD\x86\xE8\xAE\xB0");
        // mkdir fails if the folder already exists. The ASSERT then ends SetUp, so no test runs
        // against a store that was never made.
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        store = folder + "/\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8.quib";
        // The input is the root line followed by every sample as a note below it, all in UTF-8.
        writeFile(dir.file("in.txt"), "\xE2\x96\xA0 Root\r\n" + noteLines(true));
        // Every test starts from this store. A nonzero exit shows the CLI's stderr in the failure.
        CliRun made = runCli("txt2db " + q(dir.file("in.txt")) + " " + q(store));
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    TempDir dir;
    std::string folder;
    std::string store;
};

TEST_F(CharactersCli, txt2db_writes_the_store_under_its_exact_name) {
    struct stat st {};
    // stat can only succeed if txt2db created the file under the exact UTF-8 bytes of its name,
    // inside the non-ASCII folder.
    EXPECT_EQ(::stat(store.c_str(), &st), 0) << store;
}

TEST_F(CharactersCli, every_script_comes_back_byte_exact_in_utf8) {
    const std::string out = dir.file("out.txt");
    // With --utf8 the notes must come back as the same bytes that went in.
    CliRun saved = runCli("db2txt --utf8 " + q(store) + " " + q(out));
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    // find is used instead of equality because the output also holds the root line.
    EXPECT_NE(withoutCarriageReturns(readFile(out)).find(withoutCarriageReturns(noteLines(true))),
              std::string::npos)
        << readFile(out);
}

TEST_F(CharactersCli, the_code_page_text_keeps_them_as_references) {
    const std::string out = dir.file("out.txt");
    // Without --utf8 the output must match the stored column, so characters outside the code page
    // appear as references.
    CliRun saved = runCli("db2txt " + q(store) + " " + q(out));
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_NE(withoutCarriageReturns(readFile(out)).find(withoutCarriageReturns(noteLines(false))),
              std::string::npos)
        << readFile(out);
}

TEST_F(CharactersCli, search_finds_each_script_given_in_utf8) {
    for (const Sample& s : kSamples) {
        // Each sample is searched for as a whole. Exit 0 means at least one hit, and the hit line
        // carries the ". " type chars in front of the text.
        CliRun found = runCli("search " + q(store) + " " + q(s.utf8));
        EXPECT_EQ(found.exitCode, 0) << s.utf8 << ": " << found.err;
        EXPECT_NE(found.out.find(std::string(". ") + s.utf8), std::string::npos) << found.out;
    }
}

TEST_F(CharactersCli, search_ignores_case_in_every_cased_script_unless_told_not_to) {
    const struct {
        const char* typed;
        const char* found;  // the stored line it finds
    } cases[] = {
        {"\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",  // москва
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},                                // ŁÓDŹ
        {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",  // αθήνα
         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
    };
    for (const auto& c : cases) {
        CliRun found = runCli("search " + q(store) + " " + q(c.typed));
        EXPECT_EQ(found.exitCode, 0) << c.typed << ": " << found.err;
        EXPECT_NE(found.out.find(std::string(". ") + c.found), std::string::npos) << found.out;
        // With --case the same typed text must find nothing (exit 1). This shows that the hit
        // above came from case folding.
        EXPECT_EQ(runCli("search --case " + q(store) + " " + q(c.typed)).exitCode, 1) << c.typed;
    }
}

TEST_F(CharactersCli, a_code_page_file_comes_back_byte_exact) {
    // Not UTF-8: the whole file is Windows-1252, and its bytes are kept.
    const std::string text = "\xA6 Root\r\n\t. caf\xE9 \x80 5\r\n";
    writeFile(dir.file("cp.txt"), text);
    // The store name here is ASCII, so only the encoding of the file content is under test.
    const std::string cpStore = dir.file("cp.quib");
    ASSERT_EQ(runCli("txt2db " + q(dir.file("cp.txt")) + " " + q(cpStore)).exitCode, 0);
    ASSERT_EQ(runCli("db2txt " + q(cpStore) + " " + q(dir.file("back.txt"))).exitCode, 0);
    // The note line must come back unchanged from a db2txt without --utf8, with no byte turned
    // into a reference.
    EXPECT_NE(readFile(dir.file("back.txt")).find("\t. caf\xE9 \x80 5"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
