// The image map item over pictures the test draws: the grid, the cells, the aspect kept, and
// every refusal with its message and no picture made. Real stores, the Qt picture layer, the
// headless clipboard.
#include "files/image_map.h"

#include <QColor>
#include <QImage>
#include <filesystem>

#include "editing/session_fixture.h"
#include "files/image_map_params.h"
#include "pictures/qt_pictures.h"
#include "support/cli_runner.h"

namespace quib::test {
namespace {

// A map item line with all five parameters that have no default and no rowcount; it is indented
// one tab, so it becomes the root's first child. The trailing space lets a test append another
// parameter, as the rowcount case does.
const std::string kMap =
    "\t-_gf_imagemap=\"m\" colcount=\"2\" colstep=\"100\" colspace=\"5\" rowstep=\"80\" "
    "rowspace=\"4\" ";

// Each run opens a fresh store through the session fixture and hands the map the fixture's
// headless ui and clipboard together with the Qt picture layer below. The outcome is read back
// from the ui's messages and the clipboard's PNG.
class ImageMapTest : public SessionTest {
protected:
    // A solid picture of `width` x `height` in `color`, saved as `name` (format by extension).
    std::string picture(const std::string& name, int width, int height, Qt::GlobalColor color) {
        // RGB32 has no alpha channel, so the fill gives an opaque single colour that each decoder
        // must reproduce.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        const std::string path = data.file(name);
        // A failed save is reported, but the path is still returned, so the test goes on and fails
        // later with the map's own message.
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // Opens a store of `mapText` among `siblings` (typed lines under the root) and runs it.
    bool run(const std::string& mapText, const std::vector<std::string>& siblings) {
        // The root sits at depth 0 and the map comes right after it, so `root()->child(0)` is
        // always the map item. The one-tab sibling lines follow it as further children of the
        // root, and these are where the map finds its pictures.
        std::vector<std::string> lines{"Root", mapText};
        lines.insert(lines.end(), siblings.begin(), siblings.end());
        open(lines);
        // A new ImageMap is built for every run, so nothing carries over between runs except the
        // fixture members. The call returns true only when it made a picture; refusals and items
        // that are not image maps both give false.
        ImageMap map(session().loader(), ui, clipboard, pictures);
        return map.imageMap_execute(root()->child(0));
    }
    // Decodes whatever PNG the map left on the clipboard; an empty clipboard gives a null QImage
    // of size 0 x 0.
    QImage made() {
        const std::string png = clipboard.picturePng();
        return QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                static_cast<int>(png.size()), "PNG");
    }
    QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    QtPictures pictures;
};

// Five pictures in two columns need three rows, and the last row is half empty. The size is 2 x
// colstep by 3 x rowstep, that is 200 x 240, so colspace and rowspace add nothing to it. The
// picture under the folder item is taken in tree order, between c and e.
TEST_F(ImageMapTest, five_pictures_in_two_columns_fill_three_rows_left_to_right) {
    // JPEG, PNG and BMP; the fourth comes as the first child of a folder item.
    const std::vector<std::string> siblings{"\t# " + picture("a.jpg", 100, 80, Qt::red),
                                            "\t# " + picture("b.png", 100, 80, Qt::green),
                                            "\t# " + picture("c.bmp", 100, 80, Qt::blue),
                                            "\t. folder",
                                            "\t\t# " + picture("d.jpeg", 100, 80, Qt::yellow),
                                            "\t# " + picture("e.png", 100, 80, Qt::cyan)};
    // On failure the ui messages are printed, so the refusal text shows up in the test log.
    ASSERT_TRUE(run(kMap, siblings)) << testing::PrintToString(ui.messages());
    // The ui messages use "\r" as their line break.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"generate imageMap with 5 images\r\rsize = 200 x 240 pixel",
                                        "ready"}));
    const QImage image = made();
    ASSERT_EQ(image.size(), QSize(200, 240));
    // Cell centres in row order; the last row's right cell stays black.
    const struct {
        int x, y;
        QColor color;
    } cells[] = {{50, 40, Qt::red},      {150, 40, Qt::green}, {50, 120, Qt::blue},
                 {150, 120, Qt::yellow}, {50, 200, Qt::cyan},  {150, 200, Qt::black}};
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const QColor pixel = at(image, c.x, c.y);
        // JPEG is lossy: near is enough.
        EXPECT_NEAR(pixel.red(), c.color.red(), 8);
        EXPECT_NEAR(pixel.green(), c.color.green(), 8);
        EXPECT_NEAR(pixel.blue(), c.color.blue(), 8);
    }
    // The margins stay black.
    EXPECT_EQ(at(image, 2, 40), QColor(Qt::black));
    EXPECT_EQ(at(image, 50, 1), QColor(Qt::black));
}

