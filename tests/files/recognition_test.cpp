// What files become when they are pasted: the extension table and the readers, over small real
// files written by the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/recognition/file_readers.h"
#include "files/recognition/file_recognition.h"
#include "files/size_text.h"
#include "model/type_ids.h"
#include "platform/headless_ui.h"
#include "recognition_fixtures.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Formats the file's real size on disk with sizeText, so expected texts need no byte counts
// written out.
std::string scaled(const std::string& path) {
    return sizeText(static_cast<int64_t>(std::filesystem::file_size(path)), true, false);
}

// Passes no UI, so no message is collected; the test that checks messages calls file2itemText
// itself with a HeadlessUi.
RecognizedFile recognize(const std::string& path, const RecognitionOptions& options = {}) {
    return file2itemText(path, options, nullptr);
}

// Every case is an empty file, so the type comes from the extension alone and the text is what is
// left when the readers find nothing.
TEST(FileRecognition, extension_table_types_and_default_texts) {
    TempDir dir;
    struct Case {
        std::string name;
        int type;
        std::string text;
    };
    // An upper-case extension keeps its case in the text, and double extensions such as ".itf.txt"
    // choose their own type and prefix. Names of the form "cl-…--r-g-b" become txSetting colour
    // samples, but the "-x-" variant breaks that form and falls back to a plain txGrafic picture.
    const std::vector<Case> cases = {
        {"archive.zip", txProgUnitLokal, "archive (zip)"},
        {"Setup.MSI", txProgUnitLokal, "Setup (MSI)"},
        {"clip.webm", txFilmGreen, "clip (webm)"},
        {"movie.mpeg", txFilmGreen, "movie (mpeg)"},
        {"boot.log", txProgPartLokal, "boot (log)"},
        {"app.js", txProgPartLokal, "app (js)"},
        {"site.css", txContendInlay, "site (css)"},
        {"mix.m3u", txContendInlay, "playList:  -  mix (m3u)"},
        {"feed.xml", txContendInlay, "feed (xml)"},
        {"song.flac", txNoteMusikMedium, "song (flac)"},
        {"old.lnk", txContend, "old (lnk)"},
        {"letter.odt", txContend, "letter (odt)"},
        {"README", txContend, "README"},
        {"empty.exe", txProgLokal, "empty (exe)"},
        {"empty.dll", txProgLokal, "empty (dll)"},
        {"empty.eml", txEMailIn, "eMail: - no subject // no sender (from)"},
        {"report.itf.txt", txQuibGreen, "quibTreeFile:  -  report (itf.txt)"},
        {"shot.imw.txt", txContendInlay, "imageWinFile:  -  shot (imw.txt)"},
        {"part.html.txt", txContendInlay, "htmlParticle:  -  part (html.txt)"},
        {"notes.abc.txt", txContend, "notes (abc.txt)"},
        {"notes.txt", txContend, "notes (txt)"},
        // A dot followed by a blank ends a sentence, not an extension.
        {"Hello. World.txt", txContend, "Hello. World (txt)"},
        {"cl-rr255_000--255-000-000.png", txSetting,
         "colorSamp: - cl-rr255_000--255-000-000 (png)"},
        {"cl-rgb300_080--100-100-100.bmp", txSetting,
         "colorSamp: - cl-rgb300_080--100-100-100 (bmp)"},
        {"cl-rr255_000-x-255-000-000.png", txGrafic, ""},
    };
    for (const Case& c : cases) {
        writeFile(dir.file(c.name), "");
        const RecognizedFile found = recognize(dir.file(c.name));
        EXPECT_EQ(found.type, c.type) << c.name;
        // An empty expected text means only the type is checked for that case.
        if (!c.text.empty()) {
            EXPECT_EQ(found.text, c.text) << c.name;
        }
    }
}

// Files that do not exist must still get the type from the extension table and the default text,
// with infoAdded left false.
TEST(FileRecognition, missing_files_keep_the_table_type_and_default_text) {
    TempDir dir;
    const struct {
        const char* name;
        int type;
    } cases[] = {{"gone.mp3", txNoteMusikMedium}, {"gone.png", txGrafic},  {"gone.wav", txMusicRed},
                 {"gone.quib", txQuibIcon},       {"gone.htm", txContend}, {"gone.url", txContend}};
    for (const auto& c : cases) {
        // The "#anchor" tail is not part of the name: the expected text is built from the path
        // without it.
        const RecognizedFile found = recognize(dir.file(c.name) + "#anchor");
        EXPECT_EQ(found.type, c.type) << c.name;
        EXPECT_EQ(found.text, defaultItemText(dir.file(c.name))) << c.name;
        EXPECT_FALSE(found.infoAdded) << c.name;
    }
}

