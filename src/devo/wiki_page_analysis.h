#pragma once
// The devo command: the selected item chosen as a source, the wikitext downloaded when the
// item is a web address, the analysis, and its tree text on the clipboard. Owned by the
// window core (and made by quib-cli without a clipboard); every reference it is given must
// outlive it.
#include <cstdint>
#include <string>

#include "devo/devo_source.h"
#include "devo/raw_analysis.h"
#include "util/date_time.h"

namespace quib {

class Clipboard;
class HttpFetcher;
class Ui;
struct Settings;

inline constexpr const char* kDevoIntro =
    "dEvO analyses a Wikipedia page: the raw text of a Wikipedia address (downloaded now),\r"
    "or a page saved before.\r\rThe result goes to the clipboard: paste it into the tree "
    "where You want it.";
inline constexpr const char* kDevoDownloadFailed = "Download failed";

class WikiPageAnalysis {
public:
    WikiPageAnalysis(Ui& ui, const Settings& settings, HttpFetcher& fetcher);
    WikiPageAnalysis(const WikiPageAnalysis&) = delete;
    WikiPageAnalysis& operator=(const WikiPageAnalysis&) = delete;

    // The menu command on an item of type `type` with item text `text`: the box, then the
    // analysis; the tree text goes to `clipboard` only when it is complete. True then.
    bool m05_devo(int type, const std::string& text, Clipboard& clipboard, const DateTime& now);

    // The analysis of `source` (downloading first when it is an address) without box and
    // clipboard. False with the message for the user in `message`, which is empty when the
    // failure was shown already (a download the fetcher reported).
    bool analyse(const DevoSource& source, const DateTime& now, DevoText& result,
                 std::string& message);

    // The encyclopedia's domain from the settings (the default when the setting is empty).
    std::string domain() const;

private:
    bool download(const DevoSource& source, const DateTime& now, std::string& path,
                  std::string& message);
    bool readInput(const std::string& path, std::string& text, std::string& message) const;

    Ui& m_ui;
    const Settings& m_settings;
    HttpFetcher& m_fetcher;
};

}  // namespace quib
