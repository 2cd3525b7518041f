/*
 * Passes a misuse message to the given sink, or writes it with a newline to standard error.
 */
#include "util/message_sink.h"

#include <cstdio>

namespace quib {

void reportTo(MessageSink* sink, const std::string& text) {
    if (sink) {
        sink->message(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace quib