TEST(FileRecognition, pictures_give_size_and_depth) {
    TempDir dir;
    // The height is given as -480 and comes out as 480 in the text.
    writeFile(dir.file("a.bmp"), bmpHead(640, -480, 24) + std::string(100, '\0'));
    // Colour type 6 at 8 bits is expected as "24bit", palette type 3 at 4 bits as "4bit".
    writeFile(dir.file("b.png"), pngHead(16, 8, 8, 6));
    writeFile(dir.file("c.png"), pngHead(16, 8, 4, 3));
    writeFile(dir.file("d.jpeg"), jpegHead(160, 120));
    // The size of the picture, not of the thumbnail in its EXIF data, however long that is.
    writeFile(dir.file("e.jpg"), jpegWithThumbnail(640, 480, 200));
    // Here the thumbnail is 9000 bytes long, larger than a short header, and the main picture size
    // must still win.
    writeFile(dir.file("f.jpg"), jpegWithThumbnail(4000, 3000, 9000));
    // An OS/2 style bitmap header must be read as well as the usual one.
    writeFile(dir.file("g.bmp"), os2BmpHead(300, 200, 8) + std::string(100, '\0'));
    const struct {
        const char* name;
        const char* info;
    } cases[] = {{"a.bmp", " - 640x480 - 24bit"}, {"b.png", " - 16x8 - 24bit"},
                 {"c.png", " - 16x8 - 4bit"},     {"d.jpeg", " - 160x120 - 24bit"},
                 {"e.jpg", " - 640x480 - 24bit"}, {"f.jpg", " - 4000x3000 - 24bit"},
                 {"g.bmp", " - 300x200 - 8bit"}};
    for (const auto& c : cases) {
        const RecognizedFile found = recognize(dir.file(c.name));
        EXPECT_EQ(found.type, txGrafic) << c.name;
        // Each picture text is the default text, then " - WxH - Nbit", then " - " and the scaled
        // size.
        EXPECT_EQ(found.text, defaultItemText(c.name) + c.info + " - " + scaled(dir.file(c.name)))
            << c.name;
    }
    RecognitionOptions pasted;
    // pasteMark puts " -  ixPaste" right after the default text, before the picture size and
    // depth.
    pasted.pasteMark = true;
    EXPECT_EQ(recognize(dir.file("b.png"), pasted).text,
              "b (png) -  ixPaste - 16x8 - 24bit - " + scaled(dir.file("b.png")));
    // "Paste as File" inserting a colour sample reads nothing.
    pasted.colourSample = true;
    // With colourSample set as well, the item is a txSetting with the "colorSamp: - " prefix and
    // no size.
    const RecognizedFile sample = recognize(dir.file("b.png"), pasted);
    EXPECT_EQ(sample.type, txSetting);
    EXPECT_EQ(sample.text, "colorSamp: - b (png)");
}

TEST(FileRecognition, a_picture_that_is_none_is_reported_and_keeps_its_size) {
    TempDir dir;
    // A GIF signature under a .png name, and a JPEG start marker followed only by filler, so
    // neither reader finds its header.
    writeFile(dir.file("fake.png"), "GIF89a not a png");
    writeFile(dir.file("fake.jpg"), std::string("\xFF\xD8", 2) + std::string(5000, 'x'));
    HeadlessUi ui;
    for (const char* name : {"fake.png", "fake.jpg"}) {
        // A HeadlessUi is passed here so the readers' complaints can be checked.
        const RecognizedFile found = file2itemText(dir.file(name), {}, &ui);
        EXPECT_EQ(found.type, txGrafic);
        // The text keeps the file size but has no picture part.
        EXPECT_EQ(found.text, defaultItemText(name) + " - " + scaled(dir.file(name)));
    }
    // One message per bad file, in the order read, each made of a title, "\r\r" and the path.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0], "No PNG File\r\r" + dir.file("fake.png"));
    EXPECT_EQ(ui.messages()[1], "No JPG File\r\r" + dir.file("fake.jpg"));
}

