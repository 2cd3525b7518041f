#pragma once
// The zoom of the picture the pad shows: a factor in percent with presets, steps in and out
// (small steps with Shift), an optional reversal of the wheel and arrow directions, and the
// flag that keeps the factor when the picture changes.
namespace quib {

class PadZoom {
public:
    static constexpr int kMin = 10;
    static constexpr int kMax = 1600;

    int percent() const { return m_percent; }
    void setPercent(int percent);
    void zoomIn(bool little) { setPercent(little ? m_percent + 5 : m_percent * 5 / 4); }
    void zoomOut(bool little) { setPercent(little ? m_percent - 5 : m_percent * 4 / 5); }
    // A wheel or arrow step: in for `up`, the other way round while reversed.
    void wheel(bool up, bool little) { (up != m_reversed) ? zoomIn(little) : zoomOut(little); }
    // A new picture: back to 100 % unless the factor is fixed.
    void pictureChanged() {
        if (!m_fixed) m_percent = 100;
    }

    bool fixed() const { return m_fixed; }
    void setFixed(bool on) { m_fixed = on; }
    bool reversed() const { return m_reversed; }
    void setReversed(bool on) { m_reversed = on; }
    bool copyZoomed() const { return m_copyZoomed; }
    void setCopyZoomed(bool on) { m_copyZoomed = on; }

private:
    int m_percent = 100;
    bool m_fixed = false;
    bool m_reversed = false;
    bool m_copyZoomed = true;
};

inline void PadZoom::setPercent(int percent) {
    m_percent = percent < kMin ? kMin : percent > kMax ? kMax : percent;
}

}  // namespace quib
