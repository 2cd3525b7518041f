/*
 * Turns an icon choice into a change of an item's type. chooserItemOf describes a tree node for
 * the chooser's rules, applyChosenIcon runs IconChooser::apply with two callbacks (a
 * file-existence check and a lookup of a link's origin), and tx_doReType carries out the decision
 * through the item editor. When the decision asks for the origin, the node retyped is the one the
 * lookup callback stored while apply ran.
 */
#include "session/icon_retype.h"

#include <cstdlib>
#include <filesystem>

#include "model/retype.h"
#include "model/type_ids.h"
#include "session/store_session.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "values/value_totals.h"

namespace quib {

// Gives 0 only for no node or a node whose data is not positive; any other call gives 1, whether
// or not the editor committed the edit.
int tx_doReType(StoreSession& session, TreeNode* node, int newId) {
    if (!node || node->data() <= 0) return 0;
    // Links are planned with the negated type, so the plan can tell a link from a plain item.
    const int tx = node->isLink() ? -node->type() : node->type();
    const RetypePlan plan = planRetype(session.types(), tx, node->text(), newId);
    // The editor compares against what the node shows: the old text with its chars.
    session.tree().setText(node, plan.oldFullText);
    std::string text = plan.newFullText;
    const EditOutcome outcome = session.editor().node_Edited(node, text);
    // Only a committed edit gets the plan's shown text; otherwise the node keeps the old full text
    // set above.
    if (outcome == EditOutcome::Committed) session.tree().setText(node, plan.shownText);
    if (plan.recountValues) session.values().moneyTotalsRefresh(node->data());
    session.contentList().test8reListOld(nullptr);
    return 1;
}

ChooserItem chooserItemOf(StoreSession& session, const TreeNode* node) {
    ChooserItem item;
    if (!node) return item;
    item.tx = node->isLink() ? -node->type() : node->type();
    item.text = node->text();
    bool hasLinks = false;
    // Money items must stay unique: more than one holder of the string refuses the change.
    item.linkCount =
        node->data() > 0 ? ix_ixsx2originCount(session.store(), node->data(), hasLinks) : 0;
    return item;
}

bool applyChosenIcon(StoreSession& session, IconChooser& chooser, TreeNode* node, int chosenId,
                     Ui& ui) {
    if (!node || node->data() <= 0) {
        ui.beep();
        return false;
    }
    IconApplyContext context;
    context.askChangeIcon = session.settings().iconChangeDlg;
    // Only non-empty text naming an existing path passes; the error_code form reports a failing
    // check as a missing file instead of throwing.
    context.fileCheck = [](const std::string& text) {
        std::error_code error;
        return !text.empty() && std::filesystem::exists(text, error);
    };
    // Set only if apply calls findOrigin; it stays null otherwise, and tx_doReType then gives 0,
    // so the result is false.
    TreeNode* origin = nullptr;
    context.findOrigin = [&session,
                          &origin](const ChooserItem& link) -> std::optional<ChooserItem> {
        origin = stringNonLink2nodeOrigin(session.store(), session.loader(), link.text);
        if (!origin) return std::nullopt;
        return chooserItemOf(session, origin);
    };
    const IconApplyDecision decision =
        chooser.apply(chooserItemOf(session, node), chosenId, context, ui);
    if (!decision.retype) return false;
    return tx_doReType(session, decision.onOrigin ? origin : node, decision.newId) == 1;
}

}  // namespace quib
