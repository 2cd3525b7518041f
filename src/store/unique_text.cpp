/*
 * Returns `text` unchanged, or `text` with the lowest " - [quIb=n]" suffix that no stored string
 * has yet.
 */
#include "store/unique_text.h"

#include "store/store.h"

namespace quib {

std::string uniqueText(Store& store, const std::string& text) {
    std::string candidate = text;
    for (int n = 2; n <= 99 && store.sx_string2sx(candidate) > 0; ++n)
        candidate = text + " - [quIb=" + std::to_string(n) + "]";
    return candidate;
}

}  // namespace quib