TEST(FileRecognition, icons_sounds_and_stores) {
    TempDir dir;
    // A width and height of 0 come out as 256x256, and the second entry, with a colour count of 0
    // and 8 bits, shows "/256".
    writeFile(dir.file("app.ico"),
              iconHead({{16, 16, 16, 4}, {0, 0, 0, 8}}) + std::string(80, 'i'));
    // At 16000 bytes a second, 32000 bytes play for two seconds; "Mo" stands for the one channel.
    writeFile(dir.file("beep.wav"), waveFile(1, 8000, 16, 32000));
    // Six channels of 24 bits at 8000 Hz make 144000 bytes a second, so 288000 bytes are again
    // "(0:02)", shown with "Ch= 6" instead of "Mo".
    writeFile(dir.file("wide.wav"), waveFile(6, 8000, 24, 288000));
    // "RIFX" is not the RIFF signature, so only "RIFF not found" follows the default text, with no
    // size.
    writeFile(dir.file("noise.wav"), "RIFX and then nothing useful");
    // A .quib store gets the "quibDB:: - " prefix and a size made with different sizeText flags
    // from the pictures.
    writeFile(dir.file("data.quib"), std::string(2048, 's'));
    // The icon text uses sizeText with both flags false, unlike scaled.
    const int64_t iconSize = static_cast<int64_t>(std::filesystem::file_size(dir.file("app.ico")));
    const struct {
        const char* name;
        int type;
        std::string text;
    } cases[] = {
        {"app.ico", txProgPartLokal,
         "app (ico) - n= 2 = 16x16/16 + 256x256/256  -  " + sizeText(iconSize, false, false)},
        {"beep.wav", txMusicRed,
         "beep (wav) - (0:02) - (Mo / 8000 / 16 - " + scaled(dir.file("beep.wav")) + ")"},
        {"wide.wav", txMusicRed,
         "wide (wav) - (0:02) - (Ch= 6 / 8000 / 24 - " + scaled(dir.file("wide.wav")) + ")"},
        {"noise.wav", txMusicRed, "noise (wav) - RIFF not found"},
        {"data.quib", txQuibIcon, "quibDB:: - data (quib) - " + sizeText(2048, true, true)},
    };
    for (const auto& c : cases) {
        const RecognizedFile found = recognize(dir.file(c.name));
        EXPECT_EQ(found.type, c.type) << c.name;
        EXPECT_EQ(found.text, c.text) << c.name;
    }
}

TEST(FileRecognition, internet_shortcuts) {
    TempDir dir;
    const struct {
        const char* body;
        int type;
        std::string text;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/a%20b?x=1\r\n", txInternet,
         "example.org/a b?x=1"},
        {"[InternetShortcut]\nURL=http://example.org/\n", txInternet, "example.org/"},
        {"[InternetShortcut]\r\nURL=mailto:Ann%40example.org\r\n", txMailto, "Ann@example.org"},
        {"[InternetShortcut]\r\nURL=file:///home/ann/My%20File.txt\r\n", txContend,
         "[InternetShortcut] - file:///home/ann/My File.txt  -  link (url)"},
        {"[InternetShortcut]\r\nURL=FTP://Example.org/x\r\n", txContend,
         "ftp://example.org/x?? unknow url file contend ??  -  link (url)"},
        // The URL key is found wherever it stands in its section, the section among others.
        {"[InternetShortcut]\r\nIconIndex=0\r\nURL=https://example.org/\r\n", txInternet,
         "example.org/"},
        {"[DEFAULT]\r\nBASEURL=https://example.org/base\r\n\r\n[InternetShortcut]\r\n"
         "URL=https://example.org/page\r\n",
         txInternet, "example.org/page"},
        {"\xEF\xBB\xBF[InternetShortcut]\nIDList=\n  URL = https://example.org/x  \nHotKey=0\n",
         txInternet, "example.org/x"},
        {"[Other]\r\nURL=https://example.org/\r\n[InternetShortcut]\r\nIconIndex=1\r\n", txContend,
         "[InternetShortcut] - "},
    };
    for (const auto& c : cases) {
        // The same file name is written over for each case, so only its contents change.
        writeFile(dir.file("link.url"), c.body);
        const RecognizedFile found = recognize(dir.file("link.url"));
        EXPECT_EQ(found.type, c.type) << c.body;
        EXPECT_EQ(found.text, c.text) << c.body;
    }
}

