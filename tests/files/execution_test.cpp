// What executing an item does by its type, and the file steps: anchors, the text panel's size
// limit, the txtView option, programs, moved files and the file search.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/subsystems.h"
#include "files/desktop_gate.h"
#include "files/execution_fixture.h"
#include "files/file_paths.h"
#include "files/size_text.h"
#include "model/type_ids.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

// One row of the by-type table: lines build the tree, item is the text of the node executed,
// alternate picks alternate execution, handled is the result ex_execute must return, and
// shellCalls are the desktop calls expected, in order, after "$D" is replaced.
struct TypeCase {
    const char* name;
    std::vector<std::string> lines;
    std::string item;  // the text of the node executed
    bool alternate;
    bool handled;
    std::vector<std::string> shellCalls;
};

// Each TypeCase gets its own fixture and temp folder, so files written for one case never exist
// for another.
class ExecutionByType : public ExecutionTest, public testing::WithParamInterface<TypeCase> {};

// "$D" in a case stands for the temp folder; its files exist (only an existing file reaches the
// desktop).
std::string inFolder(std::string text, const std::string& folder) {
    // Only the first "$D" is replaced. For example, "\t\t# $D/song.MP3" with the folder /tmp/x
    // becomes "\t\t# /tmp/x/song.MP3".
    const size_t at = text.find("$D");
    return at == std::string::npos ? text : text.replace(at, 2, folder);
}

TEST_P(ExecutionByType, decides_by_type) {
    const TypeCase& c = GetParam();
    std::vector<std::string> lines, calls;
    // The check looks at the raw line but cuts the path from the replaced one, taking everything
    // after "# ". A line with a fixed path such as "/m/cover.jpg" is never written, so that file
    // does not exist.
    for (const std::string& line : c.lines) {
        lines.push_back(inFolder(line, files.path()));
        if (line.find("# $D") != std::string::npos)
            writeFile(lines.back().substr(lines.back().find("# ") + 2), "x");
    }
    // Expected calls get the same replacement, so they name the real temp folder.
    for (const std::string& call : c.shellCalls) calls.push_back(inFolder(call, files.path()));
    // open must come after the files are written, because the executor checks on disk whether they
    // exist.
    open(lines);
    // A false result means the executor passed the item on, not that it failed: the encyclopedia
    // cases open a page and still return false.
    EXPECT_EQ(execute(c.item, c.alternate), c.handled);
    EXPECT_EQ(shell().calls(), calls);
    // The streamed front() is evaluated only when the expectation fails, that is, when at least
    // one message exists.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
}

// The names given in the cases become the test names. In media_without_media no file is created,
// so nothing plays, yet the item counts as handled; in media_plays_first_playable the picture is
// skipped and only the first playable file is opened.
INSTANTIATE_TEST_SUITE_P(
    Types, ExecutionByType,
    testing::Values(
        // A media item plays only audio or video: a picture and a document are passed over,
        // and it still counts as handled so nothing else is tried.
        TypeCase{"media_without_media",
                 {"Root", "\t<:Tape", "\t\t# /m/cover.jpg", "\t\t# /m/notes.pdf"},
                 "Tape",
                 false,
                 true,
                 {}},
        TypeCase{
            "media_plays_first_playable",
            {"Root", "\t<:Tape", "\t\t# $D/cover.jpg", "\t\t# $D/song.MP3", "\t\t# $D/other.ogg"},
            "Tape",
            false,
            true,
            {"open $D/song.MP3"}},
        TypeCase{"mail",
                 {"Root", "\t#mailto:a@b.example"},
                 "a@b.example",
                 false,
                 true,
                 {"open mailto:a@b.example"}},
        TypeCase{"mail_alternate_same",
                 {"Root", "\t#mailto:a@b.example"},
                 "a@b.example",
                 true,
                 true,
                 {"open mailto:a@b.example"}},
        TypeCase{"web",
                 {"Root", "\t#http://example.org/a"},
                 "example.org/a",
                 false,
                 true,
                 {"open http://example.org/a"}},
        TypeCase{"encyclopedia_opens_and_goes_on",
                 {"Root", "\t,.wp.de_cat::  -  \xC4pfel und Birnen // alt"},
                 "wp.de_cat::  -  \xC4pfel und Birnen // alt",
                 false,
                 false,
                 {"open http://de.wikipedia.org/wiki/Kategorie:%C4pfel_und_Birnen"}},
        TypeCase{"encyclopedia_without_title",
                 {"Root", "\t,.wp.en_nothing"},
                 "wp.en_nothing",
                 false,
                 false,
                 {}},
        TypeCase{"note_not_handled", {"Root", "\t. plain"}, "plain", false, false, {}}),
    test::byName);

