// The pad's core on a real store: levels with their entries, flags and targets, the link
// rule, choosing and executing, and the requests it posts to the main window.
#include "pad/pad.h"

#include <deque>

#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// Files, web items, music with a cover, a person with a portrait, a link, a shared leaf,
// blank lines.
const std::vector<std::string> kStore = {
    "Root",
    "\tShelf",
    "\t\t",
    "\t\t. first note",
    "\t\t# /pics/sea.jpg",
    "\t\t#http://example.org/page",
    "\t\t_ Album",
    "\t\t\t< cover art",
    "\t\t\t\t# /pics/album.jpg",
    "\t\t\t_# Title one",
    "\t\t\t\t# /music/one.mp3",
    "\t\t! Ada Lovelace",
    "\t\t\t< portrait",
    "\t\t\t\t# /pics/ada.png",
    "\t\t<# Film",
    "\t\t\t# /films/film.mp4",
    "\t\t< Drawing",
    "\t\t\t# /pics/drawing.bmp",
    "\t\t. shared words",
    "\t\t\xB0. origin item",
    "\t\t. lonely",
    "\tOther",
    "\t\t. shared words",
    "\t\t. origin item",
    "\t\t\t. below the origin",
};

// The host the main window would be: posted calls wait in a queue the test runs.
struct RecordingHost : PadHost {
    // Calls are queued instead of run, so each test decides when posted work happens. The test at
    // 794 relies on this to see the level unchanged before runPosted.
    void post(std::function<void()> call) override { queue.push_back(std::move(call)); }
    // Records each executed item. Returning false stands for nothing having been launched, which
    // the test at 743 expects to end in a beep.
    bool execute(TreeNode* node) override {
        executed.push_back(node->text());
        return launches;
    }
    void restoreMainWindow() override { log += "restore;"; }
    void focusTree() override { log += "tree;"; }
    void closeKeyManager() override { log += "keybox;"; }
    void levelChanged() override { ++levels; }
    void padMessage(const std::string& text) override { line = text; }
    void showPicture(const std::string& path) override { picture = path; }
    // Runs calls until the queue is empty, including any that a running call posts.
    void runPosted() {
        while (!queue.empty()) {
            auto call = std::move(queue.front());
            queue.pop_front();
            call();
        }
    }
    std::deque<std::function<void()>> queue;
    std::vector<std::string> executed;
    std::string log, line, picture;
    int levels = 0;
    bool launches = true;
};

class PadTest : public SessionTest {
protected:
    // The pad is built only after the store is open, because it is given the session.
    void SetUp() override {
        SessionTest::SetUp();
        open(kStore);
        pad = std::make_unique<Pad>(session(), host);
    }
    // Finds an entry of the current level by its text. An unknown text is reported as a test
    // failure.
    int entryOf(const std::string& text) {
        const auto& e = pad->level().entries;
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i].text == text) return static_cast<int>(i);
        ADD_FAILURE() << "no entry " << text;
        return -1;
    }
    const PadEntry& entry(const std::string& text) {
        return pad->level().entries[static_cast<size_t>(entryOf(text))];
    }
    // choose() posts its work, so the queue is run here before the test looks at the level.
    void choose(const std::string& text) {
        pad->select(entryOf(text));
        pad->choose();
        host.runPosted();
    }
    RecordingHost host;
    std::unique_ptr<Pad> pad;
};

// Opening on "lonely" shows its parent level, Shelf, with its eleven children. Entry 0 is the
// blank line, so selection starts at 1, and the host is told of one level change.
TEST_F(PadTest, opening_on_an_item_shows_its_level_with_the_first_non_blank_entry_selected) {
    EXPECT_TRUE(pad->openOn(node("lonely")));
    EXPECT_EQ(pad->level().text, "Shelf");
    ASSERT_EQ(pad->level().entries.size(), 11u);
    EXPECT_EQ(pad->level().selected, 1);  // entry 0 is the blank line
    EXPECT_EQ(host.levels, 1);
}

struct FlagCase {
    const char* text;
    int flags;
    const char* target;
};

TEST_F(PadTest, each_kind_of_entry_gets_its_flags_and_target) {
    pad->openOn(node("lonely"));
    const FlagCase cases[] = {
        {"first note", 0, ""},
        {"/pics/sea.jpg", padLaunchTarget, "/pics/sea.jpg"},
        {"example.org/page", padLaunchTarget, "http://example.org/page"},
        {"Album", padHasChildren | padPictureTarget, "/pics/album.jpg"},
        {"Ada Lovelace", padHasChildren | padPictureTarget, "/pics/ada.png"},
        {"Film", padHasChildren | padVideoTarget, "/films/film.mp4"},
        {"Drawing", padHasChildren | padPictureTarget, "/pics/drawing.bmp"},
        {"shared words", padSharedLeaf, ""},
        {"origin item", padIsLink, ""},  // a link's sharing is its link
        {"lonely", 0, ""},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(entry(c.text).flags, c.flags);
        EXPECT_EQ(entry(c.text).target, c.target);
    }
}