TEST(FileRecognition, symbolic_links_stand_for_their_target) {
    TempDir dir;
    writeFile(dir.file("real.quib"), "x");
    std::filesystem::create_directory(dir.file("folder"));
    // The relative target is taken from the link's own directory, and the text puts "[LINK: store
    // (quib)] - " before what the target itself would give.
    ASSERT_EQ(::symlink("real.quib", dir.file("store.quib").c_str()), 0);
    // A link to a directory becomes a txFile item holding the target's path, not the link's.
    ASSERT_EQ(::symlink(dir.file("folder").c_str(), dir.file("folder.lnk").c_str()), 0);
    // a.pdf and b.pdf point at each other, making a loop.
    ASSERT_EQ(::symlink("b.pdf", dir.file("a.pdf").c_str()), 0);
    ASSERT_EQ(::symlink("a.pdf", dir.file("b.pdf").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere.pdf", dir.file("dangling.pdf").c_str()), 0);

    const RecognizedFile store = recognize(dir.file("store.quib"));
    EXPECT_EQ(store.type, txQuibIcon);
    EXPECT_EQ(store.text,
              "[LINK: store (quib)] - quibDB:: - real (quib) - " + sizeText(1, true, true));
    const RecognizedFile folder = recognize(dir.file("folder.lnk"));
    EXPECT_EQ(folder.type, txFile);
    EXPECT_EQ(folder.text, dir.file("folder"));
    // A loop and a link to nothing keep the defaults.
    for (const char* name : {"a.pdf", "dangling.pdf"}) {
        const RecognizedFile found = recognize(dir.file(name));
        EXPECT_EQ(found.type, txContend) << name;
        EXPECT_EQ(found.text, defaultItemText(name)) << name;
    }
}

// --- Music ----------------------------------------------------------------------------------

TEST(Mp3Recognition, tags_and_stream) {
    TempDir dir;
    // The track "3/11" is expected as "-03-": only the number before the slash, in two digits.
    writeFile(dir.file("tagged.mp3"), id3v2({{"TPE1", "Cream"},
                                             {"TALB", "Disraeli Gears"},
                                             {"TIT2", "Sunshine"},
                                             {"TYER", "1967"},
                                             {"TRCK", "3/11"}}) +
                                          mpegFrames(80));
    // A version 1 tag at the end of the file, with track 7, gives "-07-".
    writeFile(dir.file("old.mp3"), mpegFrames(40) + id3v1("Tales", "Cream", "Gears", "1967", 7));
    // Version 2 fields first; version 1 fills what version 2 lacks.
    writeFile(dir.file("both.mp3"),
              id3v2({{"TIT2", "New Title"}}) + mpegFrames(40) + id3v1("Old", "Ann", "", "2001", 0));
    // With no tag at all, the title falls back to the file name in brackets and the other fields
    // to their "no …" and "?" texts.
    writeFile(dir.file("plain.mp3"), mpegFrames(40));
    // A UTF-16 frame comes out in the code page.
    writeFile(dir.file("wide.mp3"), id3v2({{"TPE1", utf16Frame("M\xF6tley Cr\xFC"
                                                               "e")},
                                           {"TYER", "1981"}}) +
                                        mpegFrames(40));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"tagged.mp3",
         "Cream - .1967 - Disraeli Gears:    -03-  Sunshine  - (0:02) - mur.nil - // mp3:128"},
        {"old.mp3", "Cream - .1967 - Gears:    -07-  Tales  - (0:01) - mur.nil - // mp3:128"},
        {"both.mp3", "Ann - .2001 - no album:    -xx-  New Title  - (0:01) - mur.nil - // mp3:128"},
        {"plain.mp3",
         "no artist - .???? - no album:    -xx-  [plain.mp3]  - (0:01) - mur.nil - // mp3:128"},
        {"wide.mp3",
         "M\xF6tley Cr\xFC"
         "e - .1981 - no album:    -xx-  [wide.mp3]  - (0:01) - mur.nil - // mp3:128"},
    };
    for (const auto& c : cases) {
        const RecognizedFile found = recognize(dir.file(c.name));
        EXPECT_EQ(found.type, txNoteMusikMedium) << c.name;
        EXPECT_EQ(found.text, c.text) << c.name;
    }
    // mp3_itemText also gives a group text, with wider gaps around the year, and an artist index
    // text.
    const Mp3Text tagged = mp3_itemText(dir.file("tagged.mp3"));
    EXPECT_EQ(tagged.groupText, "Cream   - .1967 -   Disraeli Gears");
    EXPECT_EQ(tagged.artistIndex, "Cream   -   // musicBox.ix.icr");
    // A missing file gives "file not found: " and its path instead of a title.
    EXPECT_EQ(mp3_itemText(dir.file("none.mp3")).text, "file not found: " + dir.file("none.mp3"));
}

