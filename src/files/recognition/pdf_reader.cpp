// Title and author of a PDF, read by qpdf from where the file says they are: the trailer's
// information dictionary (in an object stream and behind a cross-reference stream as well),
// else the XMP metadata of the document catalog.
#include <cstdio>
#include <exception>
#include <memory>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>
#include <stdexcept>

#include "files/recognition/file_readers.h"
#include "files/recognition/xmp_fields.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// A file's stream may inflate a thousandfold: nothing is decoded past these.
constexpr size_t kObjectStreamBytes = 16 << 20;
constexpr size_t kMetadataBytes = 4 << 20;

// Keeps what is written to it up to a limit and stops the decoding past it.
class BoundedBuffer : public Pipeline {
public:
    BoundedBuffer(size_t limit, bool keep)
        : Pipeline("bounded buffer", nullptr), m_limit(limit), m_keep(keep) {}
    void write(unsigned char const* data, size_t length) override {
        if (length > m_limit - m_size) throw std::length_error("stream too large");
        m_size += length;
        if (m_keep) m_bytes.append(reinterpret_cast<const char*>(data), length);
    }
    void finish() override {}
    const std::string& bytes() const { return m_bytes; }

private:
    size_t m_limit;
    bool m_keep;
    size_t m_size = 0;
    std::string m_bytes;
};

bool decodeBounded(QPDFObjectHandle stream, BoundedBuffer& buffer) {
    return stream.isStream() && stream.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true);
}

// Whether `object` can be read without inflating an object stream past its limit: qpdf
// decodes the whole stream that holds an object the first time one of them is asked for.
bool withinLimits(QPDF& pdf, QPDFObjectHandle object) {
    if (!object.isIndirect()) return true;
    const auto table = pdf.getXRefTable();
    const auto entry = table.find(object.getObjGen());
    if (entry == table.end() || entry->second.getType() != 2) return true;
    BoundedBuffer counter(kObjectStreamBytes, false);
    return decodeBounded(pdf.getObjectByID(entry->second.getObjStreamNumber(), 0), counter);
}

QPDFObjectHandle boundedKey(QPDF& pdf, QPDFObjectHandle dictionary, const char* key) {
    if (!dictionary.isDictionary()) return QPDFObjectHandle::newNull();
    QPDFObjectHandle value = dictionary.getKey(key);
    return withinLimits(pdf, value) ? value : QPDFObjectHandle::newNull();
}

// A text of the file as the core keeps texts; line breaks and other controls become blanks.
std::string coreText(const std::string& utf8) {
    std::string flat = utf8;
    for (char& c : flat)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return trimmed(utf8ToCp1252(flat));
}

std::string stringValue(QPDF& pdf, QPDFObjectHandle dictionary, const char* key) {
    QPDFObjectHandle value = boundedKey(pdf, dictionary, key);
    return value.isString() ? coreText(value.getUTF8Value()) : std::string();
}

XmpFields metadata(QPDF& pdf, QPDFObjectHandle trailer) {
    QPDFObjectHandle root = boundedKey(pdf, trailer, "/Root");
    BoundedBuffer packet(kMetadataBytes, true);
    if (!decodeBounded(boundedKey(pdf, root, "/Metadata"), packet)) return {};
    return xmpFields(packet.bytes());
}

std::string encryptedText(const std::string& path) {
    return "[encrypted file:] - " + defaultItemText(path);
}

std::string itemText(std::string title, std::string author, const std::string& path) {
    if (!author.empty()) author = personName(author);
    if (title.size() > 100) title = std::string(cutBeforeReference(title, 100)) + " ...";
    if (title.empty() && author.empty()) return defaultItemText(path);
    return (title.empty() ? "[no titel]" : title) + "   /// " +
           (author.empty() ? "[anonym]" : author);
}

bool namesEncryption(QPDF& pdf) {
    try {
        return pdf.getTrailer().hasKey("/Encrypt");
    } catch (...) {
        return false;
    }
}

// The text of a document qpdf has opened (or failed to open: `opened` false).
std::string documentText(QPDF& pdf, bool opened, const std::string& path) {
    // An encrypted document is shown by its name even when it opens without a password.
    if (namesEncryption(pdf)) return encryptedText(path);
    if (!opened) return defaultItemText(path);
    try {
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = boundedKey(pdf, trailer, "/Info");
        std::string title = stringValue(pdf, info, "/Title");
        std::string author = stringValue(pdf, info, "/Author");
        if (title.empty() || author.empty()) {
            const XmpFields xmp = metadata(pdf, trailer);
            if (title.empty()) title = coreText(xmp.title);
            if (author.empty()) author = coreText(xmp.creator);
        }
        return itemText(title, author, path);
    } catch (...) {
        // Damage past what qpdf recovers: the file's name is all there is to show.
        return defaultItemText(path);
    }
}

template <typename Open>
std::string readDocument(Open open, const std::string& path) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    bool opened = true;
    try {
        open(pdf);
    } catch (...) {
        opened = false;
    }
    return documentText(pdf, opened, path);
}

}  // namespace

std::string pdfTextFromData(const std::string& data, const std::string& path) {
    return readDocument(
        [&](QPDF& pdf) { pdf.processMemoryFile(path.c_str(), data.data(), data.size()); }, path);
}

std::string pdf_itemText(const std::string& path) {
    FILE* file = openRegularStream(path);
    if (!file) return {};
    return readDocument([&](QPDF& pdf) { pdf.processFile(path.c_str(), file, true); }, path);
}

}  // namespace quib
