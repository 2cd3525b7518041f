#pragma once
#include <string>

namespace quib {

// Where the small utility classes report misuse (a bad index, a wrong row size). The user
// interface is one; without a sink the message goes to standard error.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void message(const std::string& text) = 0;
};

// Shows `text` through `sink`, or on standard error when there is none.
void reportTo(MessageSink* sink, const std::string& text);

}  // namespace quib
