// quib-pagepics: draws the pictures a tree page shows beside its rows (buttons, tree lines,
// ranking marks) and the page's type icons from the drawn item icons.
// Usage: quib-pagepics <icon folder> <output folder>
// Reads <icon folder>/16/txNNN.png and 16/link.png; writes the pictures, _icx<N>.png and
// _icx<N>L.png into the output folder, then pictures.stamp.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

const QColor kLineColour(128, 128, 128);
const QColor kBoxColour(90, 110, 140);

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Every second pixel of a line, as tree views draw their dotted lines.
void dottedVertical(QImage& image, int x, int from, int to) {
    for (int y = from; y < to; y += 2) image.setPixelColor(x, y, kLineColour);
}

void dottedHorizontal(QImage& image, int y, int from, int to) {
    for (int x = from; x < to; x += 2) image.setPixelColor(x, y, kLineColour);
}

// A plus or minus box centred at (cx, cy); the dotted form also draws the line stubs.
QImage button(bool plus, bool dotted) {
    QImage image = blank(24, 14);
    const int cx = 11, cy = 6;
    if (dotted) {
        dottedVertical(image, cx, 0, cy - 4);
        dottedHorizontal(image, cy, cx + 5, 24);
    }
    QPainter p(&image);
    p.setPen(kBoxColour);
    p.setBrush(Qt::white);
    p.drawRect(cx - 4, cy - 4, 8, 8);
    p.setPen(Qt::black);
    p.drawLine(cx - 2, cy, cx + 2, cy);
    if (plus) p.drawLine(cx, cy - 2, cx, cy + 2);
    p.end();
    if (dotted) dottedVertical(image, cx, cy + 6, 14);
    return image;
}

QImage node(bool last) {
    QImage image = blank(24, 20);
    dottedVertical(image, 11, 0, last ? 8 : 20);
    dottedHorizontal(image, 8, 11, 24);
    return image;
}

QImage verticalLine() {
    QImage image = blank(24, 24);
    dottedVertical(image, 11, 0, 24);
    return image;
}

// A ranking mark: a bar whose length shows the rank, its code written over it; the starred
// ("new") form has a red frame.
QImage ranking(const QString& code, int level, bool fresh) {
    QImage image = blank(74, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(fresh ? QColor(200, 30, 30) : QColor(150, 150, 150));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(0, 1, 73, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 180));
    p.drawRect(2, 3, level * 70 / 18, 10);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 1, 72, 14), Qt::AlignRight | Qt::AlignVCenter, code);
    return image;
}

bool save(const QImage& image, const QString& folder, const QString& name) {
    if (image.save(folder + "/" + name, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder + "/" + name));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quib-pagepics <icon folder> <output folder>\n");
        return 2;
    }
    const QString icons = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out)) return 1;
    bool ok = save(button(true, true), out, "_bplus.png") &&
              save(button(false, true), out, "_bminus.png") &&
              save(button(true, false), out, "_bplus0.png") &&
              save(button(false, false), out, "_bminus0.png") &&
              save(node(true), out, "_node00.png") && save(node(false), out, "_node0.png") &&
              save(blank(24, 12), out, "_line0.png") && save(verticalLine(), out, "_line.png");
    // Codes from best to worst; the starred ones down to "bbb+" have a "new" picture.
    const char* const codes[][2] = {
        {"aaaa", "AAAA"}, {"aaa", "AAA"},   {"aa", "AA"}, {"aax", "AA+"}, {"a", "A"},
        {"ax", "A+"},     {"b", "B"},       {"bx", "B+"}, {"bb", "BB"},   {"bbx", "BB+"},
        {"bbb", "BBB"},   {"bbbx", "BBB+"}, {"c", "C"},   {"cx", "C+"},   {"d", "D"},
        {"dx", "D+"},     {"e", "E"}};
    const int count = static_cast<int>(std::size(codes));
    for (int i = 0; ok && i < count; ++i) {
        const QString name = codes[i][0];
        ok = save(ranking(codes[i][1], count - i, false), out, "_r_" + name + ".png");
        if (ok && i >= 1 && i <= 11)
            ok = save(ranking(codes[i][1], count - i, true), out, "_r_" + name + "_new.png");
    }
    ok = ok && save(ranking("?", 0, false), out, "_r_0.png");
    const QImage overlay(icons + "/16/link.png");
    for (int id = 1; ok && id <= 165; ++id) {
        QImage icon(QStringLiteral("%1/16/tx%2.png").arg(icons).arg(id, 3, 10, QChar('0')));
        if (icon.isNull()) continue;
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        ok = save(icon, out, QStringLiteral("_icx%1.png").arg(id));
        QPainter p(&icon);
        if (!overlay.isNull()) p.drawImage(0, 0, overlay);
        p.end();
        ok = ok && save(icon, out, QStringLiteral("_icx%1L.png").arg(id));
    }
    if (!ok) return 1;
    QFile stamp(out + "/pictures.stamp");
    return stamp.open(QIODevice::WriteOnly) && stamp.write("pictures drawn\n") > 0 ? 0 : 1;
}
