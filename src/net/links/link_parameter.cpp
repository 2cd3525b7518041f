/*
 * Offers to cut the "&" tail from web addresses. linkParameterCheck asks the user through the Ui,
 * and typedLinkParameterCheck takes off a leading "#" first, so the same check sees the bare
 * address.
 */
#include "net/links/link_parameter.h"

#include "platform/ui.h"
#include "util/text_checks.h"

namespace quib {

std::string linkParameterCheck(const std::string& address, Ui& ui) {
    const bool web =
        startsWithIgnoreCase(address, "http://") || startsWithIgnoreCase(address, "https://");
    const size_t amp = address.find('&');
    if (!web || amp == std::string::npos) return address;
    if (ui.ask("Cut \"&\"-parameter => " + address.substr(amp, 256) + "\r\r" + "in => " + address,
               "Clear Link Parameter?", Buttons::YesNo, Answer::No) != Answer::Yes)
        return address;
    return address.substr(0, amp);
}

std::string typedLinkParameterCheck(const std::string& text, Ui& ui) {
    // An empty text, or one not starting with "#", goes to the plain check as it is.
    if (text.empty() || text[0] != '#') return linkParameterCheck(text, ui);
    return std::string("#").append(linkParameterCheck(text.substr(1), ui));
}

}  // namespace quib