// A bad frame is left out and the rest of the tag read; the values of a frame are joined.
TEST(Mp3Recognition, damaged_tags_and_several_values) {
    TempDir dir;
    // Each frame body starts with its text encoding byte, 0 here.
    const std::string artist = id3Frame("TPE1", std::string("\0Cream", 6));
    const std::string title = id3Frame("TIT2", std::string("\0Sunshine", 9));
    const struct {
        const char* name;
        std::string tag;
        const char* front;
    } cases[] = {
        {"empty.mp3", id3v2Tag(id3Frame("TENC", "") + artist + title), "Cream - .???? - no album"},
        {"badname.mp3", id3v2Tag(artist + id3Frame("t!x?", "abc") + title),
         "Cream - .???? - no album"},
        {"values23.mp3", id3v2Tag(id3Frame("TPE1", std::string("\0Ann\0Bo", 7)) + title),
         "Ann / Bo - .???? - no album"},
        {"values24.mp3",
         id3v2Tag(id3Frame("TPE1", std::string("\3Ann\0Bo", 7)) + title +
                      id3Frame("TALB", std::string("\3One\0Two\0", 9)),
                  '\x04'),
         "Ann / Bo - .???? - One / Two"},
    };
    for (const auto& c : cases) {
        writeFile(dir.file(c.name), c.tag + mpegFrames(40));
        EXPECT_EQ(recognize(dir.file(c.name)).text,
                  std::string(c.front) + ":    -xx-  Sunshine  - (0:01) - mur.nil - // mp3:128")
            << c.name;
    }
}

TEST(Mp3Recognition, long_texts_are_cut_to_fit) {
    // 185 seconds are expected as "(3:05)" and a bit rate of 64 as "mp3:064".
    Mp3Fields fields{"The Band", "1999", "Album", "12", std::string(300, 't'), 185, 64};
    const Mp3Text longTitle = mp3TextFromFields(fields, "/m/x.mp3");
    // However long the title, the text is held to 220 characters.
    EXPECT_EQ(longTitle.text.size(), 220u);
    // The 35 characters in front of the title plus 11 of its letters make the 46 compared.
    EXPECT_EQ(longTitle.text.substr(0, 46),
              "The Band - .1999 - Album:    -12-  " + std::string(11, 't'));
    // The cut title ends in " ..." and the tail with time, "mur.nil" and bit rate is kept.
    EXPECT_NE(longTitle.text.find("t ...  - (3:05) - mur.nil - // mp3:064"), std::string::npos);

    fields.artist = std::string(130, 'a');
    fields.album = std::string(130, 'b');
    const Mp3Text longAll = mp3TextFromFields(fields, "/m/x.mp3");
    // The artist is cut to 116 letters plus " ...", and the 15 characters " ... - .1999 - "
    // follow. That leaves 216 - 116 - 15 = 85 letters of album before its own " ...", 220 in all,
    // and the title and tail drop out.
    EXPECT_EQ(longAll.text, std::string(116, 'a') + " ... - .1999 - " +
                                std::string(216 - 116 - 15, 'b') + " ...");
    // The group text cuts artist and album to 116 letters each, independently of the 220 limit.
    EXPECT_EQ(longAll.groupText,
              std::string(116, 'a') + " ...   - .1999 -   " + std::string(116, 'b') + " ...");
}

TEST(Mp3Recognition, artist_index_letters) {
    const struct {
        const char* artist;
        const char* index;
    } cases[] = {{"ABBA", "ab"}, {"A Flock", "af"}, {"X", "x#"}, {"", "no"}};
    for (const auto& c : cases) {
        Mp3Fields fields;
        fields.artist = c.artist;
        const std::string index = mp3TextFromFields(fields, "/x.mp3").artistIndex;
        // Only the last two characters are compared, the part that holds the index letters.
        EXPECT_EQ(index.substr(index.size() - 2), c.index) << c.artist;
    }
}