// The Feed item directly under Root is handled (true). The feed-typed child of "holder" returns
// false, which leaves it to the later handlers.
TEST_F(ExecutionTest, a_link_of_a_feed_type_is_left_to_the_rest_of_the_chain) {
    open({"Root", "\t#>Feed", "\t. holder", "\t\t\xB0#>Feed"});
    EXPECT_FALSE(executor().ex_execute(node("holder")->child(0), false, true));
    EXPECT_TRUE(executor().ex_execute(root()->child(0), false, true));
}

// The download folder is set to a path that was never created. The download stops at that check,
// so no shell call is made and only the message tells that it ran.
TEST_F(ExecutionTest, a_web_item_under_alternate_execution_downloads_instead_of_opening) {
    open({"Root", "\t#http://127.0.0.1:9/page.html"});
    core().settings().down = data.file("no such folder");
    EXPECT_TRUE(execute("127.0.0.1:9/page.html", true));
    EXPECT_TRUE(shell().calls().empty());
    // The page download ran: it wants a download folder first, which is not there.
    ASSERT_FALSE(ui.messages().empty());
    // rfind with a start of 0 succeeds only at index 0, so this compares the message's beginning
    // and leaves out the path after it.
    EXPECT_EQ(ui.messages().back().rfind("Download Directory not found:", 0), 0u)
        << ui.messages().back();
}

// open switched tlsFirst off, so it is switched on again after open. The Yes queued beforehand
// answers the TLS question, and the address goes out with "https".
TEST_F(ExecutionTest, a_web_item_goes_out_as_https_after_yes_to_the_tls_question) {
    open({"Root", "\t#http://example.org/a"});
    core().subsystems().net().options().tlsFirst = true;
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(execute("example.org/a"));
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open https://example.org/a"}));
}

TEST_F(ExecutionTest, an_anchor_is_left_out_of_the_checks_and_goes_to_the_browser) {
    const std::string page = file("page.htm", "<p>");
    open({"Root", "\t# " + page + "#part2"});
    EXPECT_TRUE(execute(page + "#part2"));
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open file://" + page + "#part2"}));
    // The item keeps its anchor.
    EXPECT_EQ(root()->child(0)->text(), page + "#part2");
}

// files.file only forms the path; unlike the fixture's file(), it writes nothing, so gone.htm is
// missing. The question names the path without "#top". Cancel ends the step: it is still handled,
// and nothing goes to the desktop.
TEST_F(ExecutionTest, a_missing_file_with_an_anchor_asks_for_the_search_without_the_anchor) {
    const std::string page = files.file("gone.htm");
    open({"Root", "\t# " + page + "#top"});
    ui.answerNext(Answer::Cancel);
    EXPECT_TRUE(execute(page + "#top"));
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"File not found: \"" + page + "\r\rSearch for file?"}));
    EXPECT_TRUE(shell().calls().empty());
}

