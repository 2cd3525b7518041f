/*
 * Keeps one receiver per lower-cased title, so announcing a title again replaces its receiver and
 * send matches titles regardless of case; an empty receiver counts as no instance.
 */
#include "platform/instances.h"

#include "util/text_checks.h"

namespace quib {

void LocalInstances::announce(const std::string& title, Receiver receiver) {
    m_byTitle[lowerAscii(title)] = std::move(receiver);
}

bool LocalInstances::send(const std::string& title, int message) {
    auto it = m_byTitle.find(lowerAscii(title));
    if (it == m_byTitle.end() || !it->second) return false;
    it->second(message);
    return true;
}

void LocalInstances::withdraw(const std::string& title) { m_byTitle.erase(lowerAscii(title)); }

}  // namespace quib
