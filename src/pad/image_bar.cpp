// Collecting and stepping the image bar.
#include "pad/image_bar.h"

#include "files/file_paths.h"

namespace quib {

bool isBarPicture(const std::string& target) {
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) return false;
    return isPanelPicture(lowerExtension(target));
}

// All collected state is reset first, so a level with no pictures leaves current at -1.
std::string ImageBar::collect(const PadLevel& level) {
    m_pictures.clear();
    m_entries.clear();
    m_missed = 0;
    m_current = -1;
    for (size_t i = 0; i < level.entries.size(); ++i) {
        const std::string& target = level.entries[i].target;
        if (!isBarPicture(target)) continue;
        // Pictures past the 500th are only counted, and the count goes into the returned message.
        if (static_cast<int>(m_pictures.size()) == kMaxPictures) {
            ++m_missed;
            continue;
        }
        m_pictures.push_back(target);
        m_entries.push_back(static_cast<int>(i));
    }
    // The level picture serves only as a fallback, with -1 as its entry index.
    if (m_pictures.empty() && !level.picture.empty()) {
        m_pictures.push_back(level.picture);
        m_entries.push_back(-1);
    }
    if (!m_pictures.empty()) m_current = 0;
    if (m_missed == 0) return {};
    return "imageBar can not preview more than " + std::to_string(kMaxPictures) +
           " images (miss = " + std::to_string(m_missed) + ")";
}

void ImageBar::setCurrent(int index) {
    if (index >= 0 && index < static_cast<int>(m_pictures.size())) m_current = index;
}

int ImageBar::next() {
    if (m_pictures.empty()) return -1;
    // From current -1 the first step gives 0, and from the last index it wraps back to 0.
    m_current = (m_current + 1) % static_cast<int>(m_pictures.size());
    return m_current;
}

int ImageBar::prior() {
    if (m_pictures.empty()) return -1;
    const int count = static_cast<int>(m_pictures.size());
    // Adding count before the modulo keeps the result non-negative: from 0 with 3 pictures it
    // gives 2.
    m_current = (m_current - 1 + count) % count;
    return m_current;
}

}  // namespace quib