// The limit is exclusive: 65534 bytes load into the panel, along with the path and the node's data
// as its item index, while 65535 bytes raise the question.
TEST_F(ExecutionTest, a_text_below_65535_bytes_is_shown_and_one_of_65535_bytes_is_not) {
    const std::string small = file("small.txt", std::string(65534, 'a'));
    const std::string edge = file("edge.txt", std::string(65535, 'b'));
    open({"Root", "\t# " + small, "\t# " + edge});
    EXPECT_TRUE(execute(small));
    EXPECT_EQ(shown().text(), std::string(65534, 'a'));
    EXPECT_EQ(panel().viewerFilePath(), small);
    EXPECT_EQ(panel().viewerItemIx(), node(small)->data());
    EXPECT_TRUE(shell().calls().empty());

    // Cancel leaves both the panel and the desktop untouched, while Ok hands the file to the
    // desktop's opener.
    ui.answerNext(Answer::Cancel);
    EXPECT_TRUE(execute(edge));
    EXPECT_EQ(ui.questions().back(), "File size too large for internal editor. Execute file?");
    EXPECT_TRUE(shell().calls().empty());
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(execute(edge));
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open " + edge}));
    // The small text stays in the panel: the big one never replaced it.
    EXPECT_EQ(panel().viewerFilePath(), small);
}

// With txtView off, a page goes to the desktop and the panel stays empty. With txtView on, the
// same page loads into the panel and the call count stays at 1.
TEST_F(ExecutionTest, the_txtview_option_decides_between_panel_and_program_for_pages) {
    const std::string page = file("index.html", "<html>\xE4</html>");
    open({"Root", "\t# " + page});
    EXPECT_TRUE(execute(page));
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open " + page}));
    EXPECT_FALSE(panel().fileLoaded());
    executor().setTxtView(true);
    EXPECT_TRUE(execute(page));
    EXPECT_EQ(shell().calls().size(), 1u);
    // Not valid UTF-8: read as Windows-1252, shown as the letter it stands for.
    EXPECT_EQ(shown().text(), "<html>\xC3\xA4</html>");
    EXPECT_TRUE(ui.questions().empty());
}

// Showing a picture also moves the selection from "other" to the picture's node and puts that node
// first in the history.
TEST_F(ExecutionTest, a_picture_goes_to_the_picture_panel_and_selects_its_item) {
    const std::string picture = file("photo.JPG", "not decoded here");
    open({"Root", "\t. other", "\t# " + picture});
    select(node("other"));
    EXPECT_TRUE(execute(picture));
    EXPECT_EQ(shown().picture(), picture);
    EXPECT_EQ(panel().imagePanePath(), picture);
    EXPECT_EQ(core().session().tree().selected(), node(picture));
    EXPECT_EQ(core().session().history().entries().front().node, node(picture));
}

// The file's name ends in ".imw.txt". Yes hands the path to the injected opener and does not load
// the panel. No loads the same file as text into the panel, and the opener is not called again, so
// opened keeps one entry.
TEST_F(ExecutionTest, a_collection_file_opens_its_windows_on_yes_and_the_text_on_no) {
    const std::string list = file("trip.imw.txt", "/pics/a.jpg\r\n0012 0034 0640 0480\r\n");
    open({"Root", "\t# " + list});
    std::vector<std::string> opened;
    executor().setCollectionOpener([&](const std::string& path) { opened.push_back(path); });
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(execute(list));
    EXPECT_EQ(ui.questions().back(), "Show Image Windows Collection?");
    EXPECT_EQ(opened, std::vector<std::string>{list});
    EXPECT_FALSE(panel().fileLoaded());
    ui.answerNext(Answer::No);
    EXPECT_TRUE(execute(list));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(panel().viewerFilePath(), list);
    EXPECT_TRUE(shell().calls().empty());
}

// The folder a started program ran in, from the marker it writes there; empty when it never
// wrote one.
std::string markerFolder(const std::string& marker) {
    // The program runs apart from the test, so the marker is polled up to 500 times at 10 ms,
    // about five seconds in all.
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) ::usleep(10000);
    std::string text = readFile(marker);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The script, the binary and the .desktop launcher each raise the question. No runs nothing,
