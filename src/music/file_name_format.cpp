// The file name format of music files: the first line of a text file the user may edit.
#include "music/music_items.h"
#include "session/store_session.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib {

namespace {

constexpr const char* kFormatFile = "mp3_filename_format.txt";
constexpr const char* kDefaultFormat = "<artist> -<year>- <album> -<track>- <title>";

std::string defaultFormatFile() {
    return std::string(kDefaultFormat) + "\n\n\n" +
           "only the first line of this file will be processed\n\n" +
           "labels indicated by \"<\" and \">\" will be replaced with the current values\n\n" +
           "this file will generated new if not exists\n";
}

}  // namespace

MusicItems::MusicItems(StoreSession& session, std::string dataFolder)
    : m_session(session), m_dataFolder(std::move(dataFolder)) {}

std::string MusicItems::fileNameFormat() {
    if (m_dataFolder.empty()) return kDefaultFormat;
    const std::string path = m_dataFolder + "/" + kFormatFile;
    std::string content;
    if (!fileExists(path)) {
        std::string error;
        // Never over a file that appeared meanwhile: that one is the user's.
        if (!writeNewFile(path, defaultFormatFile(), &error) && error != "File exists")
            m_session.ui().message("file not written: " + error + "\r" + path);
    }
    if (fileSizeOf(path) > kMaxWholeTextFile || !readWholeFile(path, content))
        return kDefaultFormat;
    const size_t end = content.find_first_of("\r\n");
    return content.substr(0, end);
}

}  // namespace quib
