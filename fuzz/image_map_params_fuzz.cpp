// The name="value" parameters of image map item texts, which may come from imported stores.
#include "files/image_map_params.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    static const char* const names[] = {"colcount", "colstep", "rowcount", "b", " a ", ""};
    const std::string name = names[input.take() % 6];
    const bool numeric = input.take() & 1;
    const size_t minLength = input.take() % 4;
    const std::string text = input.rest();
    quib::HeadlessUi ui;
    quib::ParamSpan span;
    if (quib::param_find(name, text, numeric, minLength, true, span, ui)) {
        quib::fuzz::check(span.start <= text.size() && span.length <= text.size() - span.start);
        quib::fuzz::check(span.length >= minLength);
    }
    std::string error;
    bool valid = true;
    const std::string value = quib::param_value(text, name, true, error, valid, ui);
    // A value is digits, "0" for none, or empty after a refusal.
    for (char c : value) quib::fuzz::check(c >= '0' && c <= '9');
    return 0;
}