// leaving no call and no message.
TEST_F(ExecutionTest, a_program_is_run_only_after_yes_with_no_preset) {
    // The script writes where it ran: its own folder, not the window's.
    const std::string script = file("setup.sh", "#!/bin/sh\npwd > ran-here\n");
    const std::string binary = file("tool", std::string("\x7F"
                                                        "ELF\x02\x01",
                                                        6));
    const std::string launcher = file("app.desktop", "[Desktop Entry]\n");
    const std::string document = file("paper.pdf", "%PDF");
    // The document with execute bits is opened later without any question, so the bits alone do
    // not make it a program.
    chmod(document.c_str(), 0755);  // execute bits on a document (a FAT stick) are no program
    open({"Root", "\t# " + script, "\t# " + binary, "\t# " + launcher, "\t# " + document});
    for (const std::string& program : {script, binary, launcher}) {
        ui.answerNext(Answer::No);
        EXPECT_TRUE(execute(program));
        EXPECT_EQ(ui.questions().back(), program + " is a program. Run it?");
    }
    EXPECT_TRUE(shell().calls().empty());
    EXPECT_TRUE(ui.messages().empty());
    // After Yes the script runs without the desktop; its marker proves it ran with its own folder
    // as the working folder.
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(execute(script));
    // The canonical form is compared, so a temp folder reached through a symbolic link still
    // matches what pwd prints.
    EXPECT_EQ(markerFolder(files.file("ran-here")),
              std::filesystem::canonical(files.path()).string());
    EXPECT_TRUE(execute(document));
    // The script was run, not handed to the desktop's opener.
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open " + document}));
    EXPECT_TRUE(ui.messages().empty());
}

// The reasons are the standard system error texts for a missing execute permission, an unrunnable
// binary and a missing interpreter named after "#!".
TEST_F(ExecutionTest, a_program_that_cannot_start_says_which_and_why) {
    const std::string elf = std::string(
        "\x7F"
        "ELF\x02\x01",
        6);
    const std::string locked = file("locked", elf);  // a program without execute permission
    const std::string broken = file("broken", elf);  // executable, but no whole program
    chmod(broken.c_str(), 0755);
    const std::string lost = file("lost.sh", "#!/nonexistent/shell\n");
    const struct {
        std::string program;
        std::string why;
    } cases[] = {
        {locked, "Permission denied"},
        {broken, "Exec format error"},
        {lost, "No such file or directory"},
    };
    std::vector<std::string> lines = {"Root"};
    for (const auto& c : cases) lines.push_back("\t# " + c.program);
    open(lines);
    for (const auto& c : cases) {
        // ui.clear() runs before each case, so the messages hold exactly one entry per case: the
        // path, "\r\r", then the reason.
        ui.clear();
        ui.answerNext(Answer::Yes);
        EXPECT_TRUE(execute(c.program));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Could not start the program " +
                                                          c.program + "\r\r" + c.why})
            << c.program;
    }
    EXPECT_TRUE(shell().calls().empty());
}

// A desktop without a browser or a handler for the file: its opener fails.
class FailingShell : public RecordingShell {
public:
    // The base class records the call before false is returned, so calls() still shows that the
    // open was tried.
    bool openDocument(const std::string& pathOrAddress) override {
        RecordingShell::openDocument(pathOrAddress);
        return false;
    }
};

// Each case gets a fresh ui and shell. The message depends on the kind of target: web, mail or
// file. The web and mail messages share the noBrowser tail.
TEST(DesktopGate, an_opening_the_desktop_fails_says_what_and_why) {
    TempDir dir;
    const std::string page = dir.file("page.pdf");
    writeFile(page, "%PDF");
    const std::string noBrowser =
        " to hand it to. Set a default one, and make sure xdg-utils is installed.";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"http://127.0.0.1/a",
         "Could not open http://127.0.0.1/a\r\rThe desktop found no web browser" + noBrowser},
        {"mailto:a@example.org",
         "Could not open mailto:a@example.org\r\rThe desktop found no mail program" + noBrowser},
        {page, "Could not open " + page +
                   "\r\rThe desktop found no program for this kind of file. Set a default "
                   "program for it, and make sure xdg-utils is installed."},
    };
    for (const auto& c : cases) {
        TestUi ui;
        FailingShell shell;
        EXPECT_FALSE(openOnDesktop(c.text, {}, ui, shell)) << c.text;
        EXPECT_EQ(shell.calls().size(), 1u) << c.text;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.text;
    }
}

