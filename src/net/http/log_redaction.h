#pragma once
// What the traffic log must never hold: the values of headers that carry credentials or
// session state, and the user info ("user:password@") of addresses. libcurl hands its trace
// over in several shapes: HTTP/1.1 header lines ("Cookie: a=1"), and for HTTP/2 and HTTP/3
// info lines that list each header in brackets ("h2h3 [authorization: Basic ...]",
// "h3 [cookie: ...]"). The rules go by the header's name wherever it stands in the line, so a
// new trace shape of a later libcurl still loses its secrets.
#include <string>

namespace quib {

// `text` (any text with web addresses in it) with the user info in front of every host
// replaced by "***": "http://user:password@host" becomes "http://***@host"; a word without
// scheme that starts "user:password@host" loses its user info too.
std::string redactAddresses(const std::string& text);

// True for the name of a header whose value is a secret (Authorization, Cookie, Set-Cookie,
// Proxy-Authorization and the like), in any case.
bool isSecretHeaderName(const std::string& name);

// One line of libcurl's trace with the value of every secret header replaced by "[removed]"
// (the rest of the line after its name goes with it, so that no part of the value survives),
// the cookie engine's notes cut to their first words, and addresses redacted.
std::string redactHeaderLine(const std::string& line);

}  // namespace quib
