#pragma once
// The names under which downloaded pages are saved in the download folder. The rules turn a
// web address into one file name that says where the page came from. Whatever the address,
// the result is a single path component: no "/", no control bytes, never "." or "..", at
// most 81 characters.
#include <string>

#include "util/date_time.h"

namespace quib {

// The host part of encyclopedia addresses after the two-letter language code ("en" +
// "." + this gives the English edition).
inline constexpr const char* kEncyclopediaDomain = "wikipedia.org";

struct DownloadNameRules {
    std::string wpPraefix = "wp__";  // the `wpPraefix` setting
    std::string encyclopediaDomain = kEncyclopediaDomain;
    DateTime today;  // for the date in encyclopedia page names
};

// `address` (a web address without scheme) without the user info ("user:password@") in front
// of its host: what may be shown or kept of an address the user typed credentials into.
std::string withoutUserInfo(const std::string& address);

// The file name for `address` (a web address without scheme and without anchor),
// Windows-1252. User info in the address is left out.
std::string downloadFileName(const std::string& address, const DownloadNameRules& rules);

// The extension sets of pictures, audio and video (lower case, with the dot).
bool isDownloadPictureExtension(const std::string& ext);
bool isDownloadAudioExtension(const std::string& ext);
bool isDownloadVideoExtension(const std::string& ext);

}  // namespace quib
