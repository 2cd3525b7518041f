// Picture sizes, icon directories and WAVE formats from the first bytes of a file.
#include <algorithm>

#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "files/size_text.h"

namespace quib {

namespace {

uint32_t le16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}
uint32_t le32(const std::string& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}
uint32_t be16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8 |
           static_cast<uint8_t>(b[at + 1]);
}
uint32_t be32(const std::string& b, size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}

// "m:ss".
std::string minutesText(int64_t seconds) {
    const int64_t s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace

bool bmpHeader(const std::string& head, PictureSize& size) {
    if (head.size() < 26 || head.compare(0, 2, "BM") != 0) return false;
    // OS/2's core header (12 bytes) keeps 16-bit sizes; every later header 32-bit ones.
    if (le32(head, 14) == 12) {
        size.width = le16(head, 18);
        size.height = le16(head, 20);
        size.bits = static_cast<int>(le16(head, 24));
        return true;
    }
    if (head.size() < 30) return false;
    // Signed: a bottom-up picture stores its height as it is, a top-down one negated.
    size.width = static_cast<int32_t>(le32(head, 18));
    size.height = static_cast<int32_t>(le32(head, 22));
    if (size.height < 0) size.height = -size.height;
    size.bits = static_cast<int>(le16(head, 28));
    return true;
}

bool pngHeader(const std::string& head, PictureSize& size) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (head.size() < 26 || head.compare(0, 8, kSignature, 8) != 0) return false;
    if (head.compare(12, 4, "IHDR") != 0) return false;
    size.width = be32(head, 16);
    size.height = be32(head, 20);
    const int depth = static_cast<uint8_t>(head[24]);
    const int colourType = static_cast<uint8_t>(head[25]);
    size.bits = colourType == 2 || colourType == 6 ? depth * 3 : depth;
    return true;
}

namespace {

// The bytes of a JPEG as the marker walk asks for them, a window at a time.
class JpegBytes {
public:
    explicit JpegBytes(const ReadBytes& read) : m_read(read) {}

    // The byte at `offset`; -1 past the end of the file.
    int at(uint64_t offset) {
        if (offset < m_start || offset >= m_start + m_window.size()) {
            m_start = offset;
            m_window = m_read(offset, 4096);
            if (m_window.empty()) return -1;
        }
        return static_cast<uint8_t>(m_window[offset - m_start]);
    }

private:
    const ReadBytes& m_read;
    uint64_t m_start = 0;
    std::string m_window;
};

// Start of frame: C0..CF but C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
bool isFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0..7, SOI.
bool isStandalone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// A damaged file ends the walk here: markers met, and bytes stepped over looking for one.
constexpr int kMaxMarkers = 10000;
constexpr uint64_t kMaxStrayBytes = 1 << 20;

}  // namespace

bool jpegSize(const ReadBytes& read, PictureSize& size) {
    JpegBytes bytes(read);
    if (bytes.at(0) != 0xFF || bytes.at(1) != 0xD8) return false;
    uint64_t at = 2;
    uint64_t stray = 0;
    // Each segment names its length, so a thumbnail inside EXIF or other application data
    // is stepped over whole; stray bytes between segments are skipped as decoders do.
    for (int markers = 0; markers < kMaxMarkers; ++markers) {
        while (bytes.at(at) != 0xFF) {
            if (bytes.at(at) < 0 || ++stray > kMaxStrayBytes) return false;
            ++at;
        }
        while (bytes.at(at) == 0xFF) ++at;  // fill bytes
        const int marker = bytes.at(at++);
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) return false;  // no frame before
        if (marker == 0x00 || isStandalone(marker)) continue;
        const int high = bytes.at(at), low = bytes.at(at + 1);
        if (high < 0 || low < 0) return false;
        const uint32_t length = static_cast<uint32_t>(high) << 8 | static_cast<uint32_t>(low);
        if (length < 2) return false;
        if (isFrameMarker(marker)) {
            int field[4];
            for (int n = 0; n < 4; ++n)
                if ((field[n] = bytes.at(at + 3 + n)) < 0) return false;
            size.height = field[0] << 8 | field[1];
            size.width = field[2] << 8 | field[3];
            size.bits = 0;
            return true;
        }
        at += length;
    }
    return false;
}

bool jpegHeader(const std::string& bytes, PictureSize& size) {
    return jpegSize(
        [&bytes](uint64_t offset, size_t count) {
            return offset < bytes.size() ? bytes.substr(offset, count) : std::string();
        },
        size);
}

bool jpegFileSize(const std::string& path, PictureSize& size) {
    FILE* file = openRegularStream(path);
    if (!file) return false;
    std::string window;
    const bool found = jpegSize(
        [&](uint64_t offset, size_t count) {
            readAt(file, offset, count, window);
            return window;
        },
        size);
    std::fclose(file);
    return found;
}

std::string iconInfo(const std::string& head) {
    if (head.size() < 6 || le16(head, 0) != 0 || (le16(head, 2) != 1 && le16(head, 2) != 2))
        return {};
    const size_t count = le16(head, 4);
    if (count == 0 || 6 + count * 16 > head.size()) return {};
    std::string list;
    for (size_t n = 0; n < count; ++n) {
        const size_t at = 6 + n * 16;
        const int width = static_cast<uint8_t>(head[at]) ? static_cast<uint8_t>(head[at]) : 256;
        const int height =
            static_cast<uint8_t>(head[at + 1]) ? static_cast<uint8_t>(head[at + 1]) : 256;
        uint64_t colours = static_cast<uint8_t>(head[at + 2]);
        const uint32_t bits = le16(head, at + 6);
        if (colours == 0 && bits > 0 && bits <= 32) colours = uint64_t{1} << bits;
        if (!list.empty()) list += " + ";
        list +=
            std::to_string(width) + "x" + std::to_string(height) + "/" + std::to_string(colours);
    }
    return " - n= " + std::to_string(count) + " = " + list;
}

std::string waveInfo(const std::string& head, int64_t fileSize) {
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0)
        return " - RIFF not found";
    uint32_t channels = 0, rate = 0, byteRate = 0, bits = 0;
    int64_t dataBytes = -1;
    bool format = false;
    size_t at = 12;
    while (at + 8 <= head.size()) {
        const uint32_t length = le32(head, at + 4);
        if (head.compare(at, 4, "fmt ") == 0 && at + 24 <= head.size()) {
            channels = le16(head, at + 10);
            rate = le32(head, at + 12);
            byteRate = le32(head, at + 16);
            bits = le16(head, at + 22);
            format = true;
        } else if (head.compare(at, 4, "data") == 0) {
            // A recording cut short claims more data than the file holds.
            dataBytes = std::min<int64_t>(length, std::max<int64_t>(0, fileSize - int64_t(at) - 8));
            break;
        }
        const uint64_t next = uint64_t{at} + 8 + length + (length & 1);
        if (next > head.size()) break;
        at = static_cast<size_t>(next);
    }
    if (!format) return " - RIFF not found";
    if (dataBytes < 0) dataBytes = std::max<int64_t>(0, fileSize - 44);
    const std::string duration = byteRate ? minutesText(dataBytes / byteRate) : "";
    const std::string mode = channels == 1   ? "Mo"
                             : channels == 2 ? "ST"
                                             : "Ch= " + std::to_string(channels);
    return " - (" + duration + ") - (" + mode + " / " + std::to_string(rate) + " / " +
           std::to_string(bits) + " - " + sizeText(fileSize, true, false) + ")";
}

}  // namespace quib
