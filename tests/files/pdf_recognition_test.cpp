// Title and author of PDF documents as real writers store them: classic and compressed
// cross-reference sections, object streams, XMP metadata, string encodings, encryption and
// damage.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "files/recognition/file_readers.h"
#include "files/recognition/file_recognition.h"
#include "model/type_ids.h"
#include "recognition_fixtures.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Both entry points read `bytes` alike; the file's text is returned.
std::string textOf(TempDir& dir, const std::string& bytes) {
    // The same path is used for every call, so each call overwrites the last document. Its name
    // "doc" is what shows up in the "doc (pdf)" fallback text.
    const std::string path = dir.file("doc.pdf");
    writeFile(path, bytes);
    const std::string text = pdf_itemText(path);
    EXPECT_EQ(pdfTextFromData(bytes, path), text);
    return text;
}

// The text is the title, three spaces, "///", then the author turned into "Last, First". A missing
// author gives "[anonym]" and a missing title gives "[no titel]". An author with no space, such as
// an e-mail address, stays as it is. With neither field, the file name is shown.
TEST(PdfRecognition, title_and_author_of_the_information_dictionary) {
    TempDir dir;
    // Characters outside Windows-1252 come out as decimal character references; this is the one
    // expected for the Cyrillic letter in the UTF-16 hex title.
    const std::string cyrillicDe = "&#1044;";
    const struct {
        std::string info;
        // Comment bytes placed before the first object, which push the information dictionary to a
        // later offset.
        size_t padding;
        std::string text;
    } cases[] = {
        {"/Title (Annual \\(Draft\\) Report \\344) /Author (John Ronald Smith) /ModDate (D:2021)",
         0, "Annual (Draft) Report \xE4   /// Smith, John Ronald"},
        // Found past the first megabyte.
        {"/Author (Smith, John) /CreationDate (D:2020)", (1 << 20) - 520,
         "[no titel]   /// Smith, John"},
        {"/Title (\\376\\377\\000H\\000i\\000\\011\\000!) /ModDate (D:1)", 0,
         "Hi !   /// [anonym]"},
        // Hex strings are strings like any other, in either encoding.
        {"/Title <416E6E75616C> /Author (Ann Bee) /ModDate (D:1)", 0, "Annual   /// Bee, Ann"},
        {"/Title <FEFF0047007200FC00DF0065002004140061> /ModDate (D:1)", 0,
         "Gr\xFC\xDF"
         "e " +
             cyrillicDe + "a   /// [anonym]"},
        // PDFDocEncoding differs from Windows-1252 above 127: 0x84 is the em dash.
        {"/Title (Plan \\204 Draft) /ModDate (D:1)", 0, "Plan \x97 Draft   /// [anonym]"},
        {"/Title (Two\\r\\nLines) /ModDate (D:1)", 0, "Two  Lines   /// [anonym]"},
        {"/Title (" + std::string(120, 'T') + ") /Author (ann@example.org) /ModDate (D:1)", 0,
         std::string(100, 'T') + " ...   /// ann@example.org"},
        {"/Title (No dates here)", 0, "No dates here   /// [anonym]"},
        {"/Subject (Only a subject)", 0, "doc (pdf)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(dir, pdfWithInfo(c.info, c.padding)), c.text) << c.info.substr(0, 40);
    }
    // The general recogniser gives PDFs the txContend type and the same text that the PDF reader
    // makes.
    writeFile(dir.file("doc.pdf"), pdfWithInfo("/Title (Plan) /ModDate (D:1)"));
    const RecognizedFile found = file2itemText(dir.file("doc.pdf"), {}, nullptr);
    EXPECT_EQ(found.type, txContend);
    EXPECT_EQ(found.text, "Plan   /// [anonym]");
}

// Builds a UTF-16BE hex string with its byte order mark, four hex digits per code unit; the buffer
// holds those four digits and the terminating NUL.
std::string utf16Hex(const std::u16string& text) {
    std::string hex = "<FEFF";
    char unit[5];
    for (char16_t c : text) {
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex + ">";
}

// Each Cyrillic letter becomes the seven characters "&#1044;". Adding the first one to the 98 Ts
// would pass the 100-character cut, so the text is cut before it and never in the middle of a
// reference.
TEST(PdfRecognition, a_long_title_is_cut_before_a_reference) {
    TempDir dir;
    const std::u16string title = std::u16string(98, u'T') + u"\u0414\u0414";
    EXPECT_EQ(textOf(dir, pdfWithInfo("/Title " + utf16Hex(title))),
              std::string(98, 'T') + " ...   /// [anonym]");
}

// A document as qpdf writes it: the information dictionary compressed in an object stream,
// found through a cross-reference stream; encrypted with an empty user password on request.
std::string writtenPdf(const std::string& title, const std::string& author, bool encrypted) {
    // The document starts empty, and only its trailer's /Info points at a new indirect dictionary.
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
    info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString("D:20240101"));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // Generating object streams makes qpdf compress the dictionary into one and write a
    // cross-reference stream instead of a classic table.
    writer.setObjectStreamMode(qpdf_o_generate);
    // A static ID makes the output bytes the same on every run.
    writer.setStaticID(true);
    if (encrypted)
        writer.setR4EncryptionParametersInsecure("", "owner", true, true, true, true, true, true,
                                                 qpdf_r3p_full, true, true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

TEST(PdfRecognition, information_in_an_object_stream_behind_a_cross_reference_stream) {
    TempDir dir;
    // The em dash comes out as 0x97, its Windows-1252 byte, and the author is turned into "Bee,
    // Ann".
    EXPECT_EQ(textOf(dir, writtenPdf("Plan \u2014 2024", "Ann Bee", false)),
              "Plan \x97 2024   /// Bee, Ann");
}

// Encrypted strings are no title, even when the file opens without a password: the file's
// name stands in, marked.
TEST(PdfRecognition, an_encrypted_document_shows_its_name_instead_of_cipher_bytes) {
    TempDir dir;
    EXPECT_EQ(textOf(dir, writtenPdf("Plan", "Ann Bee", true)), "[encrypted file:] - doc (pdf)");
    // A trailer that names an encryption qpdf cannot open, wherever it stands; without the
    // name the same strings are read as they stand.
    const std::string cipher("\x8a\x01\xf3\\(\\)\x9c\x00\x7f\xe2\x11", 15);
    const struct {
        std::string trailer;
        size_t padding;
        bool encrypted;
    } cases[] = {
        {"/Encrypt 4 0 R /ID [<01><01>]", 0, true},
        {"/Encrypt 4 0 R", 200 << 10, true},
        {"/ID [<01><01>]", 0, false},
    };
    for (const auto& c : cases) {
        const std::string text = textOf(
            dir,
            pdfFile({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                     "<< /Title (" + cipher + ") /Author (" + cipher + ") >>",
                     "<< /Filter /Standard /V 2 /R 3 /O <00> /U <00> /P -4 >>"},
                    "/Root 1 0 R /Info 3 0 R " + c.trailer, c.padding));
        if (c.encrypted) {
            EXPECT_EQ(text, "[encrypted file:] - doc (pdf)") << c.trailer;
        } else {
            // Without /Encrypt the strings are taken as title and author, so the separator
            // appears, whatever their bytes become.
            EXPECT_NE(text.find("   /// "), std::string::npos) << text;
        }
    }
}

// Wraps the given title and creator elements in a minimal XMP packet; either one may be empty.
std::string xmpPacket(const std::string& title, const std::string& creator) {
    return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">" +
           title + creator + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"r\"?>";
}

// The information dictionary wins field by field, and XMP fills only what it lacks. Only the first
// creator in the sequence is used. "&amp;" is decoded, and the UTF-8 Cyrillic letter becomes a
// character reference. A bare dc:title without rdf:Alt is accepted too.
TEST(PdfRecognition, xmp_metadata_stands_in_for_an_empty_information_dictionary) {
    TempDir dir;
    const std::string title =
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Plan &amp; Report "
        "\xD0\x94</rdf:li></rdf:Alt></dc:title>";
    const std::string creator =
        "<dc:creator><rdf:Seq><rdf:li>Ann Bee</rdf:li><rdf:li>Cy Dee</rdf:li></rdf:Seq>"
        "</dc:creator>";
    const struct {
        std::string info;
        std::string xmp;
        std::string text;
    } cases[] = {
        {"", xmpPacket(title, creator), "Plan & Report &#1044;   /// Bee, Ann"},
        {"/Author (Eve Fox)", xmpPacket(title, ""), "Plan & Report &#1044;   /// Fox, Eve"},
        {"/Title (Info first)", xmpPacket(title, creator), "Info first   /// Bee, Ann"},
        {"", xmpPacket("<dc:title>Plain</dc:title>", ""), "Plain   /// [anonym]"},
        {"", xmpPacket("", ""), "doc (pdf)"},
    };
    for (const auto& c : cases) {
        // The stream's /Length is the packet's exact size, and the catalog points at the stream
        // through /Metadata.
        const std::string bytes =
            pdfFile({"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>",
                     "<< /Type /Pages /Kids [] /Count 0 >>", "<< " + c.info + " >>",
                     "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(c.xmp.size()) +
                         " >>\nstream\n" + c.xmp + "\nendstream"},
                    "/Root 1 0 R /Info 3 0 R");
        EXPECT_EQ(textOf(dir, bytes), c.text) << c.info;
    }
}

// What is no PDF, or is damaged past repair, shows the file's name, never stray bytes.
TEST(PdfRecognition, damaged_documents_give_the_default_text) {
    TempDir dir;
    const std::string whole = pdfWithInfo("/Title (Plan) /ModDate (D:1)");
    // The cases are, in order: PDF keys in a file with no PDF header; a header with a bare
    // dictionary and no objects; a real file cut before its information object; an endless
    // unbalanced string; and an empty file.
    const std::string cases[] = {
        "Notes on keys: /Title (Not a title) /ModDate (D:1)",
        "%PDF-1.4\n<< /Title (Plan) /ModDate (D:1)",
        whole.substr(0, whole.find("3 0 obj")),
        "%PDF-1.4\n" + std::string(5000, '('),
        "",
    };
    for (const auto& bytes : cases)
        EXPECT_EQ(textOf(dir, bytes), "doc (pdf)") << bytes.substr(0, 40);
}

}  // namespace
}  // namespace quib::test
