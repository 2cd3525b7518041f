/*
 * Turns a sub-tree into tab-indented clipboard text. copyItemTree walks it depth first with an
 * explicit stack, loading each node's children before reading them, and builds every line with
 * treeCopyLineText; treeCopyText joins the lines with '\n'. copyTreeToClipboard rejects nodes
 * without children or with data of zero or less, offers XML for an XML top item, and otherwise
 * copies the joined text and returns a status naming the line count.
 */
#include "exchange/copy_item_tree.h"

#include <utility>

#include "exchange/tree_to_xml.h"
#include "html/item_marks.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"

namespace quib {

std::string treeCopyLineText(int type, bool linkMark, const std::string& text, bool typed,
                             bool cleanMarks, const TxCharList& types) {
    std::string body = innerTabsBack(text);
    if (cleanMarks && type != txFile && type != txInternet) body = removeItemMarks(body);
    if (type == txInternet) return "http://" + body;
    if (type == txMailto) return (typed ? "#mailto:" : "mailto:") + body;
    if (!typed) return body;
    return types.tx_tx2TxChars(type, linkMark, true) + body;
}

std::vector<std::string> copyItemTree(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                      bool typed, bool hideFiles, bool cleanMarks) {
    std::vector<std::string> lines;
    if (!node || node->isChildHolder()) return lines;
    // An explicit stack: a hostile store may nest deeper than the call stack could.
    std::vector<std::pair<TreeNode*, size_t>> pending{{node, 0}};
    while (!pending.empty()) {
        // Depth is the line's tab count: none for the copied node, one for its children.
        auto [current, depth] = pending.back();
        pending.pop_back();
        // Its children are never pushed, so a hidden file item takes its whole sub-tree out.
        if (hideFiles && current->type() == txFile) continue;
        lines.push_back(std::string(depth, '\t') +
                        treeCopyLineText(current->type(), current->isLink(), current->text(), typed,
                                         cleanMarks, types));
        loader.node_loadChildren(current);
        // Pushed last to first so the first child pops next: children A, B push B then A, and A's
        // line follows its parent's.
        for (int i = current->childCount(); i-- > 0;) {
            TreeNode* child = current->child(i);
            if (!child->isChildHolder()) pending.emplace_back(child, depth + 1);
        }
    }
    return lines;
}

std::string treeCopyText(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string treeCopyStatus(int lines) {
    return " > > > > >  " + std::to_string(lines) + "   Items copy to clipboard";
}

TreeCopyResult copyTreeToClipboard(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                   Ui& ui, Clipboard& clipboard, const TreeCopyFlags& flags) {
    TreeCopyResult result;
    if (!node || node->data() <= 0 || node->childCount() == 0) {
        ui.beep();
        ui.message("no tree ( no childs in item )");
        return result;
    }
    if (isXmlTop(node) && ui.ask("Convert to XML?", "Label \"<?xml\" detected", Buttons::OkCancel,
                                 Answer::Ok) == Answer::Ok) {
        std::optional<std::string> xml = treeToXml(loader, node, types, ui);
        // A failed conversion leaves the clipboard untouched and copied false.
        if (!xml) return result;
        clipboard.setText(*xml);
        result.copied = true;
        return result;
    }
    std::vector<std::string> lines =
        copyItemTree(loader, node, types, flags.typed, flags.hideFiles, flags.cleanMarks);
    clipboard.setText(treeCopyText(lines));
    result.copied = true;
    // Hidden file items are not counted.
    result.status = treeCopyStatus(static_cast<int>(lines.size()));
    return result;
}

}  // namespace quib