TEST_F(ImageMapTest, a_wide_picture_is_centred_with_black_bands_and_a_tall_one_narrowed) {
    const std::string wide = picture("wide.png", 400, 100, Qt::red);
    const std::string tall = picture("tall.png", 100, 400, Qt::blue);
    // With both spacings at 0, each picture gets the full 100 x 100 cell, which makes the band
    // edges easy to work out.
    ASSERT_TRUE(
        run("\t-_gf_imagemap=\"m\" colcount=\"2\" colstep=\"100\" colspace=\"0\" "
            "rowstep=\"100\" rowspace=\"0\"",
            {"\t# " + wide, "\t# " + tall}));
    const QImage image = made();
    // Two pictures fill exactly one row of the two columns, so the map is 200 x 100.
    ASSERT_EQ(image.size(), QSize(200, 100));
    // 400 x 100 in a 100 x 100 cell: 25 pixels high, from 37 to 62.
    EXPECT_EQ(at(image, 50, 30), QColor(Qt::black));
    EXPECT_EQ(at(image, 50, 50), QColor(Qt::red));
    EXPECT_EQ(at(image, 50, 70), QColor(Qt::black));
    // 100 x 400 in the next cell: 25 pixels wide, from 137 to 162.
    EXPECT_EQ(at(image, 130, 50), QColor(Qt::black));
    EXPECT_EQ(at(image, 150, 50), QColor(Qt::blue));
    EXPECT_EQ(at(image, 170, 50), QColor(Qt::black));
}

// Three pictures in two columns would need two rows; rowcount 1 keeps only the first row, so the
// map is 200 x 80 and the third picture is dropped without a refusal.
TEST_F(ImageMapTest, pictures_beyond_the_rows_asked_for_are_left_out) {
    const std::string a = picture("a.png", 10, 10, Qt::red);
    ASSERT_TRUE(run(kMap + "rowcount=\"1\" ", {"\t# " + a, "\t# " + a, "\t# " + a}));
    EXPECT_EQ(made().size(), QSize(200, 80));
}

TEST_F(ImageMapTest, refusals_say_why_and_make_no_picture) {
    const std::string good = picture("good.png", 10, 10, Qt::red);
    // The file has a picture extension but holds text, so it gets past the file-type check and
    // fails only when it is decoded.
    const std::string broken = data.file("broken.jpg");
    writeFile(broken, "this is no picture");
    const struct {
        const char* name;
        std::string map;
        std::vector<std::string> siblings;
        std::string message;  // the last message, or its start
    } cases[] = {
        {"missing colspace",
         "\t-_gf_imagemap=\"m\" colcount=\"2\" colstep=\"100\" rowstep=\"80\" rowspace=\"4\" ",
         {"\t# " + good},
         "missing parameter colspace"},
        {"a name glued to a character before it",
         "\t-_gf_imagemap=\"m\" xcolcount=\"2\" colstep=\"100\" colspace=\"5\" rowstep=\"80\" "
         "rowspace=\"4\" ",
         {"\t# " + good},
         "missing parameter colcount"},
        {"not a number",
         "\t-_gf_imagemap=\"m\" colcount=\"12a\" colstep=\"100\" colspace=\"5\" rowstep=\"80\" "
         "rowspace=\"4\" ",
         {"\t# " + good},
         "numeric error in parameter = colcount = 12a"},
        {"no columns",
         "\t-_gf_imagemap=\"m\" colcount=\"0\" colstep=\"100\" colspace=\"5\" rowstep=\"80\" "
         "rowspace=\"4\" ",
         {"\t# " + good},
         "colcount, colstep and rowstep must be more than 0 in:"},
        {"a missing file",
         kMap,
         {"\t# " + data.file("gone.png")},
         "file not found\r\r" + data.file("gone.png")},
        {"no pictures", kMap, {"\t. note", "\t# " + data.file("text.txt")}, "no image files found"},
        {"an unreadable picture",
         kMap,
         {"\t# " + good, "\t# " + broken},
         "no readable picture:\r\r" + broken},
        {"a grid over the limit",
         "\t-_gf_imagemap=\"m\" colcount=\"20000\" colstep=\"1\" colspace=\"0\" rowstep=\"1\" "
         "rowspace=\"0\" ",
         {"\t# " + good},
         "imageMap too large: 20000 x 1 pixel"},
        {"a grid of too many pixels",
         "\t-_gf_imagemap=\"m\" colcount=\"1\" colstep=\"16384\" colspace=\"0\" rowstep=\"16384\" "
         "rowspace=\"0\" rowcount=\"2\" ",
         {"\t# " + good},
         "imageMap too large: 16384 x 32768 pixel"},
    };
    // Written after the table but before the loop, so that the "no pictures" case meets an
    // existing file whose extension is not a picture's, and the refusal comes from the type rather
    // than from "file not found".
    writeFile(data.file("text.txt"), "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset for each case, so the checks below see only this run; the empty clipboard
        // is what proves that no picture was written.
        ui.clear();
        clipboard.setPicturePng("");
        EXPECT_FALSE(run(c.map, c.siblings));
        ASSERT_FALSE(ui.messages().empty());
        // Only a prefix is compared, because some messages go on to quote the item's text after
        // "in:".
        EXPECT_EQ(ui.messages().back().substr(0, c.message.size()), c.message);
        EXPECT_EQ(clipboard.picturePng(), "");
    }
}