TEST(PersonName, last_word_first) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {{"Ada Lovelace", "Lovelace, Ada"},
                 {"  Ada King Lovelace ", "Lovelace, Ada King"},
                 {"Lovelace, Ada", "Lovelace, Ada"},
                 {"ada@example.org x", "ada@example.org x"},
                 {"Plato", "Plato"},
                 {std::string(60, 'n') + " Z", "Z, " + std::string(52, 'n') + " ..."}};
    for (const auto& c : cases) EXPECT_EQ(personName(c.in), c.out) << c.in;
}

TEST(MailRecognition, subject_and_sender) {
    TempDir dir;
    const struct {
        std::string mail;
        std::string text;
    } cases[] = {
        {"Received: x\r\nFrom: \"=?iso-8859-1?Q?J=FCrgen_M=FCller?=\" <jm@example.org>\r\n"
         "SUBJECT: =?ISO-8859-1?Q?Gr=FC=DFe_aus?=\r\n =?ISO-8859-1?Q?_Berlin?=\r\n\r\nBody\r\n",
         "eMail: - Gr\xFC\xDF"
         "e aus Berlin // J\xFC"
         "rgen M\xFC"
         "ller <jm@example.org>"},
        {"Subject: " + std::string(60, 's') + "\nFrom: a@b.c\n",
         "eMail: - " + std::string(53, 's') + "... // a@b.c"},
        {std::string(100, '\n') + "Subject: too late\n", "eMail: - no subject // no sender (from)"},
    };
    for (const auto& c : cases) {
        // The same mail file is written over for each case.
        writeFile(dir.file("m.eml"), c.mail);
        const RecognizedFile found = recognize(dir.file("m.eml"));
        EXPECT_EQ(found.type, txEMailIn);
        EXPECT_EQ(found.text, c.text);
    }
}

TEST(HtmlRecognition, date_title_author_and_encyclopedia_pages) {
    TempDir dir;
    const struct {
        std::string name, page, host;
        int type;
        std::string text;
    } cases[] = {
        {"a.htm",
         "<html lang=\"de\"><head><meta name=\"date\" content=\"2021-03-04\">"
         "<title>Caf\xC3\xA9 &amp; Bar</title><meta name=\"author\" content=\"Jane Q Public\">"
         "</head><body></body></html>",
         "", txContend, ".21.0304 - Caf\xE9 & Bar   /// Public, Jane Q"},
        {"b.html",
         "<html lang=\"en\"><head><title>Berlin \xE2\x80\x93 Wikipedia</title></head></html>",
         "en.wikipedia.org", txWikipedia, "Berlin   /// Wikipedia  (en)"},
        {"Paris_fr_wikipedia_org_.htm",
         "<html lang=\"fr\"><head><title>Paris, capitale</title></head></html>", "", txWikipedia,
         "Paris, capitale   /// Wikipedia  (fr)"},
        {"c.htm",
         "<html><head><meta property=\"x\" itemprop=\"datePublished\" "
         "content=\"2020-01-02T03:04:05Z\">"
         "<meta itemprop=\"dateModified\" content=\"2020-02-03T04:05:06Z\">"
         "<title data-x=\"1\">A longer title</title></head></html>",
         "news.example.org", txContend,
         ".20.0102:0304[mod: .20.0203:0405] - A longer title  // news.example.org"},
        {"d.htm", "<html><head><title>x</title><meta name=author content=\"Bo Diddley\"></head>",
         "", txContend, "d (htm)   /// Diddley, Bo"},
        // A line break in the title is a blank; a link to an author page is no author.
        {"e.htm",
         "<head><title>Angry media\r\n\t\t| Herald\nSun</title>"
         "<link rel=\"author\" href=\"/about\"><meta name=\"author\" content=\"Ann Lee\"></head>",
         "", txContend, "Angry media | Herald Sun   /// Lee, Ann"},
    };
    for (const auto& c : cases) {
        writeFile(dir.file(c.name), c.page);
        RecognitionOptions options;
        // The host the page is said to come from, empty for a page with no known source.
        options.downloadHost = c.host;
        const RecognizedFile found = recognize(dir.file(c.name), options);
        EXPECT_EQ(found.type, c.type) << c.name;
        EXPECT_EQ(found.text, c.text) << c.name;
    }
    writeFile(dir.file("nohead.htm"), "<html><body><title>Not in a head</title></body></html>");
    // A title outside the head is not taken.
    EXPECT_EQ(recognize(dir.file("nohead.htm")).text, "nohead (htm)");
    // Only the first 40,000 characters are read.
    writeFile(dir.file("late.htm"),
              std::string(40000, ' ') + "<head><title>Too late</title></head>");
    EXPECT_EQ(recognize(dir.file("late.htm")).text, "late (htm)");
}

