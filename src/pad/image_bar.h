#pragma once
// The image bar: the pictures among a level's entry targets, at most 500, stepped through
// cyclically by hand or by a slide show every 10 seconds (backwards when reversed).
#include <string>
#include <vector>

#include "pad/pad_level.h"

namespace quib {

class ImageBar {
public:
    static constexpr int kMaxPictures = 500;
    static constexpr int kShowIntervalMs = 10000;

    // Collects the pictures of `level` in entry order; the level picture alone when no
    // other was found. The message for the pad's line when pictures were left out, else empty.
    std::string collect(const PadLevel& level);
    const std::vector<std::string>& pictures() const { return m_pictures; }
    // The entry each picture came from (-1 for the level picture).
    const std::vector<int>& entries() const { return m_entries; }
    int missed() const { return m_missed; }

    int current() const { return m_current; }
    void setCurrent(int index);
    // One step on, cyclically; -1 when the bar is empty.
    int next();
    int prior();

    bool showRunning() const { return m_showRunning; }
    void setShowRunning(bool on) { m_showRunning = on; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool on) { m_reverse = on; }
    // The slide show's step: prior when reversed.
    int showStep() { return m_reverse ? prior() : next(); }

private:
    std::vector<std::string> m_pictures;
    std::vector<int> m_entries;
    int m_missed = 0;
    int m_current = -1;
    bool m_showRunning = false;
    bool m_reverse = false;
};

// A picture the bar previews: a .bmp, .jpg, .png or .jpeg file, not a web address.
bool isBarPicture(const std::string& target);

}  // namespace quib
