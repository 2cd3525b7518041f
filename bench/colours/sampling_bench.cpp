// The colour pecker's screen sampling on a real X server next to ImageMagick reading the same
// pixels, in one run: one sampling step (the 2 x 2 pixels grabbed, their mean, the four
// magnifier cells and the fields updated and painted) against `import -window root -crop
// 2x2+X+Y`, its process start included. Goal: at most a tenth of it. The bench starts its own
// Xvfb, so it measures X11 whatever the caller's display is.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/colour_pecker.h"
#include "platform/headless_ui.h"
#include "support/xvfb_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = 200;
constexpr int kImports = 9;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// A striped window to sample, so that the steps read changing colours.
QLabel* stripes() {
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    label->setWindowFlag(Qt::FramelessWindowHint);
    label->setFixedSize(200, 100);
    label->move(100, 100);
    label->show();
    return label;
}

void samplingStepVsImport(benchmark::State& state) {
    QLabel* picture = stripes();
    if (!QTest::qWaitForWindowExposed(picture)) state.SkipWithError("the picture did not show");
    quib::HeadlessUi ui;
    quib::ui::ColourPecker pecker(ui, nullptr, false, nullptr);
    pecker.move(360, 100);
    pecker.show();
    QApplication::processEvents();
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    for (auto _ : state) {
        std::vector<double> ours;
        for (int step = 0; step < kSteps; ++step) {
            const QPoint at(110 + step % 150, 120 + step % 60);
            const Clock::time_point start = Clock::now();
            if (!pecker.sampleAt(at, false)) state.SkipWithError("the screen could not be read");
            QApplication::processEvents();
            ours.push_back(seconds(start));
        }
        std::vector<double> theirs;
        for (int run = 0; run < kImports; ++run) {
            const std::string command = "import -display " + display + " -window root -crop 2x2+" +
                                        std::to_string(110 + run) + "+120 png:- > /dev/null";
            const Clock::time_point start = Clock::now();
            if (std::system(command.c_str()) != 0) state.SkipWithError("import failed");
            theirs.push_back(seconds(start));
        }
        state.SetIterationTime(median(ours));
        state.counters["step_ms"] = median(ours) * 1000;
        state.counters["import_ms"] = median(theirs) * 1000;
        state.counters["step/import"] = median(ours) / median(theirs);
    }
    delete picture;
}

BENCHMARK(samplingStepVsImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    quib::test::XvfbServer server;
    if (!server.running()) {
        std::fprintf(stderr, "colour sampling bench: %s\n", server.error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
