// An ID3v2 tag without the frames that would end its reading: taggers write empty frames and
// frames with invalid names, and the tag library stops at the first of them, losing every
// later frame. Those frames are left out so the rest is read.
#include "files/recognition/id3_repair.h"

namespace quib {

namespace {

constexpr size_t kHeader = 10;

uint32_t byteAt(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]);
}

uint32_t plain(const std::string& b, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t n = 0; n < bytes; ++n) value = value << 8 | byteAt(b, at + n);
    return value;
}

// Version 2.4 sizes keep seven bits a byte; some taggers wrote plain numbers there, which
// shows as a high bit set, and are read as such (as the tag library does).
uint32_t syncSafe(const std::string& b, size_t at) {
    uint32_t value = 0;
    for (size_t n = 0; n < 4; ++n) {
        if (byteAt(b, at + n) & 0x80) return plain(b, at, 4);
        value = value << 7 | byteAt(b, at + n);
    }
    return value;
}

// Version 2.3 may store the whole tag with every 0xFF 0x00 standing for 0xFF.
std::string withoutUnsynchronisation(const std::string& body) {
    std::string out;
    out.reserve(body.size());
    for (size_t n = 0; n < body.size(); ++n) {
        out += body[n];
        if (body[n] == '\xFF' && n + 1 < body.size() && body[n + 1] == '\0') ++n;
    }
    return out;
}

bool validName(const std::string& name, int version) {
    size_t length = name.size();
    // iTunes writes version 2.2 names padded with a zero into version 2.3 tags.
    if (version == 3 && name[3] == '\0') length = 3;
    for (size_t n = 0; n < length; ++n)
        if ((name[n] < 'A' || name[n] > 'Z') && (name[n] < '0' || name[n] > '9')) return false;
    return true;
}

std::string syncSafeBytes(uint32_t value) {
    std::string out(4, '\0');
    for (int n = 3; n >= 0; --n, value >>= 7) out[static_cast<size_t>(n)] = value & 0x7F;
    return out;
}

}  // namespace

std::string id3v2WithoutBadFrames(const std::string& tag) {
    if (tag.size() < kHeader || tag.compare(0, 3, "ID3") != 0) return {};
    const int version = static_cast<int>(byteAt(tag, 3));
    if (version < 2 || version > 4) return {};
    uint8_t flags = static_cast<uint8_t>(tag[5]) & 0xEF;  // the copy has no footer
    const size_t size = syncSafe(tag, 6);
    if (kHeader + size > tag.size()) return {};
    std::string body = tag.substr(kHeader, size);
    if (version < 4 && (flags & 0x80)) {
        body = withoutUnsynchronisation(body);
        flags &= 0x7F;
    }
    size_t at = 0;
    if (version >= 3 && (flags & 0x40) && body.size() >= 4) {
        at = version == 3 ? 4 + plain(body, 0, 4) : syncSafe(body, 0);
        if (at > body.size()) return {};
    }
    const size_t idBytes = version == 2 ? 3 : 4;
    const size_t headerBytes = version == 2 ? 6 : 10;
    std::string kept = body.substr(0, at);
    bool dropped = false;
    while (at + headerBytes <= body.size() && body[at] != '\0') {
        const std::string name = body.substr(at, idBytes);
        const size_t length = version == 2   ? plain(body, at + 3, 3)
                              : version == 3 ? plain(body, at + 4, 4)
                                             : syncSafe(body, at + 4);
        const size_t end = at + headerBytes + length;
        if (end > body.size()) break;  // a frame past the tag ends it: what came before stays
        const bool dataLength = version == 4 && (byteAt(body, at + 9) & 0x01);
        if (validName(name, version) && length > (dataLength ? 4u : 0u))
            kept += body.substr(at, end - at);
        else
            dropped = true;
        at = end;
    }
    if (!dropped) return {};
    std::string header = tag.substr(0, 5);
    header += static_cast<char>(flags);
    return header + syncSafeBytes(static_cast<uint32_t>(kept.size())) + kept;
}

}  // namespace quib
