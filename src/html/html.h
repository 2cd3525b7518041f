#pragma once
// HTML production: the tree page export with its options, exchange blocks in HTML files, and
// the character-level conversions between item texts, HTML, UTF-8 and quoted-printable that
// they and the feed, paste and search code rest on (text_conversions.h).
#include "html/text_conversions.h"
