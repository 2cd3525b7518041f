// quib-icongen: draws quIb's own item icons from the icon table.
// Usage: quib-icongen <icon_table.txt> <output folder>
// Writes <folder>/<size>/txNNN.png, link.png and strip.png (all icons of that size in a row)
// for the tree's sizes 16 and 20, the pad's 32 and 48, and each doubled for dense screens
// (32, 40, 64, 96), the program's icon as <folder>/app/quib-<size>.png, then <folder>/icons.stamp.
// Exits with 1 and a list of problems on a bad table.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app_icon.h"
#include "icon_painter.h"
#include "icon_table.h"

namespace {

constexpr int kSizes[] = {16, 20, 32, 40, 48, 64, 96};

bool readText(const QString& path, std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = file.readAll().toStdString();
    return true;
}

// All icons of one size side by side, the icon of id N at x = N * size: the program reads one
// file per size instead of one per icon.
bool writeStrip(const std::vector<quib::icongen::IconSpec>& specs, int size, const QString& name) {
    int last = 0;
    for (const auto& entry : specs) last = std::max(last, entry.id);
    QImage strip((last + 1) * size, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (const auto& entry : specs)
        p.drawImage(entry.id * size, 0, quib::icongen::drawIcon(entry, size));
    p.end();
    return strip.save(name, "PNG");
}

bool writeIcons(const std::vector<quib::icongen::IconSpec>& specs, const QString& folder) {
    for (int size : kSizes) {
        const QString dir = folder + QStringLiteral("/%1").arg(size);
        if (!QDir().mkpath(dir)) return false;
        for (const auto& entry : specs) {
            const QString name =
                QStringLiteral("%1/tx%2.png").arg(dir).arg(entry.id, 3, 10, QChar('0'));
            if (!quib::icongen::drawIcon(entry, size).save(name, "PNG")) return false;
        }
        if (!quib::icongen::drawLinkOverlay(size).save(dir + "/link.png", "PNG")) return false;
        if (!writeStrip(specs, size, dir + "/strip.png")) return false;
    }
    // The program's icon for the desktop, at the icon theme's usual sizes.
    if (!QDir().mkpath(folder + "/app")) return false;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        if (!quib::icongen::drawAppIcon(size).save(
                QStringLiteral("%1/app/quib-%2.png").arg(folder).arg(size), "PNG"))
            return false;
    QFile stamp(folder + "/icons.stamp");
    return stamp.open(QIODevice::WriteOnly) && stamp.write("icons drawn\n") > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quib-icongen <icon_table.txt> <output folder>\n");
        return 2;
    }
    std::string text;
    if (!readText(QString::fromLocal8Bit(argv[1]), text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> errors;
    const auto specs = quib::icongen::parseIconTable(text, errors);
    for (const auto& error : errors) std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    if (!errors.empty()) return 1;
    if (!writeIcons(specs, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write the icons into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
