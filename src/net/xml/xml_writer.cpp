// Writing a tree back as XML text (sitemaps are read, changed and written this way).
#include <algorithm>
#include <string>
#include <vector>

#include "net/xml/xml_object.h"

namespace quib {

namespace {

constexpr size_t kOneLineContent = 300;  // a leaf with shorter content is written on one line
constexpr int kMaxIndent = 17;

// No indentation for the root's children and grandchildren, two blanks a level below them.
std::string indentation(int level) {
    return std::string(static_cast<size_t>(std::clamp(2 * (level - 2), 0, kMaxIndent)), ' ');
}

std::string withAttributes(const TxmlObject& e) {
    return e.attributes().empty() ? e.name() : e.name() + " " + e.attributes();
}

std::string startTag(const TxmlObject& e) {
    const bool declaration = e.kind() == XmlTagKind::Declaration;
    std::string tag = declaration ? "<?" : "<";
    tag += withAttributes(e);
    tag += declaration ? "?>" : ">";
    return tag;
}

// Comments, other markup and declarations have no end tag; writing one would break the file.
bool hasEndTag(const TxmlObject& e) {
    return e.kind() == XmlTagKind::Start || e.kind() == XmlTagKind::Empty;
}

std::string endTag(const TxmlObject& e) {
    return hasEndTag(e) ? "</" + e.name() + ">" : "";
}

}  // namespace

void TxmlObjectMaster::writeXml(std::vector<std::string>& lines) const {
    lines.clear();
    if (!m_root) return;
    std::string declaration = "<?";
    declaration += withAttributes(*m_root);
    lines.push_back(declaration + "?>");
    struct Frame {
        const TxmlObject* element;
        int level;
        size_t next;
    };
    // One frame per open level: deep trees cost heap, not stack.
    std::vector<Frame> stack{{m_root, 0, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.element->children().size()) {
            if (frame.element != m_root && hasEndTag(*frame.element))
                lines.push_back(indentation(frame.level) + endTag(*frame.element));
            stack.pop_back();
            continue;
        }
        const TxmlObject& e = *frame.element->children()[frame.next++];
        const int level = frame.level + 1;
        const std::string indent = indentation(level);
        if (e.children().empty() && e.content().size() < kOneLineContent) {
            lines.push_back(indent + startTag(e) + e.content() + endTag(e));
            continue;
        }
        lines.push_back(indent + startTag(e));
        if (!e.content().empty()) lines.push_back(indent + e.content());
        if (e.children().empty()) {
            if (hasEndTag(e)) lines.push_back(indent + endTag(e));
        } else {
            stack.push_back({&e, level, 0});  // invalidates `frame`, which is not used again
        }
    }
}

}  // namespace quib
