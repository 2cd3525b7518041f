// quib: builds the application and its main window, nothing more.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ui/main_window.h"
#include "app/ui/quit_signals.h"
#include "app/ui/translation.h"
#include "settings/data_folders.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/version.h"

namespace {

bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* name : {"-h", "--help", "-?", "-v", "--version"})
            if (!std::strcmp(argv[i], name)) return true;
    return false;
}

// Answers --help and --version without a display; ends the process.
int helpOrVersion(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quib");
    QCoreApplication::setApplicationVersion(quib::kVersion);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "quIb, an outliner: notes, headings, files, web and mail addresses, feeds and values "
        "as items of one tree, kept in one store file.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("store", "The store (.quib) to open; without one, the last "
                                          "store used opens.",
                                 "[store]");
    parser.process(app);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForHelpOrVersion(argc, argv)) return helpOrVersion(argc, argv);
    // Wayland lets no program place its windows, and the image windows are placed and
    // arranged: on a Wayland session run through XWayland unless the user chose a platform.
    if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("quib");
    QApplication::setApplicationDisplayName("quIb");
    QApplication::setDesktopFileName("quib");
    QIcon icon;
    const QString icons =
        QString::fromStdString(quib::toOsPath(quib::findProgramData())) + "/icons/app";
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral("%1/quib-%2.png").arg(icons).arg(size));
    QApplication::setWindowIcon(icon);
    QString error;
    if (!quib::ui::useLanguage(quib::desktopLanguage(), &error))
        std::fprintf(stderr, "quib: %s The original texts show.\n", qPrintable(error));
    quib::ui::MainWindow window;
    quib::ui::QuitSignals quitSignals(window);
    window.allowSearchIndex();
    if (!window.startShown(quib::startParameter(argc, argv))) return 0;
    return app.exec();
}
