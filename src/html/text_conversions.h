#pragma once
// Character-level conversions between item texts, HTML and the encodings met in downloaded
// content. Item texts are Windows-1252 bytes; pages, feeds and mails bring UTF-8, entity
// references and quoted-printable. Everything here is a pure function of its arguments (the
// particle embedding alone reads files), never throws, and is built for hostile input: it
// reads nothing past its buffer, runs in one bounded pass, and keeps what it cannot
// represent in a visible form instead of dropping it. Messages for the user come back as
// results; the caller shows them (and beeps) through its Ui. This library knows nothing of
// the store or the item model: what it needs of an item is passed in.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

// The type id of web addresses, the only children the "!1".."!9" markers may link to.
inline constexpr int kTxInternet = 85;
// The type chars of txFile, which name HTML particle files in tree text.
inline constexpr const char* kFileTypeChars = "# ";

// --- UTF-8 and character repair -------------------------------------------------------------

// Decodes UTF-8 into Windows-1252: the characters the code page has, the simplifications the
// repair knows (special blanks, arrows, Romanian commas, a combining accent on its letter),
// and a numeric reference ("&#1044;") for every other character. A byte that is not part of
// a well-formed sequence stays a byte of its own.
std::string decodeUtf8Latin1(const std::string& text);
// Windows-1252 to UTF-8: every byte becomes the UTF-8 form of its own code point, so the
// typographic characters 0x80-0x9F come out as the characters they are.
std::string encodeUtf8Latin1(const std::string& text);

// Decodes UTF-8 (unless `skipDecoding`), folds combining accents into the precomposed letter
// and simplifies typographic quotes and dashes to ASCII. With `removeControls` the codes up to
// 13 are dropped, a CR becoming a blank.
std::string repairChars(const std::string& text, bool skipDecoding = false,
                        bool removeControls = false);

// --- Entities -------------------------------------------------------------------------------

// The characters markup reserves, as sets for the escaper: text between tags must not open a
// tag or a reference; a double-quoted attribute value must not close the quote or open a tag
// (its ampersands are left alone: they begin references already, or belong to an address).
inline constexpr std::string_view kTextReserved = "&<>";
inline constexpr std::string_view kQuotedValueReserved = "\"<>";

// The reference that stands for `c` ("&amp;", "&lt;", "&gt;", "&quot;") when `reserved`
// holds `c`; empty otherwise, and for every character outside those four.
std::string_view markupReference(char c, std::string_view reserved);
// `text` with every character of `reserved` replaced by its reference.
std::string escapeMarkup(std::string_view text, std::string_view reserved);

struct EntityOptions {
    bool numeric = false;    // "&#160;" instead of "&nbsp;", "&#8222;" instead of "&bdquo;"
    bool autoLink = false;   // the first bare web address becomes a link
    bool queryMode = false;  // brackets are escaped when the text holds a '?'
};

// Item text to HTML-safe text: blank runs keep their width, "!_" ... "_!" become bold,
// & < > and the typographic characters become references.
std::string encodeEntities(const std::string& text, const EntityOptions& options = {});

// One reference, from '&' to ';' inclusive, to its Windows-1252 character. Unknown
// references give the character 0x81.
char decodeEntity(const std::string& reference);
// The same in the core's form: a numeric reference to a character the code page lacks comes
// back as its decimal reference ("&#x414;" as "&#1044;") instead of 0x81.
std::string decodeReference(const std::string& reference);

// Feed fields and page titles to plain text: tags and {...} blocks are dropped (bold becomes
// "!_" ... "_!", list items bullets, breaks and paragraphs line ends, links keep their address
// in brackets), references of up to 8 characters are decoded, tabs become blanks.
std::string html2text(const std::string& html);

// --- Item text markup -----------------------------------------------------------------------

// What ixText2html needs of the item: whether it is a link (it shows through its origin) and
// its children's texts and type ids, in child order.
struct ItemChild {
    int tx = 0;        // as stored; a link child counts by its origin's type
    std::string text;  // the item text without type chars
};
struct ItemMarkupContext {
    bool isLink = false;
    std::vector<ItemChild> children;
};

struct ItemHtml {
    std::string html;
    // The number of link markers that used a child; the page hides that many leading
    // web-address children.
    int linksUsed = 0;
    // Empty, or the message to show with a warning beep. After an open or close error `html`
    // is the entity-encoded text without markup.
    std::string problem;
};

// The item markup language to HTML: "!b " bold, "!l " big, "!1 ".."!9 " a link to a child's
// address, "!c " a line break, " !/" closes (one tag per slash), and with `labelMode` a label
// before "::" or ":::" is set in italics (underlined for three colons).
ItemHtml ixText2html(const std::string& text, const ItemMarkupContext& item, bool labelMode);

// --- Quoted-printable -----------------------------------------------------------------------

// "=XX" becomes the byte XX except "=20", which stays; "=CX=YY" is a UTF-8 pair and is repaired
// into the code page. Anything incomplete stays as written.
std::string decodeQuotedPrintableLine(const std::string& line);

// Decodes the encoded words ("=?charset?Q?...?=" and "?B?") of a mail header in any charset
// the system knows, into the core's form; a word in an unknown charset stays as written, as
// does text that is no encoded word (8-bit UTF-8 is decoded). With `stripQuotes` a leading
// double quote and the next one are removed.
std::string decodeMimeWords(const std::string& text, bool stripQuotes);

// --- Text pane commands ---------------------------------------------------------------------

// The text of the pane and its selection. Each command acts on the selected text, or on the
// whole text when nothing is selected, and returns the new text and selection. Offsets are
// bytes and are clamped to the text.
struct PaneText {
    std::string text;
    size_t selStart = 0;
    size_t selLength = 0;
};

// Asked (OK/Cancel, default Cancel) before flat2Html, which cannot be undone.
inline constexpr const char* kFlat2HtmlCaption = "Flat2HTML";
inline constexpr const char* kFlat2HtmlQuestion =
    "ATTENTION ! Changes cannot be reversed!\rDo you have already a copy?";
// Shown after insertLinkHttp.
inline constexpr const char* kLinkHttpNoteCaption = "Note";
inline constexpr const char* kLinkHttpNote =
    "\rtarget=\"_blank\"\r\r= open target at new brower / browser tab\r\rThat may be useful but "
    "isn't HTML 5 conform\r\r";

PaneText decodeQuotedPrintablePane(const PaneText& pane);
PaneText decodeUtf8Pane(const PaneText& pane);
PaneText encodeUtf8Pane(const PaneText& pane);
PaneText flat2Html(const PaneText& pane);

// Snippets go in at the start of the selection; the selected text stays after them. The
// bold command wraps the selection (or inserts an empty pair) and keeps it selected.
PaneText insertBullet(const PaneText& pane);
PaneText wrapBold(const PaneText& pane);
PaneText insertLineBreak(const PaneText& pane);
PaneText insertAnchor(const PaneText& pane);
PaneText insertLink(const PaneText& pane);
PaneText insertLinkHttp(const PaneText& pane);

// --- HTML particles -------------------------------------------------------------------------

struct ParticleResult {
    std::vector<std::string> lines;
    std::vector<std::string> messages;  // "File not found: \r" + path, one per missing file
};

// Tree text lines naming a ".html.txt" file item get the file's lines embedded between two
// copies of a marker line; a missing file leaves its line as it is.
ParticleResult embedHtmlParticles(const std::vector<std::string>& lines);

}  // namespace quib
