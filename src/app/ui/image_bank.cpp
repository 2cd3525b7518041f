/*
 * Serves type pictures cut from one strip image per pixel size, keeping each strip, overlay and
 * cut picture in caches. icon() keeps one QIcon per type and link state, built on a TreeIconEngine
 * that receives this bank, while typePixmap and typeIcon cut pictures at device pixel ratio 1 or
 * 2. Ids from kFileIconBase upward index icons added by addFileIcon and addExtensionIcon instead.
 * Pad pictures share the picture cache under negative keys.
 */
#include "app/ui/image_bank.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <algorithm>

#include "app/ui/pad_pictures.h"
#include "app/ui/tree_icon_engine.h"

namespace quib::ui {

namespace {

// typePixmap refuses any size not listed in kTreeSizes or kPadSizes.
bool drawnSize(int size) {
    return std::find(std::begin(ImageBank::kTreeSizes), std::end(ImageBank::kTreeSizes), size) !=
               std::end(ImageBank::kTreeSizes) ||
           std::find(std::begin(ImageBank::kPadSizes), std::end(ImageBank::kPadSizes), size) !=
               std::end(ImageBank::kPadSizes);
}

// Example: 32 pixels, id 7, linked gives (32007)*2+1 = 64015. The key is positive for positive
// pixels, which keeps it apart from padPicture's negative keys.
int pictureKey(int pixels, int id, bool link) {
    return (pixels * 1000 + id) * 2 + (link ? 1 : 0);
}

}  // namespace

ImageBank::ImageBank(const QString& iconFolder) : m_folder(iconFolder) {
    // Slots 0 to kTypeCount-1 hold plain icons, and the slots from kTypeCount on hold linked ones.
    m_treeIcons.resize(2 * kTypeCount);
    // One probe instead of reading all: the pictures come in whole sets from quib-icongen.
    m_loaded = !iconFolder.isEmpty() && QFile::exists(iconFolder + "/16/strip.png");
}

QPixmap ImageBank::overlay(int pixels) const {
    auto found = m_overlays.find(pixels);
    if (found != m_overlays.end()) return found->second;
    QPixmap mark(QStringLiteral("%1/%2/link.png").arg(m_folder).arg(pixels));
    // A missing file is cached as a null pixmap as well, so it is looked up only once per size.
    return m_overlays[pixels] = mark;
}

const QPixmap& ImageBank::strip(int pixels) const {
    auto found = m_strips.find(pixels);
    if (found != m_strips.end()) return found->second;
    return m_strips[pixels] = QPixmap(QStringLiteral("%1/%2/strip.png").arg(m_folder).arg(pixels));
}

QPixmap ImageBank::readPicture(int pixels, int id, bool link) const {
    const int key = pictureKey(pixels, id, link);
    auto found = m_pictures.find(key);
    if (found != m_pictures.end()) return found->second;
    QPixmap picture;
    if (m_loaded) {
        const QPixmap& row = strip(pixels);
        // A linked picture starts from the cached plain one and gets the overlay drawn on it. A
        // plain one is the id-th square of the strip, for example 16 pixels and id 5 give x 80 to
        // 95, and it is null when the strip is too short.
        picture = link                               ? readPicture(pixels, id, false)
                  : row.width() >= (id + 1) * pixels ? row.copy(id * pixels, 0, pixels, pixels)
                                                     : QPixmap();
        const QPixmap mark = link && !picture.isNull() ? overlay(pixels) : QPixmap();
        if (!mark.isNull()) {
            QPainter p(&picture);
            p.drawPixmap(0, 0, mark);
        }
    }
    // Null results are cached too, so a missing picture isn't cut again.
    return m_pictures[key] = picture;
}

QPixmap ImageBank::typePixmap(int id, int size, bool link, int ratio) const {
    // Example: size 16 at ratio 2 reads the 32-pixel strip and marks the picture 2x, so it covers
    // 16 logical pixels.
    if (id <= 0 || id >= kTypeCount || !drawnSize(size) || (ratio != 1 && ratio != 2)) return {};
    QPixmap picture = readPicture(size * ratio, id, link);
    if (!picture.isNull()) picture.setDevicePixelRatio(ratio);
    return picture;
}

QIcon ImageBank::typeIcon(int id, int size, bool link) const {
    QIcon icon;
    for (int ratio : {1, 2}) {
        const QPixmap picture = typePixmap(id, size, link, ratio);
        if (!picture.isNull()) icon.addPixmap(picture);
    }
    return icon;
}

QIcon ImageBank::icon(int image, int overlay) const {
    // Ids from kFileIconBase index the added file icons: kFileIconBase+2 is the third one added.
    if (image >= kFileIconBase) {
        const size_t at = static_cast<size_t>(image - kFileIconBase);
        return at < m_fileIcons.size() ? m_fileIcons[at] : QIcon();
    }
    if (image <= 0 || image >= kTypeCount || !m_loaded) return {};
    const bool link = overlay == 1 || overlay == 2;
    QIcon& icon = m_treeIcons[static_cast<size_t>(image + (link ? kTypeCount : 0))];
    // The engine is created once per slot, on first request.
    if (icon.isNull()) icon = QIcon(new TreeIconEngine(*this, image, link));
    return icon;
}

bool ImageBank::has(int image) const {
    if (image >= kFileIconBase) return image - kFileIconBase < static_cast<int>(m_fileIcons.size());
    return m_loaded && image > 0 && image < kTypeCount;
}

QPixmap ImageBank::padPicture(PadPicture which, int ratio) const {
    // Example: pad picture 3 at ratio 2 gets key -14.
    const int key = -(static_cast<int>(which) * 4 + ratio);  // type pictures have positive keys
    auto found = m_pictures.find(key);
    if (found != m_pictures.end()) return found->second;
    return m_pictures[key] = drawPadPicture(which, ratio);
}

QCursor ImageBank::padCursor(PadCursor which) const {
    return drawPadCursor(which);
}

int ImageBank::addFileIconPicture(const QIcon& icon) {
    if (icon.isNull()) return -1;
    m_fileIcons.push_back(icon);
    // Returns the new icon's id, so the first icon added gets kFileIconBase.
    return kFileIconBase + static_cast<int>(m_fileIcons.size()) - 1;
}

int ImageBank::addExtensionIcon(const std::string& extension) {
    static const QMimeDatabase mimes;
    // The extension, such as ".txt", becomes the file name "x.txt" and is matched by its extension
    // only.
    const QMimeType type = mimes.mimeTypeForFile("x" + QString::fromLocal8Bit(extension.c_str()),
                                                 QMimeDatabase::MatchExtension);
    // Unknown extensions, and those that only match the default type, give -1.
    if (!type.isValid() || type.isDefault()) return -1;
    QIcon icon = QIcon::fromTheme(type.iconName());
    // If neither theme icon exists, the null icon makes addFileIconPicture return -1.
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    return addFileIconPicture(icon);
}

int ImageBank::addFileIcon(const std::string& path) {
    const QString file = QString::fromLocal8Bit(path.c_str());
    // Only icon files carry a picture Linux can read; a program takes its kind's icon.
    if (QFileInfo(file).suffix().compare("ico", Qt::CaseInsensitive) == 0) {
        QIcon own(file);
        // A .ico file with no readable size falls through to its extension's theme icon.
        if (!own.availableSizes().isEmpty()) return addFileIconPicture(own);
    }
    const QString suffix = QFileInfo(file).suffix().toLower();
    // A file without a suffix gets no icon, -1.
    if (suffix.isEmpty()) return -1;
    return addExtensionIcon(QStringLiteral(".%1").arg(suffix).toStdString());
}

}  // namespace quib::ui
