/*
 * Implements Pictures with Qt's image readers and painter. pictureSize reads only a file's header.
 * blackCanvas makes a black RGB888 image wrapped in a QtCanvas, on which callers draw picture
 * files into rectangles, fill the whole image, and take it back as PNG or BMP bytes. Paths are
 * turned into QStrings with QFile::decodeName.
 */
#include "pictures/qt_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace quib {

namespace {

// Megabytes one decoded picture may take; a camera picture of 50 megapixels fits.
constexpr int kAllocationLimitMb = 256;

QString systemPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string readerError(const QImageReader& reader) {
    return reader.errorString().toStdString();
}

class QtCanvas : public PictureCanvas {
public:
    explicit QtCanvas(QImage image) : m_image(std::move(image)) {}

    bool drawFile(const std::string& path, int x, int y, int width, int height,
                  std::string& error) override {
        QImageReader reader(systemPath(path));
        // A picture whose decode would need more megabytes than this is refused: read returns a
        // null image and the reader's error is passed on.
        reader.setAllocationLimit(kAllocationLimitMb);
        // Only JPEG decodes at a smaller size itself; the PNG reader would scale an indexed
        // picture into a dithered one, and the painter scales better.
        if (width > 0 && height > 0 && reader.format() == "jpeg")
            reader.setScaledSize(QSize(width, height));
        QImage picture = reader.read();
        if (picture.isNull()) {
            error = readerError(reader);
            return false;
        }
        // Every other format, such as an indexed one or one with alpha, is converted to RGB32
        // before drawing.
        if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_RGB888)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole picture is scaled into the target rectangle with smooth filtering.
        painter.drawImage(QRect(x, y, width, height), picture);
        return true;
    }

    bool drawFilePart(const std::string& path, int sx, int sy, int sw, int sh, int x, int y,
                      int width, int height, std::string& error) override {
        QImageReader reader(systemPath(path));
        reader.setAllocationLimit(kAllocationLimitMb);
        // Orientation stored in the file is applied, so sx, sy, sw and sh are in the picture's
        // upright coordinates.
        reader.setAutoTransform(true);
        QImage picture = reader.read();
        if (picture.isNull()) {
            error = readerError(reader);
            return false;
        }
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(x, y, width, height), picture, QRect(sx, sy, sw, sh));
        return true;
    }

    void fill(int red, int green, int blue) override { m_image.fill(QColor(red, green, blue)); }

    std::string png() const override { return encoded("PNG"); }
    std::string bmp() const override { return encoded("BMP"); }

private:
    std::string encoded(const char* format) const {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // An empty string is the only sign of a failed encoding.
        if (!buffer.open(QIODevice::WriteOnly) || !m_image.save(&buffer, format)) return {};
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    QImage m_image;
};

}  // namespace

std::optional<PictureSize> QtPictures::pictureSize(const std::string& path, std::string& error) {
    QImageReader reader(systemPath(path));
    const QSize size = reader.size();
    // size reads only the header. canRead tells a readable picture without size from a file the
    // reader cannot read.
    if (!size.isValid() || size.isEmpty()) {
        error = reader.canRead() ? "the picture has no size" : readerError(reader);
        return std::nullopt;
    }
    return PictureSize{size.width(), size.height()};
}

std::unique_ptr<PictureCanvas> QtPictures::blackCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    // A zero, negative or unallocatable size gives a null image and so no canvas.
    if (image.isNull()) return nullptr;
    image.fill(Qt::black);
    return std::make_unique<QtCanvas>(std::move(image));
}

}  // namespace quib