// A note item carrying the name and a "-_" item without gf_imagemap are both declined silently.
// This false return with no message is what lets the execution chain hand the item to its next
// step.
TEST_F(ImageMapTest, other_items_are_left_to_the_rest_of_the_chain) {
    for (const char* line : {"\t. gf_imagemap=\"m\" colcount=\"1\"", "\t-_something else"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(run(line, {}));
        EXPECT_TRUE(ui.messages().empty());
    }
}

// The third argument asks for a numeric value and the fourth sets the minimum length of a string.
// A value of "-1" is refused as numeric, and an unterminated string or one that is too short gives
// the long format message.
TEST(ImageMapParams, find_and_value_follow_the_written_rules) {
    HeadlessUi ui;
    const struct {
        std::string text;
        std::string name;
        bool numeric;
        size_t minLength;
        bool found;
        std::string value;    // when found
        std::string message;  // when not
    } cases[] = {
        {"a=\"1\" b=\"22\" ", "b", true, 0, true, "22", ""},
        {"b=\"22\"", " b ", true, 0, true, "22", ""},        // trimmed name, value up to the end
        {"ab=\"1\" b=\"2\" ", "b", true, 0, true, "2", ""},  // the glued "ab" does not count
        {"b=\"\" ", "b", true, 0, true, "", ""},
        {"ab=\"1\" ", "b", true, 0, false, "", "Value name b not found in:\r\rab=\"1\" "},
        {"b=\"x", "b", false, 0, false, "",
         "String open or close or string length error in: \r\rb=\"x\r\rString definition must "
         "be [=\"x...x\" ] \rand string length min = 0 char "},
        {"b=\"x\" ", "b", false, 2, false, "",
         "String open or close or string length error in: \r\rb=\"x\" \r\rString definition "
         "must be [=\"x...x\" ] \rand string length min = 2 char "},
        {"b=\"-1\" ", "b", true, 0, false, "", "numeric error in parameter = b = -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui.clear();
        // On success the span indexes the value inside the text, quotes excluded, which is why an
        // empty value is found with length 0.
        ParamSpan span;
        EXPECT_EQ(param_find(c.name, c.text, c.numeric, c.minLength, false, span, ui), c.found);
        if (c.found) {
            EXPECT_EQ(c.text.substr(span.start, span.length), c.value);
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        }
    }
    std::string error;
    bool valid = false;
    // If the flag is off, an empty or absent parameter gives "0" and counts as valid with no
    // error. If the flag is on, an absent parameter still gives "0" but sets the missing-parameter
    // error.
    EXPECT_EQ(param_value("x rowcount=\"\" ", "rowcount", false, error, valid, ui), "0");
    EXPECT_EQ(param_value("x ", "rowcount", false, error, valid, ui), "0");
    EXPECT_TRUE(valid && error.empty());
    EXPECT_EQ(param_value("x ", "colcount", true, error, valid, ui), "0");
    EXPECT_EQ(error, "missing parameter colcount");
}

// The command line takes the store, an item number and an output path. Item 2 is the map line and
// item 3 the picture line, so the second call is refused with exit code 1 and writes no file.
TEST_F(ImageMapTest, quib_cli_writes_the_picture_to_a_file) {
    const std::string a = picture("a.png", 100, 80, Qt::red);
    // The store is written straight to disk, and not through the session, so the command line
    // reads it on its own.
    writeStore(storePath, {"Root", kMap, "\t# " + a});
    const std::string out = data.file("map.png");
    CliRun run = runCli("imagemap '" + storePath + "' 2 '" + out + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    QImage image(QString::fromStdString(out));
    EXPECT_EQ(image.size(), QSize(200, 80));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::red));
    run = runCli("imagemap '" + storePath + "' 3 '" + data.file("none.png") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quib-cli: item 3 is no image map item\n");
    EXPECT_FALSE(std::filesystem::exists(data.file("none.png")));
}

}  // namespace
}  // namespace quib::test
