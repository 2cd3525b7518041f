/*
 * Retypes a tree node through the item editor and gives the icon chooser its view of a node.
 * applyChosenIcon fills an IconApplyContext with the ask flag from the settings, a file-existence
 * check and an origin lookup. The chooser then decides, and tx_doReType runs on the node or on the
 * origin that lookup found. tx_doReType shows the plan's old full text and hands the new full text
 * to the editor. On a commit it shows the plan's shown text, then refreshes money totals when the
 * plan asks for it and redraws the content list.
 */
#include "app/icon_retype.h"

#include <cstdlib>
#include <filesystem>

#include "app/edit_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "model/retype.h"
#include "model/type_ids.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "values/value_totals.h"

namespace quib {

int tx_doReType(Txp1& core, TreeNode* node, int newId) {
    if (!node || node->data() <= 0) return 0;
    // The plan and the chooser take a link's type as a negative id, so a link's type is negated
    // here and again at the chooser item below.
    const int tx = node->isLink() ? -node->type() : node->type();
    const RetypePlan plan = planRetype(core.session().types(), tx, node->text(), newId);
    // The editor compares against what the node shows: the old text with its chars.
    core.session().tree().setText(node, plan.oldFullText);
    std::string text = plan.newFullText;
    const EditOutcome outcome = core.session().editor().node_Edited(node, text);
    if (outcome == EditOutcome::Committed) core.session().tree().setText(node, plan.shownText);
    if (plan.recountValues) core.session().values().moneyTotalsRefresh(node->data());
    core.session().contentList().test8reListOld(nullptr);
    return 1;
}

ChooserItem chooserItemOf(Txp1& core, const TreeNode* node) {
    ChooserItem item;
    if (!node) return item;
    item.tx = node->isLink() ? -node->type() : node->type();
    item.text = node->text();
    bool hasLinks = false;
    // Money items must stay unique: more than one holder of the string refuses the change.
    item.linkCount =
        node->data() > 0 ? ix_ixsx2originCount(core.session().store(), node->data(), hasLinks) : 0;
    return item;
}

bool applyChosenIcon(Txp1& core, IconChooser& chooser, TreeNode* node, int chosenId, Ui& ui) {
    // A node without a positive data id has no stored string to retype, so the command only beeps.
    if (!node || node->data() <= 0) {
        ui.beep();
        return false;
    }
    IconApplyContext context;
    context.askChangeIcon = core.settings().iconChangeDlg;
    context.fileCheck = [](const std::string& text) {
        // The error_code overload keeps a filesystem error from throwing; such a path counts as
        // absent, as does an empty text.
        std::error_code error;
        return !text.empty() && std::filesystem::exists(text, error);
    };
    TreeNode* origin = nullptr;
    // `origin` is captured by reference, so the node found while the chooser asks is the one
    // retyped when the decision says onOrigin. If it was never found, origin stays null,
    // tx_doReType returns 0 and the result is false.
    context.findOrigin = [&core, &origin](const ChooserItem& link) -> std::optional<ChooserItem> {
        origin =
            stringNonLink2nodeOrigin(core.session().store(), core.session().loader(), link.text);
        if (!origin) return std::nullopt;
        return chooserItemOf(core, origin);
    };
    const IconApplyDecision decision =
        chooser.apply(chooserItemOf(core, node), chosenId, context, ui);
    if (!decision.retype) return false;
    return tx_doReType(core, decision.onOrigin ? origin : node, decision.newId) == 1;
}

}  // namespace quib