// --- Programs -------------------------------------------------------------------------------

TEST(VersionRecognition, programs_and_program_parts) {
    TempDir dir;
    const std::string full = peWithVersion(versionInfo({"Widget", "Widget tool", "ACME Corp"}));
    writeFile(dir.file("widget.exe"), full);
    writeFile(dir.file("widget.dll"), full);
    writeFile(dir.file("drv.vxd"), peWithVersion(versionInfo({"", "", "", 0x00050000, 0})));
    // A file cut off after about half its bytes gives only the default text.
    writeFile(dir.file("half.exe"), full.substr(0, full.size() / 2 + 40));
    // A program with no version data gives the default text.
    writeFile(dir.file("plain.cpl"), peWithVersion(""));
    const struct {
        const char* name;
        int type;
        std::string text;
    } cases[] = {
        {"widget.exe", txProgLokal, "Widget  -  Widget tool - vers.: 1.2.3.4   /// ACME Corp"},
        {"widget.dll", txProgUnitLokal,
         "[DLL: widget] - Widget  -  Widget tool - vers.: 1.2.3.4   /// ACME Corp"},
        {"drv.vxd", txProgUnitLokal, "[VXD-Driver: drv] -  - vers.: 5.0.0.0"},
        {"half.exe", txProgLokal, "half (exe)"},
        {"plain.cpl", txProgLokal, "plain (cpl)"},
    };
    for (const auto& c : cases) {
        const RecognizedFile found = recognize(dir.file(c.name));
        EXPECT_EQ(found.type, c.type) << c.name;
        EXPECT_EQ(found.text, c.text) << c.name;
    }
    // Given a name, exe_versionText puts it in front of the version in place of the names from the
    // file.
    EXPECT_EQ(exe_versionText(dir.file("drv.vxd"), "given"), "given - vers.: 5.0.0.0");
}

TEST(FileNames, without_short_extension) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/a/song.mp3", "song"},
                 {"/a/page.html", "page"},
                 {"/a/archive.tar.gz", "archive.tar"},
                 {"/a/v1.2.something", "v1.2.something"},
                 {"/a/README", "README"},
                 {"C:\\x\\doc.pdf", "doc"}};
    for (const auto& c : cases) EXPECT_EQ(ExtractFileNameNoExt(c.path), c.name) << c.path;
}

// Damaged and hostile files: every reader gives a text without reading past what it has.
TEST(FileRecognition, damaged_files_give_defaults) {
    TempDir dir;
    std::string pe = peWithVersion(versionInfo({"P", "D", "C"}));
    putLe32(pe, 0x200 + 16 + 4, 0x80000000u | 0x7FFFFFF0u);  // directory far outside
    std::string ico = iconHead({{16, 16, 0, 4}});
    // The icon count is written over at byte 4 with 4000, while the header holds only one entry.
    putLe16(ico, 4, 4000);  // more images than the file holds
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"bad.exe", pe, "bad (exe)"},
        {"bad.ico", ico, "bad (ico)"},
        {"cut.bmp", "BM\x01", ""},
        {"bad.pdf", "/ModDate (" + std::string(3000, '\\'), "bad (pdf)"},
        {"bad.htm", "<head><title>" + std::string(100, '&'), "bad (htm)"},
        {"bad.mp3", "ID3\x04\x00\x00\x7F\x7F\x7F\x7F garbage", ""},
        {"bad.wav", "RIFF\x10\x00\x00\x00WAVEfmt \xFF\xFF\xFF\x7F", "bad (wav) - RIFF not found"},
    };
    for (const auto& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        const RecognizedFile found = recognize(dir.file(c.name));
        if (!c.text.empty()) {
            EXPECT_EQ(found.text, c.text) << c.name;
        }
        // Whatever the damage, no reader may leave the item without a text.
        EXPECT_FALSE(found.text.empty()) << c.name;
    }
}

}  // namespace
}  // namespace quib::test
