// The pad in one run next to anchors doing the same work:
// 1. A level of 10,000 entries set (notes, picture files, web items and albums with covers,
//    the branch loaded as the window has it) against the sqlite3 shell selecting the same
//    children's texts and types (its process start included).
// 2. 500 thumbnails of 3000 x 2000 JPEGs read for the image bar against ImageMagick's
//    `mogrify -thumbnail` making the same, both on one thread (MAGICK_THREAD_LIMIT=1).
// Goal: the thumbnails no slower than ImageMagick (ratio <= 1). The level's first paint does
// not wait for thumbnails at all (they load one by one afterwards), so it is not timed here.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_home.h"
#include "pad/pad.h"
#include "pictures/qt_thumbnail.h"
#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kEntries = 10000;
constexpr int kPictures = 500;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double timed(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return seconds(start);
}

struct NoHost : PadHost {
    void post(std::function<void()> call) override { call(); }
    bool execute(TreeNode*) override { return true; }
    void restoreMainWindow() override {}
    void focusTree() override {}
    void levelChanged() override {}
    void padMessage(const std::string&) override {}
};

// Root > Shelf with 10,000 children: notes, picture files, web items and albums whose
// cover sits in a picture child. Returns the ix of the shelf.
int writeLevelStore(const std::string& path) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    const int shelf = store.insertItemBulk(root, 5, store.internStringBulk("Shelf"));
    std::vector<int32_t> children;
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 4) {
            case 0:
                children.push_back(
                    store.insertItemBulk(shelf, 5, store.internStringBulk("note " + n)));
                break;
            case 1:
                children.push_back(store.insertItemBulk(
                    shelf, 83, store.internStringBulk("/pics/p" + n + ".jpg")));
                break;
            case 2:
                children.push_back(
                    store.insertItemBulk(shelf, 85, store.internStringBulk("example.org/" + n)));
                break;
            default: {
                const int album =
                    store.insertItemBulk(shelf, 57, store.internStringBulk("album " + n));
                const int cover =
                    store.insertItemBulk(album, 53, store.internStringBulk("cover " + n));
                const int file =
                    store.insertItemBulk(cover, 83, store.internStringBulk("/pics/c" + n + ".jpg"));
                store.writeChildListBulk(cover, {file});
                store.writeChildListBulk(album, {cover});
                children.push_back(album);
            }
        }
    }
    store.writeChildListBulk(shelf, children);
    store.writeChildListBulk(root, {shelf});
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    store.DB_close();
    return shelf;
}

void levelOfTenThousand(const BenchHome& home) {
    const std::string path = home.store("pad.quib");
    const int shelf = writeLevelStore(path);
    const std::string sql =
        "SELECT i.tx, s.strings FROM itemsTab i JOIN stringsTab s ON s.sx = i.sx "
        "WHERE i.px = " +
        std::to_string(shelf) + ";";
    std::vector<double> ours, anchor;
    size_t entries = 0;
    for (int run = 0; run < 5; ++run) {
        anchor.push_back(timed([&] {
            const std::string cmd = "sqlite3 '" + path + "' '" + sql + "' > /dev/null";
            if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "sqlite3 failed\n");
        }));
        HeadlessUi ui;
        Settings settings;
        HeadlessSession session(ui, settings);
        session->store().DB_open(path);
        session->loader().loadRoot();
        session->loader().ix_show(shelf);
        NoHost host;
        Pad pad(*session, host);
        ours.push_back(timed([&] { pad.handle(PadRequest::Open, shelf); }));
        entries = pad.level().entries.size();
        session->store().DB_close();
    }
    std::printf(
        "pad level of %zu entries set: %.4f s, sqlite3 shell selecting them: %.4f s, "
        "ratio %.2f\n",
        entries, median(ours), median(anchor), median(ours) / median(anchor));
}

void thumbnails(const BenchHome& home) {
    const fs::path folder = fs::path(home.home()) / "pictures";
    const fs::path mogrified = fs::path(home.home()) / "mogrified";
    fs::create_directories(folder);
    fs::create_directories(mogrified);
    {
        QImage image(3000, 2000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 3000, 2000);
        gradient.setColorAt(0, QColor(20, 90, 160));
        gradient.setColorAt(1, QColor(230, 200, 120));
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 400; ++i)
            painter.fillRect((i * 997) % 3000, (i * 613) % 2000, 100, 66,
                             QColor::fromHsv(i * 37 % 360, 180, 200));
        painter.end();
        image.save(QString::fromStdString((folder / "p0.jpg").string()), "JPG", 90);
    }
    std::vector<std::string> files = {(folder / "p0.jpg").string()};
    for (int i = 1; i < kPictures; ++i) {
        files.push_back((folder / ("p" + std::to_string(i) + ".jpg")).string());
        fs::copy_file(files.front(), files.back(), fs::copy_options::overwrite_existing);
    }
    int read = 0;
    const double ours = timed([&] {
        for (const std::string& file : files) read += readThumbnail(file, 64).isNull() ? 0 : 1;
    });
    // One thread each: the pad reads its thumbnails one by one on the GUI thread.
    const std::string cmd = "MAGICK_THREAD_LIMIT=1 mogrify -path '" + mogrified.string() +
                            "' -thumbnail 64x64 '" + folder.string() + "'/*.jpg";
    int status = 0;
    const double anchor = timed([&] { status = std::system(cmd.c_str()); });
    if (status != 0) std::fprintf(stderr, "mogrify failed (%d)\n", status);
    std::printf(
        "pad image bar: %d thumbnails of 3000x2000 JPEGs: %.3f s, mogrify -thumbnail: "
        "%.3f s, ratio %.2f\n",
        read, ours, anchor, ours / anchor);
}

}  // namespace
}  // namespace quib

int main() {
    quib::BenchHome home("quib-pad-bench");
    setenv("HOME", home.home().c_str(), 1);
    quib::levelOfTenThousand(home);
    quib::thumbnails(home);
    return 0;
}
