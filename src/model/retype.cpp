#include "model/retype.h"

#include <algorithm>
#include <cstdlib>

#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib {

RetypePlan planRetype(const TxCharList& types, int tx, const std::string& nodeText, int newId) {
    const int oldId = std::abs(tx);
    const bool link = tx < 0;
    RetypePlan plan;
    // Report nodes show their chars as part of the string; take them off like a prefix.
    plan.bareText =
        isReportType(oldId) ? nodeText.substr(std::min<size_t>(2, nodeText.size())) : nodeText;
    plan.oldFullText = types.tx_tx2TxChars(oldId, link, false) + plan.bareText;
    plan.newFullText = types.tx_tx2TxChars(newId, link, false) + plan.bareText;
    plan.shownText = isReportType(newId) ? types.tx_tx2TxChars(newId, false, false) + plan.bareText
                                         : plan.bareText;
    plan.recountValues = isMoneyType(oldId) || isMoneyType(newId);
    return plan;
}

}  // namespace quib
