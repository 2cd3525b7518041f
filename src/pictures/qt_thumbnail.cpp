// Thumbnails read at their own size.
#include "pictures/qt_thumbnail.h"

#include <QImageReader>

namespace quib {

namespace {

constexpr int kAllocationLimitMb = 256;

}  // namespace

QImage readThumbnail(const std::string& path, int box) {
    QImageReader reader(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    const QSize fitted = size.scaled(box, box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // The JPEG reader decodes at a fraction of the size itself; others are scaled after.
    if (reader.format() == "jpeg") reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace quib
