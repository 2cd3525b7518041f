// Writing a finished page with the pictures it names and the files copied beside it.
#include <set>

#include "page/export/page_export.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A picture or copy name is one path component; anything else never leaves the folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

bool writeTreePage(const PageBuild& build, const std::string& target,
                   const std::string& pictureFolder, Ui& ui) {
    if (!writeFileAtomically(target, pageText(build.page))) {
        ui.message("cant create file path = " + target);
        return false;
    }
    const std::string folder = folderOf(target);
    std::set<std::string> pictures;
    for (const auto& [name, type] : build.pictures) pictures.insert(name);
    if (build.options.on(kOptDotLines))
        pictures.insert({"_bplus.png", "_bminus.png", "_node00.png"});
    else
        pictures.insert({"_bplus0.png", "_bminus0.png", "_line0.png"});
    pictures.insert({"_node0.png", "_line.png"});
    std::string missing;
    for (const std::string& name : pictures) {
        if (!isPlainName(name)) continue;
        const std::string destination = folder + "/" + name;
        if (fileExists(destination)) continue;
        std::string source = pictureFolder + "/" + name;
        // Ranking codes without a picture of their own show the neutral one.
        if (!fileExists(source) && name.rfind("_r_", 0) == 0) source = pictureFolder + "/_r_0.png";
        if (!copyFileAtomically(source, destination, FileWriter::Replace::No))
            missing += "\r" + name;
    }
    if (!missing.empty()) ui.message("Pictures not written:" + missing);
    // The names were chosen free; one taken since is left to whoever took it.
    for (const auto& [source, name] : build.copies) {
        if (!isPlainName(name)) continue;
        const std::string destination = folder + "/" + name;
        if (copyFileAtomically(source, destination, FileWriter::Replace::No))
            ui.message("copied = " + destination);
        else
            ui.message("not copied (the name is taken or cannot be written):\r" + destination);
    }
    return true;
}

}  // namespace quib
