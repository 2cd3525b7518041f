/*
 * Builds the immutable edit records the recorder shares, and renders a record kind and a whole
 * record as text for the status line and recorder view.
 */
#include "editing/ed_rec.h"

namespace quib {

EdRecPtr makeEdRec(int32_t kind, int32_t ix, int32_t px, int32_t pre, const std::string& text,
                   int32_t flags, const std::string& kept) {
    // Fields are filled on a mutable record before it becomes a pointer to const.
    auto rec = std::make_shared<TEdRec>();
    rec->kind = kind;
    rec->flags = flags;
    rec->ix = ix;
    rec->px = px;
    rec->pre = pre;
    rec->text = text;
    rec->kept = kept;
    return rec;
}

EdRecPtr makeCarrier(int32_t kind, int count, const std::string& text) {
    // count 3 gives px -3, which groupSize turns back into 3.
    return makeEdRec(kind, edCarrierIx, -count, 0, text);
}

EdRecPtr withText(const TEdRec& rec, const std::string& text) {
    // Kind, flags and positions are copied; the original stays untouched for its other holders.
    auto copy = std::make_shared<TEdRec>(rec);
    copy->text = text;
    return copy;
}

std::string edKindName(int32_t kind) {
    switch (kind) {
        case edBase:
            return "CLASSBASE";
        case edMove:
            return "MOVE";
        case edNew:
            return "NEW";
        case edDel:
            return "DEL";
        case edChange:
            return "CHANGE";
        default:
            return "ERROR TEdRec";
    }
}

std::string edRecLine(const TEdRec& rec) {
    std::string line = edKindName(rec.kind) + ": ";
    if (rec.isCarrier()) line += "[carrier " + std::to_string(rec.groupSize()) + " items of] ";
    return line + "\"" + rec.text + "\"";
}

}  // namespace quib