// Opening on a title shows the Album level, which carries the cover as its picture. The title
// itself takes the cover as target, with the music-cover flag added to its children and launch
// flags.
TEST_F(PadTest, a_title_under_an_album_takes_the_cover_as_target_and_the_album_level_has_it) {
    pad->openOn(node("Title one"));
    EXPECT_EQ(pad->level().picture, "/pics/album.jpg");
    EXPECT_EQ(pad->level().flags, padLevelPicture);
    EXPECT_EQ(entry("Title one").flags, padHasChildren | padLaunchTarget | padMusicCover);
    EXPECT_EQ(entry("Title one").target, "/pics/album.jpg");
}

// Choosing the link goes to the level holding its origin, Other, and selects the origin there.
TEST_F(PadTest, choosing_a_link_without_children_opens_its_origins_level_with_the_origin_selected) {
    pad->openOn(node("lonely"));
    choose("origin item");
    EXPECT_EQ(pad->level().text, "Other");
    EXPECT_EQ(pad->level().entries[static_cast<size_t>(pad->level().selected)].text, "origin item");
}

// Child 1 of Other is the origin of the link, and the three Ok answers confirm the deletion.
// Choosing the link then reports "target not found" and stays on Shelf.
TEST_F(PadTest, a_link_whose_origin_is_gone_gives_target_not_found_and_keeps_the_level) {
    pad->openOn(node("lonely"));
    for (int i = 0; i < 3; ++i) ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("Other")->child(1)));
    pad->select(entryOf("origin item"));
    pad->choose();
    host.runPosted();
    EXPECT_EQ(pad->level().text, "Shelf");
    EXPECT_EQ(ui.messages().back(), "target not found");
}

// Going into Album shows its picture. Going up returns to Shelf with Album selected, and the
// history holds both visits.
TEST_F(PadTest, choosing_goes_into_entries_and_up_comes_back) {
    pad->openOn(node("lonely"));
    choose("Album");
    EXPECT_EQ(pad->level().text, "Album");
    EXPECT_EQ(host.picture, "/pics/album.jpg");
    pad->up();
    host.runPosted();
    EXPECT_EQ(pad->level().text, "Shelf");
    EXPECT_EQ(pad->level().entries[static_cast<size_t>(pad->level().selected)].text, "Album");
    ASSERT_EQ(pad->history().visits().size(), 2u);
}

// The first choose of "lonely" is refused. Choosing it again executes it, and since it has no
// target, this restores the main window, focuses the tree and selects "lonely" there.
TEST_F(PadTest, refusals_of_choose_show_in_the_pads_line) {
    pad->openOn(node("lonely"));
    choose("shared words");
    EXPECT_EQ(host.line, "Sorry, upLinks may supported in furture versions");
    choose("lonely");
    EXPECT_EQ(host.line, "Item is empty and unique");
    choose("lonely");  // chosen a second time: executed, and without target back to the tree
    EXPECT_EQ(host.log, "restore;tree;");
    EXPECT_EQ(session().tree().selected()->text(), "lonely");
}

// Only sea.jpg exists, so the web address still launches while Film's missing file is refused
// without reaching the host's execute. When the host launches nothing, exactly one UI event, a
// beep, is added.
TEST_F(PadTest, execute_launches_only_existing_files_and_web_addresses) {
    pad->setExists([](const std::string& p) { return p == "/pics/sea.jpg"; });
    pad->openOn(node("lonely"));
    const struct {
        const char* text;
        const char* line;
        size_t executed;
    } cases[] = {
        {"/pics/sea.jpg", "", 1},
        {"example.org/page", "", 2},
        {"Film", "FILE NOT EXISTS", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.line.clear();
        pad->select(entryOf(c.text));
        pad->execute();
        host.runPosted();
        EXPECT_EQ(host.line, c.line);
        EXPECT_EQ(host.executed.size(), c.executed);
    }
    host.launches = false;
    const size_t beeps = ui.events().size();
    pad->select(entryOf("example.org/page"));
    pad->execute();
    host.runPosted();
    EXPECT_EQ(ui.events().size(), beeps + 1);  // nothing launched: a plain beep
}

// Album is deleted after its entry index was taken. Each request naming that stale index gives
// exactly one "not available" message and never touches the host. GoTree needs no item, and
// together with activated it logs restore, tree and keybox.
TEST_F(PadTest, requests_on_a_deleted_item_say_it_is_not_available) {
    pad->openOn(node("lonely"));
    const int32_t ix = entry("Album").ix;
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("Album")));
    for (PadRequest code :
         {PadRequest::Open, PadRequest::Up, PadRequest::GoTreeSelect, PadRequest::Execute}) {
        SCOPED_TRACE(static_cast<int>(code));
        const size_t before = ui.messages().size();
        pad->request(code, ix);
        host.runPosted();
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back(), "Item not available (maybe deleted)");
    }
    EXPECT_EQ(host.log, "");
    pad->request(PadRequest::GoTree, ix);  // going to the tree needs no item
    pad->activated();
    host.runPosted();
    EXPECT_EQ(host.log, "restore;tree;keybox;");
}

// choose() alone leaves the level on Shelf. Only running the posted calls moves it to Album.
TEST_F(PadTest, requests_are_posted_not_run_in_the_pads_own_handler) {
    pad->openOn(node("lonely"));
    pad->select(entryOf("Album"));
    pad->choose();
    EXPECT_EQ(pad->level().text, "Shelf");
    host.runPosted();
    EXPECT_EQ(pad->level().text, "Album");
}

}  // namespace
}  // namespace quib::test
