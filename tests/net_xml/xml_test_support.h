#pragma once
// Helpers of the XML parser tests: the fixture feeds, a fixed local time zone, and the tree
// of a master as one comparable text.
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "net/xml/xml_object.h"

namespace quib::test {

inline std::string feedFixture(const std::string& name) {
    return std::string(QUIB_FEED_FIXTURES) + "/" + name;
}

// Dates come out in local time: each test that reads them fixes the zone for its duration.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalZone() {
        if (m_had) {
            ::setenv("TZ", m_old.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

// One line per element in document order: depth tabs, name, "[" attributes "]" when there
// are any, and "=" content when there is some.
inline std::string dumpTree(const TxmlObjectMaster& master) {
    std::string out;
    if (!master.root()) return out;
    std::vector<std::pair<const TxmlObject*, size_t>> stack{{master.root(), 0}};
    while (!stack.empty()) {
        auto [element, depth] = stack.back();
        stack.pop_back();
        out += std::string(depth, '\t') + element->name();
        if (!element->attributes().empty()) out += " [" + element->attributes() + "]";
        if (!element->content().empty()) out += " =" + element->content();
        out += "\n";
        const auto& children = element->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.emplace_back(*child, depth + 1);
    }
    return out;
}

}  // namespace quib::test
