// Showing files in the text and picture panel next to the work Qt does anyway: a 65,000-byte
// text shown by the panel against reading its bytes into a bare plain-text editor, and a
// 20-megapixel JPEG shown by the picture panel against decoding it alone. The counters give
// each ratio (ours / anchor) and the ratio of both together against reading the text's bytes
// and decoding the JPEG. Runs on the offscreen platform unless another is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ui/file_viewer.h"
#include "files/text_panel.h"
#include "platform/headless_ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTextBytes = 65000;
constexpr int kWidth = 5472, kHeight = 3648;  // 20 megapixels

class Fixtures {
public:
    Fixtures() {
        std::string pattern = (fs::temp_directory_path() / "quib-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_text = m_folder + "/letter.txt";
        std::string text;
        // Lines are appended until the text reaches kTextBytes, then the text is cut to exactly
        // that size, so the last line may end early.
        for (int line = 0; text.size() < kTextBytes; ++line)
            text += "Line " + std::to_string(line) +
                    ": Gr\xC3\xBC\xC3\x9F"
                    "e aus der Stra\xC3\x9F"
                    "e, "
                    "and a www.example.org address to click.\r\n";
        text.resize(kTextBytes);
        // The file is written in binary mode so the CRLF line ends and the non-ASCII bytes reach
        // it unchanged.
        std::ofstream(m_text, std::ios::binary) << text;
        m_picture = m_folder + "/photo.jpg";
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        // A gradient over the whole frame plus 400 coloured rectangles gives the encoder varied
        // content. Positions wrap by modulo: i = 10 lands at x = 9970 % 5472 = 4498 and y = 6130 %
        // 3648 = 2482.
        QLinearGradient gradient(0, 0, kWidth, kHeight);
        gradient.setColorAt(0, QColor(20, 90, 160));
        gradient.setColorAt(1, QColor(230, 200, 120));
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 400; ++i)
            painter.fillRect((i * 997) % kWidth, (i * 613) % kHeight, 180, 120,
                             QColor::fromHsv(i * 37 % 360, 180, 200));
        // The painter is ended before the image is saved so that all painting is finished. The
        // JPEG is written with quality 90.
        painter.end();
        image.save(QString::fromStdString(m_picture), "JPG", 90);
    }
    ~Fixtures() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    Fixtures(const Fixtures&) = delete;
    Fixtures& operator=(const Fixtures&) = delete;

    const std::string& text() const { return m_text; }
    const std::string& picture() const { return m_picture; }

private:
    std::string m_folder, m_text, m_picture;
};

const Fixtures& fixtures() {
    // The fixtures are built on first use, outside any timed loop, and their folder is removed at
    // program exit.
    static const Fixtures made;
    return made;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void textAndPictureShownVsReadAndDecoded(benchmark::State& state) {
    const Fixtures& files = fixtures();
    quib::HeadlessUi ui;
    quib::TextPanel panel(ui, {});
    quib::ui::FileViewer viewer;
    viewer.resize(900, 400);
    // The panel's height source gives 300, the same height the bare editor is given.
    viewer.setHeightSource([] { return 300; });
    panel.setView(&viewer);
    QPlainTextEdit bare;
    bare.resize(900, 300);
    bare.show();  // a shown editor lays its text out, as the panel does
    // The times add up over all iterations and are divided by the iteration count at the end.
    double textOurs = 0, textAnchor = 0, readOnly = 0, pictureOurs = 0, pictureAnchor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!panel.showFile(files.text(), files.text(), 1)) state.SkipWithError("text not shown");
        // Events are processed inside the timed span so that layout and painting queued by
        // showFile are counted.
        QApplication::processEvents();
        textOurs += secondsSince(start);

        start = std::chrono::steady_clock::now();
        std::ifstream in(files.text(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // readOnly stops after the read. The clock is not restarted, so textAnchor covers the
        // read, setPlainText and the event pass together.
        readOnly += secondsSince(start);
        bare.setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QApplication::processEvents();
        textAnchor += secondsSince(start);

        start = std::chrono::steady_clock::now();
        if (!panel.showPicture(files.picture())) state.SkipWithError("picture not shown");
        QApplication::processEvents();
        // Letting the picture go again belongs to showing it.
        panel.textPanelClose(true);
        QApplication::processEvents();
        // The picture's time runs from showPicture through closing the panel and both event
        // passes.
        pictureOurs += secondsSince(start);

        start = std::chrono::steady_clock::now();
        QImageReader reader(QString::fromStdString(files.picture()));
        const QImage decoded = reader.read();
        // A width other than kWidth means the decode failed.
        if (decoded.width() != kWidth) state.SkipWithError("JPEG not decoded");
        pictureAnchor += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["text_ms"] = textOurs / n * 1000;
    state.counters["text_anchor_ms"] = textAnchor / n * 1000;
    // Each ratio is 0 when its anchor measured no time, which avoids a division by zero.
    state.counters["text_ratio"] = textAnchor > 0 ? textOurs / textAnchor : 0;
    state.counters["jpeg_ms"] = pictureOurs / n * 1000;
    state.counters["jpeg_decode_ms"] = pictureAnchor / n * 1000;
    state.counters["jpeg_ratio"] = pictureAnchor > 0 ? pictureOurs / pictureAnchor : 0;
    // both_ratio divides by the bare read plus the decode, not by the bare editor's time.
    const double anchor = readOnly + pictureAnchor;
    state.counters["both_ratio"] = anchor > 0 ? (textOurs + pictureOurs) / anchor : 0;
}
BENCHMARK(textAndPictureShownVsReadAndDecoded)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication exists. A value already set in the
    // environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // QApplication takes the arguments first and removes the ones Qt recognizes, so the benchmark
    // library sees only the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
