// Product, description, version and company from a program file's version resource. The
// file is read piece by piece through its section and resource tables; every count and
// offset is checked against what was read, so a damaged table ends the reading.
#include <cstdio>
#include <functional>

#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Bounds on the PE tables and on the version block, so a damaged file cannot make the reader take
// huge counts or sizes. The value 16 is the resource type the type level looks for.
constexpr size_t kMaxSections = 96;
constexpr size_t kMaxEntries = 4096;
constexpr uint32_t kMaxVersionBytes = 64 * 1024;
constexpr uint32_t kVersionType = 16;

// Reads `count` bytes at `offset`; true only when all of them were there.
using ReadFn = std::function<bool(uint64_t offset, size_t count, std::string& out)>;

// Little-endian reads. Callers must have checked that the bytes exist.
uint32_t le16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}
uint32_t le32(const std::string& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

struct Section {
    // The fields hold, in order, the virtual address, virtual size, raw data offset and raw data
    // size from a 40-byte section header.
    uint32_t address = 0, size = 0, raw = 0, rawSize = 0;
};

// The file offset of a relative address, or false when no section holds it.
bool fileOffset(const std::vector<Section>& sections, uint32_t rva, uint64_t& offset) {
    for (const Section& s : sections) {
        // A section with a zero virtual size spans its raw size instead. The address must also
        // fall within the raw data, which is the part present in the file.
        const uint32_t span = s.size ? s.size : s.rawSize;
        if (rva >= s.address && rva - s.address < span && rva - s.address < s.rawSize) {
            // Section address 0x1000 with raw offset 0x400 maps relative address 0x1234 to file
            // offset 0x634.
            offset = uint64_t{s.raw} + (rva - s.address);
            return true;
        }
    }
    return false;
}

// The version resource's bytes.
bool versionResource(const ReadFn& read, std::string& block) {
    std::string b;
    if (!read(0, 64, b) || b.compare(0, 2, "MZ") != 0) return false;
    // The PE header offset is at 0x3C of the DOS header. The next 24 bytes are the "PE\0\0"
    // signature and the COFF header, with the section count at 6 and the optional header size at
    // 20.
    const uint32_t pe = le32(b, 0x3C);
    if (!read(pe, 24, b) || b.compare(0, 4, std::string("PE\0\0", 4)) != 0) return false;
    const size_t sectionCount = le16(b, 6);
    const uint32_t optionalSize = le16(b, 20);
    if (sectionCount == 0 || sectionCount > kMaxSections) return false;
    const uint64_t optional = uint64_t{pe} + 24;
    std::string opt;
    if (optionalSize < 2 || !read(optional, optionalSize, opt)) return false;
    const uint32_t magic = le16(opt, 0);
    // The data directories start at 112 in a PE32+ optional header (magic 0x20B) and at 96 in a
    // PE32 one (0x10B). The resource directory is the third entry of eight bytes, so the header
    // must reach dirs + 24.
    const size_t dirs = magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0;
    if (!dirs || dirs + 3 * 8 > opt.size()) return false;
    const uint32_t resourceRva = le32(opt, dirs + 2 * 8);
    if (!resourceRva) return false;
    std::string table;
    // The section table follows the optional header directly, 40 bytes per section.
    if (!read(optional + optionalSize, sectionCount * 40, table)) return false;
    std::vector<Section> sections;
    for (size_t n = 0; n < sectionCount; ++n) {
        const size_t at = n * 40;
        sections.push_back({le32(table, at + 12), le32(table, at + 8), le32(table, at + 20),
                            le32(table, at + 16)});
    }
    uint64_t root = 0;
    if (!fileOffset(sections, resourceRva, root)) return false;
    // Type, name and language level: the version type first, then the first entry each.
    uint32_t entryOffset = 0;
    // Each directory has 16 bytes with named and numbered entry counts at 12 and 14, followed by
    // 8-byte entries of id and target. Levels 0 and 1 must lead to subdirectories (high bit set)
    // and level 2 to a data entry; any other shape ends the reading. All offsets are relative to
    // the resource root.
    for (int level = 0; level < 3; ++level) {
        std::string dir;
        if (!read(root + entryOffset, 16, dir)) return false;
        const size_t entries = size_t{le16(dir, 12)} + le16(dir, 14);
        if (entries == 0 || entries > kMaxEntries) return false;
        std::string list;
        if (!read(root + entryOffset + 16, entries * 8, list)) return false;
        size_t chosen = entries;
        for (size_t n = 0; n < entries && chosen == entries; ++n)
            if (level > 0 || le32(list, n * 8) == kVersionType) chosen = n;
        if (chosen == entries) return false;
        const uint32_t target = le32(list, chosen * 8 + 4);
        const bool isDirectory = target & 0x80000000u;
        if (isDirectory != (level < 2)) return false;
        entryOffset = target & 0x7FFFFFFFu;
    }
    std::string data;
    if (!read(root + entryOffset, 16, data)) return false;
    // The data entry gives the block's relative address at 0 and its size at 4. The address goes
    // through the section table, and sizes above kMaxVersionBytes are refused.
    const uint32_t size = le32(data, 4);
    uint64_t at = 0;
    if (size == 0 || size > kMaxVersionBytes || !fileOffset(sections, le32(data, 0), at))
        return false;
    return read(at, size, block);
}

// One block of the version data: length, value length, type, key, then value and children.
struct Block {
    // The ends are byte offsets into the version data; `value` is 4-byte aligned.
    size_t start = 0, end = 0;  // the block within the data
    size_t value = 0;           // where the value starts
    uint32_t valueLength = 0;
    bool text = false;
    std::string key;  // ASCII part of the key
};

size_t align4(size_t at) {
    return (at + 3) & ~size_t{3};
}

// A block has its length at 0, its value length at 2 and its type at 4 (1 means text), then a
// zero-terminated UTF-16 key. The key keeps only the low byte of each unit. A block must end
// inside `limit`, so children stay within their parent.
bool readBlock(const std::string& data, size_t at, size_t limit, Block& block) {
    if (at + 6 > limit) return false;
    const size_t length = le16(data, at);
    if (length < 6 || at + length > limit) return false;
    block.start = at;
    block.end = at + length;
    block.valueLength = le16(data, at + 2);
    block.text = le16(data, at + 4) == 1;
    block.key.clear();
    size_t n = at + 6;
    while (n + 2 <= block.end && le16(data, n) != 0) {
        block.key += static_cast<char>(le16(data, n) & 0xFF);
        n += 2;
    }
    // The value starts at the next 4-byte boundary after the terminator: the 15-character key
    // "VS_VERSION_INFO" ends at 36, the terminator at 38, and the value starts at 40.
    block.value = align4(n + 2);
    return true;
}

// A UTF-16 value (characters counted) in the code page.
std::string utf16Text(const std::string& data, size_t at, size_t end) {
    std::string out;
    for (; at + 2 <= end; at += 2) {
        const uint32_t c = le16(data, at);
        if (c == 0) break;
        // Each UTF-16 unit is converted on its own; one with no code-page byte becomes '?'.
        const int byte = codePointToCp1252(c);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

// The children of a block, in order.
template <typename Visit>
void children(const std::string& data, const Block& parent, size_t valueBytes, Visit visit) {
    // The children follow the parent's value at the next 4-byte boundary. The walk stops at the
    // first block that does not fit inside the parent, and after 1024 blocks.
    size_t at = align4(parent.value + valueBytes);
    Block child;
    for (int guard = 0; guard < 1024 && readBlock(data, at, parent.end, child); ++guard) {
        visit(child);
        at = align4(child.end);
    }
}

std::string hex4(uint32_t v) {
    char text[8];
    // Lowercase, four digits, so the result can be compared with lowerAscii of a table key. 0x0409
    // and 0x04B0 give "040904b0".
    std::snprintf(text, sizeof text, "%04x", v & 0xFFFF);
    return text;
}

std::string versionText(const std::string& data, const std::string& text) {
    Block root;
    if (!readBlock(data, 0, data.size(), root) || root.key != "VS_VERSION_INFO") return text;
    std::string version;
    if (root.valueLength >= 52 && root.value + 52 <= root.end &&
        le32(data, root.value) == 0xFEEF04BD) {
        const uint32_t ms = le32(data, root.value + 8), ls = le32(data, root.value + 12);
        version = std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." +
                  std::to_string(ls >> 16) + "." + std::to_string(ls & 0xFFFF);
    }
    std::string translation;
    Block strings;
    bool haveStrings = false;
    // Only the first Translation value is kept, while a later StringFileInfo block replaces an
    // earlier one.
    children(data, root, root.valueLength, [&](const Block& child) {
        if (child.key == "VarFileInfo") {
            children(data, child, child.valueLength, [&](const Block& var) {
                if (var.key == "Translation" && translation.empty() && var.value + 4 <= var.end)
                    translation = hex4(le16(data, var.value)) + hex4(le16(data, var.value + 2));
            });
        } else if (child.key == "StringFileInfo") {
            strings = child;
            haveStrings = true;
        }
    });
    std::string product, description, company;
    if (haveStrings) {
        bool first = true;
        children(data, strings, strings.valueLength, [&](const Block& table) {
            // The table of the first translation; without a translation table the first.
            if (!(translation.empty() ? first : lowerAscii(table.key) == translation)) return;
            first = false;
            children(data, table, table.valueLength, [&](const Block& entry) {
                // A text value's length counts UTF-16 characters, so it is doubled into bytes. The
                // end is clamped to the block's end.
                const size_t bytes = entry.text ? size_t{entry.valueLength} * 2 : entry.valueLength;
                const size_t end = std::min(entry.end, entry.value + bytes);
                const std::string value = utf16Text(data, entry.value, end);
                if (entry.key == "ProductName") product = value;
                if (entry.key == "FileDescription") description = value;
                if (entry.key == "CompanyName") company = value;
            });
        });
    }
    // When nothing was found, the caller's text is returned unchanged.
    if (product.empty() && description.empty() && version.empty() && company.empty()) return text;
    std::string result = text;
    // Product and description are joined with "  -  " when both are present. When both are
    // missing, the caller's text starts the result and the version and company are appended to it.
    if (!product.empty() || !description.empty())
        result = product + (!product.empty() && !description.empty() ? "  -  " : "") + description;
    if (!version.empty()) result += " - vers.: " + version;
    if (!company.empty()) result += "   /// " + company;
    return result;
}

}  // namespace

std::string versionTextFromData(const std::string& data, const std::string& text) {
    std::string block;
    const ReadFn read = [&data](uint64_t offset, size_t count, std::string& out) {
        // The check is written as count > size - offset so that a huge offset plus count cannot
        // wrap around.
        if (offset > data.size() || count > data.size() - offset) return false;
        out = data.substr(offset, count);
        return true;
    };
    if (!versionResource(read, block)) return text;
    return versionText(block, text);
}

std::string exe_versionText(const std::string& path, const std::string& text) {
    FILE* file = openRegularStream(path);
    if (!file) return text;
    const ReadFn read = [file](uint64_t offset, size_t count, std::string& out) {
        // readAt may return fewer bytes at the end of the file. Requiring the full count makes a
        // short read fail, as ReadFn promises.
        return readAt(file, offset, count, out) && out.size() == count;
    };
    std::string block;
    const bool found = versionResource(read, block);
    // The file can be closed before versionText runs, because that function works on the block
    // already read into memory.
    std::fclose(file);
    return found ? versionText(block, text) : text;
}

}  // namespace quib
