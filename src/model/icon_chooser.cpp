/*
 * Builds the chooser's entries from a fixed table of type-char groups and decides what applying a
 * type does. apply checks the id range, then refused, then the money and file rules, may ask for
 * confirmation, and only then plans the retype. The last in-range choice is kept for
 * againNextItem. The text helpers turn an id into its type chars through the type table.
 */
#include "model/icon_chooser.h"

#include <cstdlib>
#include <string_view>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/ui.h"

namespace quib {

namespace {

// Each group: its head's chars, then its members' chars, in the order the chooser shows.
constexpr std::string_view kGroups[] = {
    ". |.:|.'|..|.,|.-|.+|.!|.#|.?|.;|._|.%|.&|.*|.=|.>",
    "? |?:|??|?!|?#|?-|?+|?/|?~|?=|?*|?<|?>",
    "* |**|*.|*:|*;|*?|*!|*/|*-|*+",
    ", |,-|,#|,+|,*|,'|,/|,!|,<|,>|,.|,:|,?|,_|,,",
    "; |;'|;-|;!|;<|;>|;*|;#|;+|;_",
    ": |:,|:;|:!",
    "! |!#|!*|!_|!-|!/|!!",
    "> |>>|>#|>*|>_|>=|>/|>,|>;|>.|>:|>?|>-|>+|>!",
    "< |</|<,|<.|<#|<:|<>|<;|<-",
    "_ |_#|_:|_>|_;|_-|_*|_'|_?|_=|_+|_!|_~|_/",
    "- |-,|-;|-+|-'|-.|-:|-=|-_|-#|-*|-?|-!",
    "' |'#|'*|'?|'-|',|''|'+|'.|';|':|'=|'/|'!|'_",
    "+ |+#|++",
    "# |#mailto:|#http://|#>|#<|#.|#,|#;",
    "~~",
    "~\xB0",
    "~+",
};
constexpr int kExpandedGroups = 2;

constexpr std::string_view kRemoveTypeChars = "remove leading type character(s) first!";
constexpr std::string_view kMoneyDuplicates =
    "Cannot change to MONEY type, target dublicates exist!";
constexpr std::string_view kNoOrigin = "Cannot find a origin!";

// Refusals are warning boxes titled "Error".
void showRefusal(Ui& ui, std::string_view text) {
    ui.beep();
    ui.message(std::string(text), "Error");
}

IconChooserEntry entryFor(const TxCharList& types, std::string_view chars, int level,
                          bool expanded) {
    // Chars that the type table does not know give type id 0.
    const int row = types.rowOfChars(chars);
    const int id = row < 0 ? 0 : types.row(row).id;
    return {"=  " + std::string(chars), id, level, expanded};
}

}  // namespace

std::vector<IconChooserEntry> iconChooserEntries(const TxCharList& types) {
    std::vector<IconChooserEntry> entries;
    entries.push_back({"    ", txFileDir, 0, false});
    int group = 0;
    for (std::string_view members : kGroups) {
        // Only the first two groups are expanded. In each group the first part is the head at
        // level 0, and the rest are members at level 1.
        const bool expanded = group++ < kExpandedGroups;
        int level = 0;
        while (!members.empty()) {
            const size_t bar = members.find('|');
            entries.push_back(entryFor(types, members.substr(0, bar), level, expanded));
            // The last part has no bar, so substr(0, npos) took all of it, and the resulting empty
            // view ends the loop.
            members = bar == std::string_view::npos ? std::string_view() : members.substr(bar + 1);
            level = 1;
        }
    }
    return entries;
}

IconApplyDecision IconChooser::apply(const ChooserItem& item, int chosenId,
                                     const IconApplyContext& ctx, Ui& ui) {
    IconApplyDecision decision;
    decision.item = item;
    decision.newId = chosenId;
    if (chosenId < txMinId || chosenId > txMaxId) {
        ui.beep();
        return decision;
    }
    // The choice is remembered before the rules run, so againNextItem offers it even when this
    // item refuses it.
    m_lastChosen = chosenId;
    if (refused(item, chosenId, ui)) return decision;
    // The money rules apply when either the new type or the current type, taken without its link
    // sign, is a money type.
    if (isMoneyType(chosenId) || isMoneyType(std::abs(item.tx))) {
        if (item.linkCount >= 2) {
            showRefusal(ui, kMoneyDuplicates);
            return decision;
        }
        // A negative tx marks a link. The decision moves to the link's origin, and onOrigin tells
        // the caller that the origin is retyped instead.
        if (item.tx < 0) {
            const std::optional<ChooserItem> origin =
                ctx.findOrigin ? ctx.findOrigin(item) : std::nullopt;
            if (!origin) {
                showRefusal(ui, kNoOrigin);
                return decision;
            }
            decision.item = *origin;
            decision.onOrigin = true;
        }
    } else if (chosenId == txFile && !(ctx.fileCheck && ctx.fileCheck(item.text))) {
        return decision;
    }
    if (ctx.askChangeIcon &&
        ui.ask("Change Icon?", "Change Icon", Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        return decision;
    }
    decision.retype = true;
    // After a link was replaced, decision.item is its origin, so the plan is made for the origin.
    decision.plan = planRetype(m_types, decision.item.tx, decision.item.text, chosenId);
    return decision;
}

bool IconChooser::refused(const ChooserItem& item, int chosenId, Ui& ui) const {
    if (std::abs(item.tx) == txBlankLine) {
        ui.beep();
        return true;
    }
    // As a plain item the text would be read as typed again on its next edit.
    if (chosenId == txFileDir && std::abs(m_types.tx_string2IconID(item.text)) != txFileDir) {
        showRefusal(ui, kRemoveTypeChars);
        return true;
    }
    return false;
}

int IconChooser::againNextItem(bool hasNextSibling, Ui& ui) const {
    if (m_lastChosen == 0 || !hasNextSibling) {
        ui.beep();
        return 0;
    }
    return m_lastChosen;
}

std::string IconChooser::iconIdText(int id) const {
    return m_types.tx_tx2TxChars(id, false, false);
}

std::string IconChooser::findIconIdText(int id, const std::string& searchText) const {
    return iconIdText(id) + searchText;
}

std::string IconChooser::iconInfoSearchText(int id) const {
    std::string text(1, '[');
    text += iconIdText(id);
    text += ']';
    return text;
}

}  // namespace quib
