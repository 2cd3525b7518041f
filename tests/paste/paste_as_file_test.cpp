// "Paste as File" and "Paste as ITF-File": the file's name, its questions, its content.
#include <filesystem>

#include "paste/paste_fixture.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

class PasteAsFile : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. W", "\t. X"});
        clock().set({2026, 12, 11, 14, 30, 5});
        select(node("X"));
        start = image();
    }
    // The new file item is selected after the paste.
    std::string pasted() { return session().tree().selected()->text(); }
    StoreImage start;
};

TEST_F(PasteAsFile, a_missing_download_directory_is_reported) {
    settings.down = download.file("gone");
    EXPECT_FALSE(paster().pasteAsFile(ClipboardContent{"text", {}, {}}, false));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Download Directory not found:\r" + download.file("gone") +
                                        "\r\r" + "redefine in main menu 'settings'"}));
    EXPECT_EQ(image(), start);
}

TEST_F(PasteAsFile, a_text_becomes_a_dated_text_file_after_the_question) {
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(paster().pasteAsFile(ClipboardContent{"one\r\ntwo", {}, {}}, false));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Create text-file with 2 lines?"}));
    const std::string path = download.file("paste-26_1211_1430_05.txt");
    EXPECT_EQ(readFile(path), "one\r\ntwo");
    EXPECT_EQ(pasted(), path);
    EXPECT_EQ(node("X")->previousSibling()->type(), 83);
    EXPECT_EQ(node("X")->previousSibling(), session().tree().selected());
}

TEST_F(PasteAsFile, a_refused_question_writes_nothing) {
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(paster().pasteAsFile(ClipboardContent{"one", {}, {}}, false));
    EXPECT_TRUE(fs::is_empty(download.path()));
    EXPECT_EQ(image(), start);
}

TEST_F(PasteAsFile, an_xml_text_may_become_an_xml_file) {
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(
        paster().pasteAsFile(ClipboardContent{"<?xml version=\"1.0\"?>\n<a/>", {}, {}}, false));
    EXPECT_EQ(ui.questions().back(), "Create as XML-file?");
    EXPECT_EQ(pasted(), download.file("paste-26_1211_1430_05.xml"));
}

TEST_F(PasteAsFile, an_itf_text_gets_its_particles_embedded) {
    writeFile(files.file("parts/intro.html.txt"), "<p>Hi</p>");
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(paster().pasteAsFile(
        ClipboardContent{"Page\n\t# " + files.file("parts/intro.html.txt"), {}, {}}, true));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Create ITF-File with 4 lines?"}));
    const std::string path = download.file("paste-26_1211_1430_05.itf.txt");
    EXPECT_EQ(readFile(path),
              "Page\r\n\t# x:\\itfhtmltxt\\parts\\intro.html.txt\r\n<p>Hi</p>\r\n"
              "\t# x:\\itfhtmltxt\\parts\\intro.html.txt\r\n");
    EXPECT_EQ(pasted(), path);
}

TEST_F(PasteAsFile, page_options_are_saved_without_a_question) {
    ASSERT_TRUE(paster().pasteAsFile(ClipboardContent{"[t2h_options]\r\ntitle=x", {}, {}}, false));
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(pasted(), download.file("t2h_opt__26_1211_1430_05.i2h.txt"));
}

TEST_F(PasteAsFile, a_picture_is_written_as_the_png_option_says) {
    struct Case {
        bool png;
        const char* name;
    } cases[] = {{false, "paste-26_1211_1430_05.bmp"}, {true, "paste-26_1211_1430_06.png"}};
    for (const Case& c : cases) {
        paster().options().pngImages = c.png;
        ui.answerNext(Answer::Ok);
        ASSERT_TRUE(paster().pasteAsFile(ClipboardContent{{}, {}, "PICTURE"}, false));
        EXPECT_EQ(ui.questions().back(), "Create and insert image file?");
        EXPECT_EQ(readFile(download.file(c.name)), "PICTURE");
        EXPECT_EQ(pasted(), download.file(c.name));
        clock().set({2026, 12, 11, 14, 30, 6});
    }
}

TEST_F(PasteAsFile, an_existing_name_is_refused) {
    writeFile(download.file("paste-26_1211_1430_05.bmp"), "old");
    EXPECT_FALSE(paster().pasteAsFile(ClipboardContent{{}, {}, "NEW"}, false));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"file already exists:\r\r" +
                                        download.file("paste-26_1211_1430_05.bmp")}));
    EXPECT_EQ(readFile(download.file("paste-26_1211_1430_05.bmp")), "old");
}

TEST_F(PasteAsFile, a_colour_sample_names_its_picture_file) {
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(
        paster().pasteAsFile(ClipboardContent{"cl-w765_000--255-255-255", {}, "PICTURE"}, false));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"create and insert colorSample as file?"}));
    EXPECT_EQ(pasted(), download.file("cl-w765_000--255-255-255.bmp"));
}

TEST_F(PasteAsFile, the_original_file_of_a_picture_may_be_copied_and_its_undo_offers_to_delete_it) {
    writeFile(files.file("photo.jpg"), "JPEG");
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(
        paster().pasteAsFile(ClipboardContent{{}, {files.file("photo.jpg")}, "PNG"}, false));
    const std::string copy = download.file("photo.jpg");
    EXPECT_EQ(readFile(copy), "JPEG");
    EXPECT_EQ(pasted(), copy);
    EXPECT_EQ(recorder().at(0)->flags, edFileCopied);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    editor().undo();
    EXPECT_EQ(ui.questions().back(), "Delete this copy of a file?\r\r" + copy);
    EXPECT_EQ(image(), start);
}

TEST_F(PasteAsFile, without_copying_the_picture_takes_the_original_name) {
    writeFile(files.file("photo.jpg"), "JPEG");
    ui.answerNext(Answer::No);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(
        paster().pasteAsFile(ClipboardContent{{}, {files.file("photo.jpg")}, "PIC"}, false));
    EXPECT_EQ(pasted(), download.file("photo.bmp"));
    EXPECT_EQ(readFile(download.file("photo.bmp")), "PIC");
}

}  // namespace
}  // namespace quib::test
