/*
 * Turns the sub-tree under an XML top item into one finished XML document. treeToXml gathers the
 * paths of the file items below the node, copies the item tree as plain lines, puts each named
 * file's lines where its path line stood, and passes the result to finishXml. Any failure is shown
 * through the Ui as its message followed by "tree2xml FAIL", and no document is returned.
 */
#include "exchange/tree_to_xml.h"

#include <utility>

#include "exchange/copy_item_tree.h"
#include "exchange/xml_finisher.h"
#include "html/text_lines.h"
#include "model/type_ids.h"
#include "platform/ui.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

std::string withoutIndentation(const std::string& line) {
    // A line made only of tabs gives an empty string.
    const size_t start = line.find_first_not_of('\t');
    return start == std::string::npos ? std::string() : line.substr(start);
}

std::vector<std::string> filePathsBelow(TreeLoader& loader, TreeNode* node) {
    std::vector<std::string> paths;
    // Children are pushed last to first, so the first child is popped next and paths come out in
    // pre-order. Child holders are skipped.
    std::vector<TreeNode*> pending{node};
    while (!pending.empty()) {
        TreeNode* current = pending.back();
        pending.pop_back();
        if (current->type() == txFile) paths.push_back(current->text());
        // Children are loaded before childCount is read, so unloaded branches are still walked.
        loader.node_loadChildren(current);
        for (int i = current->childCount(); i-- > 0;)
            if (!current->child(i)->isChildHolder()) pending.push_back(current->child(i));
    }
    return paths;
}

}  // namespace

bool isXmlTop(const TreeNode* node) {
    return node && node->text().compare(0, 5, "<?xml") == 0;
}

std::optional<std::string> replaceFileLines(std::vector<std::string>& lines,
                                            const std::vector<std::string>& paths) {
    size_t from = 0;
    for (const std::string& path : paths) {
        std::string bytes;
        if (fileSizeOf(path) > kMaxWholeTextFile) return tooLargeText(path);
        if (!fileExists(path) || !readWholeFile(path, bytes)) return "File not found: " + path;
        size_t at = from;
        while (at < lines.size() && withoutIndentation(lines[at]) != path) ++at;
        if (at == lines.size()) {
            // The fallback scan tells a path missing entirely apart from one that appears only
            // inside a longer line.
            for (const std::string& line : lines)
                if (line.find(path) != std::string::npos)
                    return "ERROR xlm: item miss (2): " + path;
            return "ERROR xlm: item miss: " + path;
        }
        std::vector<std::string> content;
        // An empty file gives no lines, so its path line is simply removed.
        if (!bytes.empty()) content = splitLines(utf8ToCp1252(bytes)).lines;
        lines.erase(lines.begin() + static_cast<long>(at));
        lines.insert(lines.begin() + static_cast<long>(at), content.begin(), content.end());
        from = at + content.size();
    }
    return std::nullopt;
}

std::optional<std::string> treeToXml(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                     Ui& ui) {
    if (!node) return std::nullopt;
    const std::vector<std::string> paths = filePathsBelow(loader, node);
    std::vector<std::string> lines = copyItemTree(loader, node, types, false, false, true);
    std::optional<std::string> problem = replaceFileLines(lines, paths);
    XmlFinish finished;
    // finishXml runs only when every file was spliced in.
    if (!problem) {
        finished = finishXml(lines);
        if (!finished.ok) problem = finished.message;
    }
    if (problem) {
        ui.message(*problem);
        ui.message("tree2xml FAIL");
        return std::nullopt;
    }
    return std::move(finished.text);
}

}  // namespace quib
