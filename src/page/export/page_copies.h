#pragma once
// The names under which an export copies files beside its page. Two sources of the same name
// ("a/photo.png", "b/photo.png") get names of their own (photo.png, photo-2.png, ...), each
// source keeps its name for the whole export, and a file the folder already holds is never
// taken over unless it holds the source's very bytes (a copy an earlier export wrote).
#include <map>
#include <set>
#include <string>

namespace quib {

class CopyNames {
public:
    // The name `source` (a Windows-1252 path) is copied under in `folder`. `needsCopy` tells
    // whether the bytes still have to be written (false when this export already chose the
    // name, or the folder holds the same bytes under it). Empty when no name is free.
    std::string nameFor(const std::string& folder, const std::string& source, bool* needsCopy);

private:
    std::map<std::string, std::string> m_names;  // source to its name
    std::set<std::string> m_taken;               // names chosen in this export
};

}  // namespace quib
