// The value totals in the main window core: its commands, and the hooks through which the
// tree loader, the store and the editor keep the account index and the accounts current.
#include "app/value_commands.h"

#include "app/edit_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "values/value_totals.h"

namespace quib {

namespace {

// The duration total reads the menu entry's own number; the menus have only the one.
constexpr int kPhEntry = 1;

std::vector<ValueItem> hitItems(Search& search) {
    std::vector<ValueItem> items;
    const int count = search.hitCount();
    items.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        SearchHitRow hit = search.hitRow(row);
        items.push_back({hit.tx, hit.text});
    }
    return items;
}

}  // namespace

void registerValueCommands(Txp1& core, ValueTotals& values,
                           std::map<int, std::function<void()>>& commands) {
    commands[kTagValueTotalChildren] = [&core, &values] {
        TreeNode* selected = core.tree().selected();
        if (!selected) return;
        values.value_totalPh(values.childItems(selected), kPhEntry);
    };
    commands[kTagValueTotalList] = [&core, &values] {
        std::vector<ValueItem> items;
        for (const ListRow& row : core.contentList().rows())
            if (row.node && row.node->data() > 0) items.push_back(ValueTotals::itemOf(row.node));
        values.value_totalPh(items, kPhEntry);
    };
    commands[kTagValueTotalHits] = [&core, &values] {
        values.value_totalPh(hitItems(core.search()), kPhEntry);
    };
    commands[kTagMoneyTotalHits] = [&core, &values] {
        values.money_totalHits(hitItems(core.search()));
    };
}

// --- the hooks of Txp1 and of its editing

bool Txp1::accountNameExists(const std::string& text) {
    return m_subsystems && m_subsystems->values().accountNameExists(text);
}

void Txp1::accountNameAdded(const std::string& text, int sx) {
    if (m_subsystems) m_subsystems->values().accountNameAdded(text, sx);
}

void Txp1::accountNameDeleted(const std::string& text) {
    if (m_subsystems) m_subsystems->values().accountNameDeleted(text);
}

void EditCommands::moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey) {
    if (m_owner.m_subsystems) m_owner.subsystems().values().moneyDirKeyChanged(oldKey, newKey);
}

void EditCommands::moneyTotalsRefresh(int ix) {
    if (!m_owner.m_subsystems) return;
    // The accounts' rewrites are no edits of the user's: they make no sound.
    bool& sounds = m_owner.m_settings.sndx;
    const bool was = sounds;
    sounds = false;
    m_owner.subsystems().values().moneyTotalsRefresh(ix);
    sounds = was;
}

}  // namespace quib
