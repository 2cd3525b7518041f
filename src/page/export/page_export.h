#pragma once
// The tree page: the sub-tree below one item as a static HTML page, a nested table with one
// row per shown descendant (plus/minus button, type icon, the item text as HTML) and a small
// script that opens and closes child lists in the browser.
//
// A run reads the store only; it writes nothing until writeTreePage, which writes the page
// through a temporary file and adds the pictures it names that the page's folder lacks.
// Stop messages and diagnostics go to the Ui; a stop leaves `ok` false and nothing written.
// Item texts are entity-encoded and every attribute value is escaped, so no item text can
// open a tag or an attribute; ".html.txt" particles alone are inserted as they are, being the
// user's own HTML.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "page/t2h_options.h"
#include "platform/ui.h"
#include "util/date_time.h"

namespace quib {

class Store;

inline constexpr const char* kCoreStart = "<!-- CORE -->";
inline constexpr const char* kCoreEnd = "<!-- /CORE -->";
inline constexpr const char* kScriptStart = "<!-- QUIB2HTM -->";
inline constexpr const char* kScriptEnd = "<!-- /QUIB2HTM -->";
// Below the program's data folder: the page template and the pictures pages use.
inline constexpr const char* kPageTemplateFile = "/page/ZEDO2VEZA_1.htm";
inline constexpr const char* kPagePictureFolder = "/page/pictures";
inline constexpr const char* kIxDocMark = ".ixd.txt";
inline constexpr const char* kParticleMark = ".html.txt";

// What one run is given.
struct PageJob {
    int ix = 0;          // the exported item
    t2hOptions options;  // the program's options; an options file child overrides
    std::string target;  // the page file when saving to a file
    std::vector<std::string> templateLines;  // the page template, one entry a line
    DateTime now;                            // local time for the generator line
    int utcOffsetHours = 0;
    std::string programName;  // "quIb 0.1.0" in the generator line
};

// What a run produced.
struct PageBuild {
    bool ok = false;     // false after a stop message: write nothing
    int stopAtIx = 0;    // the child to select after a stop (a missing options file)
    t2hOptions options;  // the options the page was made with
    bool usedOptionsFile = false;
    // The core lines (CORE markers included) while they are not part of `page`: after a page
    // could not take them (no CORE markers). Otherwise empty.
    std::vector<std::string> core;
    // The whole page (complete or refreshed), or the core alone for the clipboard.
    std::vector<std::string> page;
    std::map<std::string, int> pictures;  // picture files named by rows, with their type id
    int rows = 0;                         // item rows written
    // Files to copy into the page's folder when it is written: source path, bare file name.
    std::vector<std::pair<std::string, std::string>> copies;
};

// The options file child of `ix` (its path), or empty when the first child is none.
std::string optionsFileChild(Store& store, int ix);
// The first ".htm"/".html" file child of `ix` (its path), or empty.
std::string targetFileChild(Store& store, int ix);
// A page file name from an item text: blank runs reduced, at most 80 characters, characters
// a file name cannot hold replaced, ".html" appended. Always one path component.
std::string suggestedPageName(const std::string& itemText);

// Reads the template file; false (and a message) when it is missing.
bool readPageTemplate(const std::string& programData, std::vector<std::string>& lines, Ui& ui);
// Splits a text into lines at CR LF, LF or CR.
std::vector<std::string> splitPageLines(const std::string& text);

// Builds the page of job.ix. Nothing is written.
PageBuild buildTreePage(Store& store, Ui& ui, const PageJob& job);

// Rewrites the style and script lines of a page for dotted or plain tree lines.
void changeDotCSS(std::vector<std::string>& page, bool dotted, Ui& ui);

// The ranking picture of a music item text (" - mur." codes), or empty when none applies.
std::string rankingPicture(const std::string& itemText);

// Writes the page to `target` (temporary file, then renamed) and copies every picture the
// page needs that the target's folder lacks from `pictureFolder`; existing pictures are kept.
// False, with a message, when the page could not be written.
bool writeTreePage(const PageBuild& build, const std::string& target,
                   const std::string& pictureFolder, Ui& ui);

// The page text as written: CR LF after every line.
std::string pageText(const std::vector<std::string>& lines);

}  // namespace quib
