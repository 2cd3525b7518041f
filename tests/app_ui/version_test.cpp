// The version the window title, the About box and --version of both programs show.
#include "util/version.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Runs `command` through the shell and collects everything it writes to standard output, reading
// chunks until end of file. Returns empty when the pipe cannot be opened; the exit status is not
// checked.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Triggers each action whose text starts with &About and returns the text of the message box that
// opens. The box is modal, so trigger returns only after the timer, firing every 10 ms inside the
// box's own event loop, has copied the text and closed the box. With no box shown, the text stays
// empty.
std::string aboutText(ui::MainWindow& window) {
    std::string text;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
    answerer.start();
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text().startsWith("&About")) a->trigger();
    return text;
}

TEST(Version, title_about_box_and_both_programs_show_the_same_version) {
    test::TempDir home;
    const std::string path = test::homeStore(
        home, "v.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    // The title and the About box write quIb, while both programs' --version lines use lower-case
    // names.
    const std::string version = std::string("quIb ") + kVersion;
    struct Shown {
        const char* where;
        std::string text;
        std::string expected;
    } shown[] = {
        {"title", window.windowTitle().toStdString(), version + " - " + path},
        {"About box", aboutText(window).substr(0, version.size() + 1), version + "\n"},
        {"quib --version", output(std::string(QUIB_GUI) + " --version"),
         std::string("quib ") + kVersion + "\n"},
        {"quib-cli --version", test::runCli("--version").out,
         std::string("quib-cli ") + kVersion + "\n"},
    };
    // Each failure names where the text was shown. The About text is cut to the version plus the
    // line break after it, so only its first line is compared.
    for (const Shown& s : shown) EXPECT_EQ(s.text, s.expected) << s.where;
}

}  // namespace
}  // namespace quib
