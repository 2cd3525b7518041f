// Image windows next to ImageMagick doing the same picture work, in one run: a window opened on
// a 6000 x 4000 JPEG (decoded, sized to the screen and drawn) against `convert -resize` to the
// window's size, and "Save as Image Show ..." of 50 windows against `mogrify -format bmp` of the
// same pictures. The windows' table has 16 slots, so the 50 are saved in batches of 16; only
// the saving is timed. The counters give each ratio (ours / ImageMagick). Runs on the
// offscreen platform unless another is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/image_windows.h"
#include "app/ui/picture_view.h"
#include "pictures/qt_pictures.h"
#include "platform/desktop.h"
#include "platform/headless_ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShowPictures = 50;

// Draws a gradient with 400 coloured blocks, each a thirtieth of the width and height, at
// positions scattered by multiples of 997 and 613, and saves it as a quality 90 JPEG, so the
// decoder has detail to work on.
void drawPicture(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 120));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.fillRect((i * 997) % width, (i * 613) % height, width / 30, height / 30,
                         QColor::fromHsv(i * 37 % 360, 180, 200));
    painter.end();
    image.save(QString::fromStdString(path), "JPG", 90);
}

class Fixtures {
public:
    // Makes the 6000 x 4000 picture and kShowPictures copies of one 2000 x 1500 picture, named p00
    // to p49; only p00 is drawn, the rest are file copies.
    Fixtures() {
        std::string pattern = (fs::temp_directory_path() / "quib-imagewin-bench-XXXXXX").string();
        // If mkdtemp fails nothing is made and the folder name stays empty, so the destructor
        // removes nothing.
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_big = m_folder + "/big.jpg";
        drawPicture(m_big, 6000, 4000);
        fs::create_directories(m_folder + "/show");
        drawPicture(m_folder + "/show/p00.jpg", 2000, 1500);
        for (int i = 1; i < kShowPictures; ++i) {
            const std::string name =
                m_folder + "/show/p" + (i < 10 ? "0" : "") + std::to_string(i) + ".jpg";
            fs::copy_file(m_folder + "/show/p00.jpg", name);
        }
    }
    ~Fixtures() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    Fixtures(const Fixtures&) = delete;
    Fixtures& operator=(const Fixtures&) = delete;

    const std::string& folder() const { return m_folder; }
    const std::string& big() const { return m_big; }
    // Must build the same two-digit names as the constructor, so 7 gives p07 and 12 gives p12.
    std::string showPicture(int i) const {
        return m_folder + "/show/p" + (i < 10 ? "0" : "") + std::to_string(i) + ".jpg";
    }

private:
    std::string m_folder, m_big;
};

// Built on first use and shared by both benchmarks, so the pictures are drawn once per program
// run.
const Fixtures& fixtures() {
    static const Fixtures made;
    return made;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double timedCommand(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return secondsSince(start);
}

// The three helpers are declared before windows, so they are constructed first and can be handed
// to its constructor.
struct Windows {
    quib::HeadlessUi ui;
    quib::QtPictures pictures;
    quib::RecordingDesktop desktop;
    quib::ui::ImageWindows windows;
    explicit Windows(const std::string& folder)
        : windows(ui, pictures, desktop, folder, folder + "/shows") {}
    void closeAll() {
        // The answer is queued before closing, for the question that closeAll may ask.
        ui.answerNext(quib::Answer::Yes);
        windows.closeAll();
    }
};

void windowOnBigJpegVsConvertResize(benchmark::State& state) {
    const Fixtures& files = fixtures();
    Windows w(files.folder());
    double ours = 0, theirs = 0;
    std::string size;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!w.windows.openFromPanel(files.big())) state.SkipWithError("no window");
        QApplication::processEvents();
        w.windows.window(0)->repaint();  // the picture drawn at the window's size
        ours += secondsSince(start);
        // The window's size after drawing sets convert's target; the trailing "!" makes
        // ImageMagick resize to exactly that size, ignoring the aspect ratio.
        const QSize shown = w.windows.window(0)->size();
        size = std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + "!";
        // Closed outside the timed span, so every iteration starts with no windows open.
        w.closeAll();
        const double t = timedCommand("convert '" + files.big() + "' -resize " + size + " '" +
                                      files.folder() + "/resized.bmp'");
        if (t < 0) state.SkipWithError("convert failed");
        theirs += t;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = ours / n * 1000;
    state.counters["convert_ms"] = theirs / n * 1000;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(windowOnBigJpegVsConvertResize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void imageShowOf50VsMogrify(benchmark::State& state) {
    const Fixtures& files = fixtures();
    double ours = 0, theirs = 0;
    int round = 0;
    for (auto _ : state) {
        Windows w(files.folder());
        std::string list;
        // The save dialogue is replaced by a lambda that returns list by reference, so each
        // batch's later assignment to list becomes the name it gets.
        w.windows.host().chooseSave = [&list](const std::string&, const std::string&) {
            return list;
        };
        // Batches start at 0, 16, 32 and 48, holding 16, 16, 16 and 2 windows for the 50 pictures.
        for (int first = 0; first < kShowPictures; first += quib::ui::ImageWindows::kSlots) {
            for (int i = first; i < std::min(first + 16, kShowPictures); ++i)
                if (!w.windows.openFromPanel(files.showPicture(i)))
                    state.SkipWithError("no window");
            // A name unique to each round and batch; for example, round 1, batch 32 gives r1b32 in
            // the fixture folder.
            list = files.folder() + "/r" + std::to_string(round) + "b" + std::to_string(first);
            // The collection is saved first and untimed; only saveImageShow falls inside the
            // measured span.
            w.windows.saveCollection();
            const auto start = std::chrono::steady_clock::now();
            w.windows.saveImageShow();
            ours += secondsSince(start);
            w.closeAll();
        }
        // A new output folder for each round, so mogrify writes into an empty folder each time.
        const std::string copies = files.folder() + "/mogrify" + std::to_string(round);
        fs::create_directories(copies);
        // The glob sits outside the quotes, so the shell expands it to all 50 pictures.
        const double t = timedCommand("mogrify -path '" + copies + "' -format bmp '" +
                                      files.folder() + "'/show/p*.jpg");
        if (t < 0) state.SkipWithError("mogrify failed");
        theirs += t;
        ++round;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["show_ms"] = ours / n * 1000;
    state.counters["mogrify_ms"] = theirs / n * 1000;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(imageShowOf50VsMogrify)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Only set when unset, and before QApplication is built, since the platform is picked then.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