TEST(DesktopGate, only_web_and_mail_addresses_and_existing_local_paths_pass) {
    TempDir dir;
    writeFile(dir.file("page.htm"), "<p>");
    const std::string fifo = dir.file("pipe");
    // A FIFO exists but is neither a file nor a folder. It is refused as a plain path and as a
    // "file:" address.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    using Kind = DesktopTarget::Kind;
    struct Case {
        std::string text;
        Kind kind;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"http://example.org/a", Kind::Web, "http://example.org/a"},
        {"HTTPS://example.org", Kind::Web, "HTTPS://example.org"},
        {"mailto:a@example.org", Kind::Mail, "mailto:a@example.org"},
        {dir.path(), Kind::LocalPath, dir.path()},
        {dir.file("page.htm#part"), Kind::LocalPath, dir.file("page.htm#part")},
        {"file://localhost" + dir.file("page.htm") + "#p%201", Kind::LocalPath,
         dir.file("page.htm#p 1")},
        {"file://" + dir.path() + "/", Kind::LocalPath, dir.path() + "/"},
        {"http:example.org", Kind::Refused, ""},
        {"ftp://example.org/x", Kind::Refused, ""},
        {"javascript:alert(1)", Kind::Refused, ""},
        {"smb://server/share", Kind::Refused, ""},
        {"file://server" + dir.file("page.htm"), Kind::Refused, ""},
        {fifo, Kind::Refused, ""},
        {"file://" + fifo, Kind::Refused, ""},
        {dir.file("missing.htm"), Kind::Refused, ""},
        {"page.htm", Kind::Refused, ""},
    };
    for (const Case& c : cases) {
        const DesktopTarget t = desktopTarget(c.text);
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.target, c.target) << c.text;
    }
}

// An item may hold a path written as a "file:" address (an item tree file, a paste, a store
// from elsewhere): it is checked as the path it names, so a program still asks first, and what
// names no local file or folder never reaches the desktop.
TEST_F(ExecutionTest, a_file_address_is_checked_as_the_path_it_names) {
    // The space in the name is what "%20" in escaped must decode to before the program check can
    // find the script.
    const std::string script = file("my setup.sh", "#!/bin/sh\necho hi\n");
    const std::string binary = file("tool", std::string("\x7F"
                                                        "ELF\x02\x01",
                                                        6));
    const std::string document = file("paper.pdf", "%PDF");
    // mkfifo creates this node, and file() is not used, so nothing is written to it.
    const std::string fifo = files.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string escaped = "file://" + files.path() + "/my%20setup.sh";
    const std::string refused =
        "Not opened: only existing local files and folders, web and mail addresses are handed "
        "to the desktop\r\r";
    struct Case {
        std::string item;
        std::string question;  // asked and answered No
        std::string message;   // shown
        std::string opened;    // reached the desktop
    };
    // The cases cover a foreign host, an encoded NUL byte, and the "javascript:" and "data:"
    // schemes. Each is refused with the fixed text followed by the item's text.
    const std::vector<Case> cases = {
        {escaped, script + " is a program. Run it?", "", ""},
        {"FILE://localhost" + binary, binary + " is a program. Run it?", "", ""},
        {"file://" + document, "", "", "open " + document},
        {"file://evil.example" + binary, "", refused + "file://evil.example" + binary, ""},
        {"file://" + binary + "%00x", "", refused + "file://" + binary + "%00x", ""},
        // A FIFO is no file: looked for as a missing one, never opened.
        {"file://" + fifo, "File not found: \"" + fifo + "\r\rSearch for file?", "", ""},
        {"javascript:alert(1)", "", refused + "javascript:alert(1)", ""},
        {"data:text/html,x", "", refused + "data:text/html,x", ""},
    };
    std::vector<std::string> lines = {"Root"};
    for (const Case& c : cases) lines.push_back("\t# " + c.item);
    open(lines);
    for (const Case& c : cases) {
        ui.clear();
        // Shell calls build up across cases while ui is cleared, so only the calls made after this
        // count are compared.
        const size_t callsBefore = shell().calls().size();
        // A No is queued only for a case that expects a question. The program cases therefore stop
        // after asking, and the FIFO case asks about a search and never opens anything.
        if (!c.question.empty()) ui.answerNext(Answer::No);
        execute(c.item);
        EXPECT_EQ(ui.questions(), c.question.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.question})
            << c.item;
        EXPECT_EQ(ui.messages(), c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message})
            << c.item;
        const std::vector<std::string> calls(shell().calls().begin() + callsBefore,
                                             shell().calls().end());
        EXPECT_EQ(calls, c.opened.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.opened})
            << c.item;
    }
}

