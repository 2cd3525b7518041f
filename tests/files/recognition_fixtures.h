#pragma once
// Small real files for the recognition tests and fuzz seeds: MPEG frames with ID3 tags, a PE
// program with a version resource, picture, icon and sound headers, PDF documents.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quib::test {

inline void putLe16(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void putLe32(std::string& b, size_t at, uint32_t v) {
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}
inline std::string le16s(uint32_t v) {
    std::string b(2, '\0');
    putLe16(b, 0, v);
    return b;
}
inline std::string le32s(uint32_t v) {
    std::string b(4, '\0');
    putLe32(b, 0, v);
    return b;
}
inline std::string be32s(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

// `frames` MPEG-1 layer III frames of 128 kbit/s, 44.1 kHz, mono: 40 frames last a second.
inline std::string mpegFrames(int frames) {
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\xC4';
    std::string out;
    for (int n = 0; n < frames; ++n) out += frame;
    return out;
}

// An ID3v2 tag (version 3 or 4) around frames as written; sizes below 128 bytes a frame.
inline std::string id3v2Tag(const std::string& frames, char version = '\x03') {
    const uint32_t size = static_cast<uint32_t>(frames.size());
    std::string header = std::string("ID3") + version;
    header += '\0';
    header += '\0';
    for (int shift : {21, 14, 7, 0}) header += static_cast<char>((size >> shift) & 0x7F);
    return header + frames;
}

// One frame: id, size, no flags, the bytes as given.
inline std::string id3Frame(const std::string& id, const std::string& bytes) {
    return id + be32s(static_cast<uint32_t>(bytes.size())) + std::string(2, '\0') + bytes;
}

// An ID3v2.3 tag with Latin-1 text frames, each given as id and text; a text that starts
// with "\x01" is taken as written (an encoding byte and UTF-16 with its byte order mark).
inline std::string id3v2(const std::vector<std::pair<std::string, std::string>>& frames) {
    std::string body;
    for (const auto& [id, text] : frames)
        body += id3Frame(id, text[0] == '\x01' ? text : std::string(1, '\0') + text);
    return id3v2Tag(body);
}

// "\x01" + byte order mark + the ASCII or Latin-1 `text` as UTF-16LE, for id3v2().
inline std::string utf16Frame(const std::string& text) {
    std::string value = "\x01\xFF\xFE";
    for (char c : text) {
        value += c;
        value += '\0';
    }
    return value;
}

inline std::string id3v1(const std::string& title, const std::string& artist,
                         const std::string& album, const std::string& year, int track) {
    auto field = [](const std::string& text, size_t size) {
        std::string f = text.substr(0, size);
        f.resize(size, '\0');
        return f;
    };
    return "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) +
           field("", 28) + std::string(1, '\0') + static_cast<char>(track) + '\xFF';
}

// One block of a version resource: key, value, children; padded to four bytes.
inline std::string versionBlock(const std::string& key, const std::string& value,
                                uint32_t valueLength, bool text, const std::string& children) {
    std::string b(6, '\0');
    for (char c : key) b += std::string{c, '\0'};
    b += std::string(2, '\0');
    while (b.size() % 4) b += '\0';
    b += value;
    while (b.size() % 4) b += '\0';
    b += children;
    putLe16(b, 0, static_cast<uint32_t>(b.size()));
    putLe16(b, 2, valueLength);
    putLe16(b, 4, text ? 1 : 0);
    while (b.size() % 4) b += '\0';
    return b;
}

inline std::string versionString(const std::string& key, const std::string& value) {
    std::string wide;
    for (char c : value) wide += std::string{c, '\0'};
    wide += std::string(2, '\0');
    return versionBlock(key, wide, static_cast<uint32_t>(value.size() + 1), true, "");
}

struct VersionFields {
    std::string product, description, company;
    uint32_t ms = 0x00010002, ls = 0x00030004;  // 1.2.3.4
};

// A version resource whose translation table names 0409/04b0.
inline std::string versionInfo(const VersionFields& f) {
    std::string fixed = le32s(0xFEEF04BD) + le32s(0x10000) + le32s(f.ms) + le32s(f.ls);
    fixed += std::string(52 - fixed.size(), '\0');
    std::string strings;
    if (!f.product.empty()) strings += versionString("ProductName", f.product);
    if (!f.description.empty()) strings += versionString("FileDescription", f.description);
    if (!f.company.empty()) strings += versionString("CompanyName", f.company);
    // A table for another language comes first: only the translation's table counts.
    const std::string other =
        versionBlock("040704b0", "", 0, true, versionString("ProductName", "Anderes"));
    const std::string table = versionBlock("040904B0", "", 0, true, strings);
    const std::string stringInfo = versionBlock("StringFileInfo", "", 0, true, other + table);
    const std::string translation =
        versionBlock("Translation", le16s(0x0409) + le16s(0x04B0), 4, false, "");
    const std::string varInfo = versionBlock("VarFileInfo", "", 0, true, translation);
    return versionBlock("VS_VERSION_INFO", fixed, 52, false, stringInfo + varInfo);
}

// A PE32 file with one ".rsrc" section holding `version` as its version resource.
inline std::string peWithVersion(const std::string& version) {
    std::string rsrc(0x58, '\0');
    // Root: one entry, type 16, to the name level at 0x18.
    putLe16(rsrc, 14, 1);
    putLe32(rsrc, 16, 16);
    putLe32(rsrc, 20, 0x80000000u | 0x18);
    // Name level: id 1, to the language level at 0x30.
    putLe16(rsrc, 0x18 + 14, 1);
    putLe32(rsrc, 0x18 + 16, 1);
    putLe32(rsrc, 0x18 + 20, 0x80000000u | 0x30);
    // Language level: 0409, to the data entry at 0x48.
    putLe16(rsrc, 0x30 + 14, 1);
    putLe32(rsrc, 0x30 + 16, 0x409);
    putLe32(rsrc, 0x30 + 20, 0x48);
    putLe32(rsrc, 0x48, 0x1000 + 0x58);
    putLe32(rsrc, 0x48 + 4, static_cast<uint32_t>(version.size()));
    rsrc += version;
    while (rsrc.size() % 0x200) rsrc += '\0';

    std::string file(0x200, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    putLe32(file, 0x3C, 0x40);
    file.replace(0x40, 4, std::string("PE\0\0", 4));
    putLe16(file, 0x44, 0x14C);
    putLe16(file, 0x46, 1);    // one section
    putLe16(file, 0x54, 224);  // optional header size
    const size_t opt = 0x58;
    putLe16(file, opt, 0x10B);
    putLe32(file, opt + 92, 16);  // data directory count
    putLe32(file, opt + 96 + 16, 0x1000);
    putLe32(file, opt + 96 + 20, static_cast<uint32_t>(rsrc.size()));
    const size_t section = opt + 224;
    file.replace(section, 5, ".rsrc");
    putLe32(file, section + 8, static_cast<uint32_t>(rsrc.size()));
    putLe32(file, section + 12, 0x1000);
    putLe32(file, section + 16, static_cast<uint32_t>(rsrc.size()));
    putLe32(file, section + 20, 0x200);
    return file + rsrc;
}

inline std::string bmpHead(int32_t width, int32_t height, int bits) {
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 18, static_cast<uint32_t>(width));
    putLe32(b, 22, static_cast<uint32_t>(height));
    putLe16(b, 26, 1);
    putLe16(b, 28, static_cast<uint32_t>(bits));
    return b;
}

inline std::string pngHead(uint32_t width, uint32_t height, int depth, int colourType) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32s(13) + "IHDR" + be32s(width) + be32s(height) +
           static_cast<char>(depth) + static_cast<char>(colourType) + std::string(3, '\0') +
           be32s(0);
}

inline std::string jpegHead(int width, int height) {
    std::string b = "\xFF\xD8\xFF\xE0";
    b += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string(10, '\0');
    return b;
}

// A segment of a JPEG: marker, length, body.
inline std::string jpegSegment(char marker, const std::string& body) {
    const size_t length = body.size() + 2;
    return std::string{'\xFF', marker, static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

// A JPEG whose EXIF segment, `exifBytes` long, holds a 160x120 thumbnail before the frame.
inline std::string jpegWithThumbnail(int width, int height, size_t exifBytes) {
    std::string exif = std::string("Exif\0\0", 6) + jpegHead(160, 120);
    exif.resize(exifBytes, '\0');
    return "\xFF\xD8" + jpegSegment('\xE1', exif) + jpegHead(width, height).substr(2);
}

// A BMP with OS/2's 12-byte core header: 16-bit sizes.
inline std::string os2BmpHead(int width, int height, int bits) {
    std::string b(26, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 14, 12);
    putLe16(b, 18, static_cast<uint32_t>(width));
    putLe16(b, 20, static_cast<uint32_t>(height));
    putLe16(b, 22, 1);
    putLe16(b, 24, static_cast<uint32_t>(bits));
    return b;
}

struct IconImage {
    int width, height, colours, bits;
};
inline std::string iconHead(const std::vector<IconImage>& images) {
    std::string b = le16s(0) + le16s(1) + le16s(static_cast<uint32_t>(images.size()));
    for (const IconImage& i : images) {
        b += static_cast<char>(i.width & 0xFF);
        b += static_cast<char>(i.height & 0xFF);
        b += static_cast<char>(i.colours);
        b += '\0';
        b += le16s(1) + le16s(static_cast<uint32_t>(i.bits)) + le32s(40) + le32s(0);
    }
    return b;
}

inline std::string waveFile(int channels, uint32_t rate, int bits, uint32_t dataBytes) {
    const uint32_t byteRate = rate * static_cast<uint32_t>(channels * bits / 8);
    std::string b = "RIFF" + le32s(36 + dataBytes) + "WAVE" + "fmt " + le32s(16) + le16s(1) +
                    le16s(static_cast<uint32_t>(channels)) + le32s(rate) + le32s(byteRate) +
                    le16s(static_cast<uint32_t>(channels * bits / 8)) +
                    le16s(static_cast<uint32_t>(bits)) + "data" + le32s(dataBytes);
    return b + std::string(dataBytes, '\0');
}

// A PDF of `objects` (numbered from 1, each written as given) found through a classic
// cross-reference table; `trailer` holds the trailer's entries besides /Size. `padding`
// bytes of comment stand before the first object.
inline std::string pdfFile(const std::vector<std::string>& objects, const std::string& trailer,
                           size_t padding = 0) {
    std::string out = "%PDF-1.4\n%" + std::string(padding, '%') + "\n";
    std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t n = 0; n < objects.size(); ++n) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", out.size());
        table += entry;
        out += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const size_t start = out.size();
    return out + table + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailer +
           " >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// A document without pages whose information dictionary holds `info`.
inline std::string pdfWithInfo(const std::string& info, size_t padding = 0) {
    return pdfFile({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                    "<< " + info + " >>"},
                   "/Root 1 0 R /Info 3 0 R", padding);
}

}  // namespace quib::test
