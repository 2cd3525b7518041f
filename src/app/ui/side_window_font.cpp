/*
 * Builds the tree's font and text colour from the settings, starting from the application's
 * defaults. It then gives a side-window widget either those or the plain defaults, depending on
 * the fontSideWindows option.
 */
#include "app/ui/side_window_font.h"

#include <QApplication>
#include <QWidget>

#include "settings/settings.h"

namespace quib::ui {

QFont treeFont(const Settings& settings) {
    QFont font = QApplication::font();
    // An empty name keeps the desktop's family, and a size of zero or less keeps the desktop's
    // size.
    if (!settings.fontName.empty()) font.setFamily(QString::fromStdString(settings.fontName));
    if (settings.fontSize > 0) font.setPointSize(settings.fontSize);
    font.setBold(settings.fontBold);
    font.setItalic(settings.fontItalic);
    return font;
}

QColor treeTextColour(const Settings& settings) {
    const int word = settings.fontColor;
    if (word == 0) return QApplication::palette().color(QPalette::Text);
    // The low byte is red, the next green, the third blue: 0x00FF0000 gives (0, 0, 255), and
    // 0x000000FF gives (255, 0, 0).
    return QColor(word & 0xff, (word >> 8) & 0xff, (word >> 16) & 0xff);
}

void applySideWindowFont(QWidget* text, const Settings& settings) {
    const bool tree = settings.fontSideWindows;
    // The font and the colour are both reset when the option is off, so turning it off undoes what
    // an earlier call applied.
    text->setFont(tree ? treeFont(settings) : QApplication::font());
    QPalette palette = text->palette();
    palette.setColor(QPalette::Text, tree ? treeTextColour(settings)
                                          : QApplication::palette().color(QPalette::Text));
    text->setPalette(palette);
}

}  // namespace quib::ui