// In alternate execution the file's folder is the target. Yes asks the desktop to "explore" it and
// No to "open" it. For a missing folder, only a message comes and no call is made.
TEST_F(ExecutionTest, alternate_execution_opens_the_folder_or_reports_a_missing_one) {
    const std::string doc = file("sub/doc.odt");
    open({"Root", "\t# " + doc, "\t# /no/such/folder/x.txt"});
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(execute(doc, true));
    ui.answerNext(Answer::No);
    EXPECT_TRUE(execute(doc, true));
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"explore " + files.file("sub"),
                                                         "open " + files.file("sub")}));
    EXPECT_TRUE(execute("/no/such/folder/x.txt", true));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"DIR not exist: '/no/such/folder'"}));
}

// Two "drives": the item's file was on A, which holds it no more; B has it at the same place.
class MovedFileTest : public ExecutionTest {
protected:
    // A stays empty, so an item pointing into A names a missing file, while B gets the target
    // folder.
    void SetUp() override {
        ExecutionTest::SetUp();
        driveA = files.file("A");
        driveB = files.file("B");
        std::filesystem::create_directories(driveA);
        std::filesystem::create_directories(driveB + "/target");
    }
    // Mount points and the target folder are set after open, and they make A and B count as drives
    // for the lookup.
    void openWithItem(const std::string& path) {
        open({"Root", "\t# " + path});
        executor().setMountPoints({"/", driveA, driveB});
        executor().setTargetFolder(driveB + "/target");
    }
    std::string driveA, driveB;
};

// The item's path is the same below B as below A: A/docs/report.txt#sec becomes
// B/docs/report.txt#sec. The anchor and the txFile type are kept, and one undo restores the old
// text.
TEST_F(MovedFileTest, the_drive_is_renamed_on_ok_and_undo_brings_the_old_path_back) {
    const std::string moved = file("B/docs/report.txt", "moved");
    const std::string old = driveA + "/docs/report.txt#sec";
    openWithItem(old);
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(execute(old));
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"File not exist, but in analog path at drive of "
                                        "targetBox-item.\r\rRename drive in file-item?"}));
    EXPECT_EQ(root()->child(0)->text(), moved + "#sec");
    EXPECT_EQ(root()->child(0)->type(), txFile);
    // Execution ends with the rename: the file was not shown.
    EXPECT_FALSE(panel().fileLoaded());
    editor().undo();
    EXPECT_EQ(root()->child(0)->text(), old);
}

// No copy exists at B/elsewhere, so the file is found by name in B/target instead, and the item is
// pointed straight at it.
TEST_F(MovedFileTest, a_file_found_in_the_target_folder_is_pointed_at_there) {
    const std::string there = file("B/target/report.txt", "here");
    const std::string old = driveA + "/elsewhere/report.txt";
    openWithItem(old);
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(execute(old));
    EXPECT_EQ(ui.questions().back(),
              "File not exist, but in DIR of targetBox-item.\r\rRename file-item?");
    EXPECT_EQ(root()->child(0)->text(), there);
    ui.answerNext(Answer::Ok);  // undo may not move the file, only the item's address
    editor().undo();
    EXPECT_EQ(root()->child(0)->text(), old);
}

