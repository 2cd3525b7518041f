/*
 * Builds one sample body for each of sixteen file kinds from the test fixture helpers and writes
 * copies of them into a folder that must already exist, returning the paths in the order they were
 * made. Each Kind pairs an extension with the complete file bytes. File n takes kinds[n % 16] and
 * is named fileN plus that extension, so the kinds repeat in the same order. Existing files of the
 * same name are overwritten.
 */
#pragma once
// A folder of mixed files as a download folder holds them: music, documents, mail, pages,
// programs, pictures, icons, sounds, shortcuts, archives and plain texts, each small and real.
#include <fstream>
#include <string>
#include <vector>

#include "recognition_fixtures.h"

namespace quib::bench {

// Writes `count` files into `folder` (which exists) and returns their paths.
inline std::vector<std::string> writeRecognitionFiles(const std::string& folder, int count) {
    using namespace quib::test;
    const std::string exe = peWithVersion(versionInfo({"Widget", "Widget tool", "ACME Corp"}));
    const std::string mp3 =
        id3v2({{"TPE1", "Cream"}, {"TALB", "Gears"}, {"TIT2", "Tales"}, {"TRCK", "3"}}) +
        mpegFrames(40);
    // The title and author dictionary comes after 20,000 filler bytes, well past the start of the
    // file.
    const std::string pdf = "%PDF-1.4\n" + std::string(20000, '%') +
                            "\n<< /Title (Annual Report) /Author (Ann Bee) /ModDate (D:1) >>\n";
    const std::string page =
        "<html lang=\"en\"><head><meta name=\"date\" content=\"2021-03-04\">"
        "<title>A page &amp; more</title><meta name=\"author\" content=\"Jane Q Public\">"
        "</head><body>" +
        std::string(30000, 'x') + "</body></html>";
    const std::string mail =
        "From: \"=?iso-8859-1?Q?J=FCrgen?=\" <jm@example.org>\r\n"
        "Subject: Meeting notes\r\n\r\n" +
        std::string(5000, 'm');
    struct Kind {
        const char* ext;
        std::string bytes;
    };
    const std::vector<Kind> kinds = {
        {".mp3", mp3},
        {".pdf", pdf},
        {".htm", page},
        {".eml", mail},
        {".exe", exe},
        {".dll", exe},
        {".bmp", bmpHead(640, 480, 24) + std::string(4000, 'b')},
        {".png", pngHead(64, 32, 8, 6) + std::string(4000, 'p')},
        {".jpg", jpegHead(160, 120) + std::string(4000, 'j')},
        {".ico", iconHead({{16, 16, 16, 4}, {32, 32, 0, 32}}) + std::string(2000, 'i')},
        {".wav", waveFile(1, 8000, 16, 16000)},
        {".url", "[InternetShortcut]\r\nURL=https://example.org/a%20b\r\n"},
        {".zip", "PK\x03\x04" + std::string(3000, 'z')},
        {".itf.txt", "line\n"},
        {".txt", "plain text\n"},
        {".quib", "SQLite format 3" + std::string(4000, '\0')},
    };
    std::vector<std::string> paths;
    for (int n = 0; n < count; ++n) {
        // For n = 17, 17 % 16 = 1 picks the .pdf kind, which gives file17.pdf.
        const Kind& kind = kinds[static_cast<size_t>(n) % kinds.size()];
        const std::string path = folder + "/file" + std::to_string(n) + kind.ext;
        // Binary mode keeps the zero bytes of the .quib body and the CR LF pairs unchanged. The
        // temporary stream closes at the end of the statement, and a failed write is not reported.
        std::ofstream(path, std::ios::binary) << kind.bytes;
        paths.push_back(path);
    }
    return paths;
}

}  // namespace quib::bench
