// quib: builds the application and its main window, nothing more.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/ui/main_window.h"
#include "util/file_helpers.h"
#include "util/version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("quib %s\n", quib::kVersion);
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName("quib");
    QApplication::setApplicationDisplayName("quIb");
    quib::ui::MainWindow window;
    if (!window.startShown(quib::startParameter(argc, argv))) return 0;
    return app.exec();
}