// The two answers are used in order: Cancel refuses the drive rename, and Ok accepts the search.
TEST_F(MovedFileTest, cancel_leads_to_the_search_which_re_points_the_item) {
    file("B/docs/report.txt", "moved");
    const std::string found = file("home-copy/deep/report.txt", "copy");
    const std::string old = driveA + "/docs/report.txt";
    openWithItem(old);
    dialogs.action = FoundFile::Action::RePoint;
    ui.answerNext(Answer::Cancel);
    ui.answerNext(Answer::Ok);
    // The search starts in the home folder: here the temp folder holding the copy.
    shell().setSpecialFolder(SpecialFolder::Home, files.file("home-copy"));
    EXPECT_TRUE(execute(old));
    ASSERT_EQ(ui.questions().size(), 2u);
    EXPECT_EQ(ui.questions()[1], "File not found: \"" + old + "\r\rSearch for file?");
    EXPECT_EQ(dialogs.searchedName, "report.txt");
    EXPECT_EQ(dialogs.offeredRoots,
              (std::vector<std::string>{files.file("home-copy"), driveB + "/target"}));
    EXPECT_EQ(root()->child(0)->text(), found);
    ui.answerNext(Answer::Ok);  // undo may not move the file, only the item's address
    editor().undo();
    EXPECT_EQ(root()->child(0)->text(), old);
}

// The search runs on the selected item through a command, not through execution. OpenFolder
// explores the hit's folder and leaves the item's text unchanged.
TEST_F(ExecutionTest, the_item_file_search_opens_the_folder_of_the_hit) {
    const std::string found = file("where/list.txt");
    open({"Root", "\t# /gone/list.txt"});
    shell().setSpecialFolder(SpecialFolder::Home, files.path());
    dialogs.action = FoundFile::Action::OpenFolder;
    select(node("/gone/list.txt"));
    ui.answerNext(Answer::Yes);
    core().dispatchCommand(kTagSearchItemFile);
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"explore " + files.file("where")}));
    EXPECT_EQ(root()->child(0)->text(), "/gone/list.txt");
}

// For a file that exists, the status starts with "   ~" and ends with its size as sizeText gives
// it. For a missing file, the status shows a fixed hint, and a sound event is raised.
TEST_F(ExecutionTest, file_info_shows_size_and_times_or_the_search_hint) {
    const std::string doc = file("info.txt", std::string(1536, 'i'));
    open({"Root", "\t# " + doc, "\t# /gone/info.txt"});
    executor().ex_fileInfo(node(doc));
    EXPECT_EQ(status().substr(0, 4), "   ~");
    EXPECT_NE(status().find(" / *"), std::string::npos);
    const std::string size = " / " + sizeText(1536, true, true);
    ASSERT_GT(status().size(), size.size());
    EXPECT_EQ(status().substr(status().size() - size.size()), size);
    executor().ex_fileInfo(node("/gone/info.txt"));
    EXPECT_EQ(status(), "   > > > > - file not found - Search for File => Ctrl+Return");
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
}

// listGoInto(0) enters the first entry of the list shown for "folder". The status then gives the
// 5-byte size of the file.
TEST_F(ExecutionTest, entering_a_file_item_in_the_list_shows_its_facts) {
    const std::string doc = file("entered.txt", "12345");
    open({"Root", "\t. folder", "\t\t# " + doc});
    ASSERT_TRUE(core().session().contentList().showListView(node("folder"), false));
    core().subsystems().exec().listGoInto(0);
    EXPECT_EQ(status().substr(0, 4), "   ~");
    EXPECT_NE(status().find("5 Byte"), std::string::npos) << status();
}

// After the file loads into the panel, the standard editor empties the panel and opens the file on
// the desktop once.
TEST_F(ExecutionTest, the_standard_editor_closes_the_panel_and_hands_the_file_over) {
    const std::string doc = file("plain.txt", "text");
    open({"Root", "\t# " + doc});
    ASSERT_TRUE(execute(doc));
    ASSERT_TRUE(panel().fileLoaded());
    exec().openInStandardEditor();
    EXPECT_FALSE(panel().fileLoaded());
    EXPECT_EQ(shell().calls(), (std::vector<std::string>{"open " + doc}));
}

}  // namespace
}  // namespace quib::test
