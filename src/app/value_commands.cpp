// The commands of the value totals in the main window session.
#include "app/value_commands.h"

#include "session/store_session.h"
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

void registerValueCommands(StoreSession& session, std::map<int, std::function<void()>>& commands) {
    ValueTotals& values = session.values();
    commands[kTagValueTotalChildren] = [&session, &values] {
        TreeNode* selected = session.tree().selected();
        if (!selected) return;
        values.value_totalPh(values.childItems(selected), kPhEntry);
    };
    commands[kTagValueTotalList] = [&session, &values] {
        std::vector<ValueItem> items;
        for (const ListRow& row : session.contentList().rows())
            if (row.node && row.node->data() > 0) items.push_back(ValueTotals::itemOf(row.node));
        values.value_totalPh(items, kPhEntry);
    };
    commands[kTagValueTotalHits] = [&session, &values] {
        values.value_totalPh(hitItems(session.search()), kPhEntry);
    };
    commands[kTagMoneyTotalHits] = [&session, &values] {
        values.money_totalHits(hitItems(session.search()));
    };
}

}  // namespace quib
