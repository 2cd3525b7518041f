#pragma once
// Splits a fuzzer input into a few control bytes and the text under test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quib::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The next control byte, 0 when the input is used up.
    uint8_t take() {
        if (m_pos >= m_size) return 0;
        return m_data[m_pos++];
    }
    // Everything not taken yet.
    std::string rest() const {
        return std::string(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Stops the run when a property of a conversion does not hold, naming the check that failed.
inline void check(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
    std::abort();
}

}  // namespace quib::fuzz
