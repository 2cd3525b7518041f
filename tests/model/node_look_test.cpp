/*
 * Tests FileIconIndex, which turns a path into a desktop icon index through a FileIconSource and
 * caches the result, and nodeLook, which works out the text, image, selected image and overlay
 * that a tree node shows for a type id. DesktopIcons fakes the source: it hands out consecutive
 * indices from 200 and records every request. The tests can therefore check both the indices
 * returned and which lookups actually reached the desktop.
 */
#include "model/node_look.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/file_icon_index.h"
#include "model/type_ids.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Stands in for the desktop: knows icons for a few extensions and records every request.
class DesktopIcons : public FileIconSource {
public:
    // Hands out a fresh index only for extensions listed in known; an unknown extension gives -1
    // but is still recorded.
    int addExtensionIcon(const std::string& extension) override {
        requests.push_back(extension);
        const auto hit = known.find(extension);
        return hit == known.end() ? -1 : m_next++;
    }
    // A whole-path request, made for programs and icon files; ownIcons decides whether it
    // succeeds.
    int addFileIcon(const std::string& path) override {
        requests.push_back(path);
        return ownIcons ? m_next++ : -1;
    }

    // The lookup uses only the keys of this map.
    std::map<std::string, bool> known{{".pdf", true}, {".txt", true}};
    bool ownIcons = true;
    std::vector<std::string> requests;

private:
    // The first index handed out is 200, which the tests expect for the first icon.
    int m_next = 200;
};

// Case is ignored and the "#page=3" anchor is dropped, so "B.PDF" and the anchored path both reuse
// 200, and the desktop is asked only once each for ".pdf" and ".txt".
TEST(FileIconIndex, an_extension_is_asked_for_once_and_then_cached) {
    DesktopIcons desktop;
    FileIconIndex icons(&desktop);
    EXPECT_EQ(icons.fileIconIndex("/home/me/a.pdf"), 200);
    EXPECT_EQ(icons.fileIconIndex("/other/B.PDF"), 200);
    EXPECT_EQ(icons.fileIconIndex("/home/me/a.pdf#page=3"), 200);
    EXPECT_EQ(icons.fileIconIndex("/home/me/notes.txt"), 201);
    EXPECT_EQ(desktop.requests, (std::vector<std::string>{".pdf", ".txt"}));
    EXPECT_EQ(icons.cachedCount(), 2u);
}

// .exe and .ico files are asked for by full path, one index per file; "/OPT/A.EXE" reuses 200, so
// the per-path cache also ignores case.
TEST(FileIconIndex, programs_and_icon_files_get_an_icon_each) {
    DesktopIcons desktop;
    FileIconIndex icons(&desktop);
    EXPECT_EQ(icons.fileIconIndex("/opt/a.exe"), 200);
    EXPECT_EQ(icons.fileIconIndex("/opt/b.exe"), 201);
    EXPECT_EQ(icons.fileIconIndex("/OPT/A.EXE"), 200);
    EXPECT_EQ(icons.fileIconIndex("/opt/c.ico"), 202);
    EXPECT_EQ(desktop.requests,
              (std::vector<std::string>{"/opt/a.exe", "/opt/b.exe", "/opt/c.ico"}));
}

// With ownIcons false every desktop lookup fails, so the kind of path decides: .lnk gives the link
// image, directory paths give the directory image, and the rest give -1. Failed lookups are not
// cached.
TEST(FileIconIndex, without_a_desktop_icon_the_kind_decides) {
    test::TempDir dir;
    // Makes a real directory with a dot in its name, so the ".folder" suffix must not stop it from
    // being seen as a folder.
    test::writeFile(dir.file("my.folder/inside.txt"), "x");
    DesktopIcons desktop;
    desktop.ownIcons = false;
    FileIconIndex icons(&desktop);
    struct Case {
        std::string path;
        int image;
    } cases[] = {{"/home/me/link.lnk", txUnknownIntFileLink},
                 {"/home/me/Documents", txUnknownIntFileDir},
                 {"C:\\Daten", txUnknownIntFileDir},
                 {"ab", -1},
                 {"~/x", -1},
                 {"/home/me/a.unknownext", -1},
                 {"/opt/missing.exe", -1},
                 {dir.file("my.folder"), txUnknownIntFileDir},
                 {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(icons.fileIconIndex(c.path), c.image) << c.path;
    EXPECT_EQ(icons.cachedCount(), 0u);
}

// A null source gives -1 for extension lookups, yet a .lnk still gets the link image.
TEST(FileIconIndex, works_without_any_desktop) {
    FileIconIndex icons(nullptr);
    EXPECT_EQ(icons.fileIconIndex("/home/me/a.pdf"), -1);
    EXPECT_EQ(icons.fileIconIndex("/home/me/a.lnk"), txUnknownIntFileLink);
}

// The extension is lowercased, loses its anchor and comes only from the last dot of the last path
// segment, so "/a.b/c" has none.
TEST(FileIconIndex, extension_ignores_the_anchor_and_the_folders) {
    EXPECT_EQ(fileIconExtension("/a/b.HTM#top"), ".htm");
    EXPECT_EQ(fileIconExtension("/a.b/c"), "");
    EXPECT_EQ(fileIconExtension("/a/b.tar.gz"), ".gz");
    EXPECT_EQ(fileIconExtension("noext"), "");
}

// A negative id marks a link: both images use the positive id and the overlay becomes overlayLink.
// An empty blank-line text shows as " ", and report text is shown unchanged.
TEST(NodeLook, a_node_shows_type_link_and_text) {
    const NodeLook note = nodeLook(txNote, "abc", nullptr);
    EXPECT_EQ(note.text, "abc");
    EXPECT_EQ(note.selectedImage, txNote);
    EXPECT_EQ(note.image, txNote);
    EXPECT_EQ(note.overlay, overlayNone);

    const NodeLook link = nodeLook(-txMoney, "12 EUR", nullptr);
    EXPECT_EQ(link.selectedImage, txMoney);
    EXPECT_EQ(link.image, txMoney);
    EXPECT_EQ(link.overlay, overlayLink);

    EXPECT_EQ(nodeLook(txBlankLine, "", nullptr).text, " ");
    EXPECT_EQ(nodeLook(txWorksReport, "~~ done", nullptr).text, "~~ done");
}

// For txFile the image is the desktop icon while selectedImage keeps the type id, and an unknown
// extension falls back to txFile. Only ".pdf" and ".zzz" reach the desktop, because the note item
// makes no request.
TEST(NodeLook, a_file_item_shows_its_file_icon_but_keeps_its_type) {
    DesktopIcons desktop;
    FileIconIndex icons(&desktop);
    const NodeLook pdf = nodeLook(txFile, "/home/me/a.pdf", &icons);
    EXPECT_EQ(pdf.image, 200);
    EXPECT_EQ(pdf.selectedImage, txFile);
    EXPECT_EQ(nodeLook(txFile, "/home/me/a.zzz", &icons).image, txFile);
    // Only file items ask for file icons.
    EXPECT_EQ(nodeLook(txNote, "/home/me/a.txt", &icons).image, txNote);
    EXPECT_EQ(desktop.requests.size(), 2u);
}

}  // namespace
}  // namespace quib
