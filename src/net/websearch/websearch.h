#pragma once
// Web search and sitemap helpers: the list of up to five web search engines kept in a text
// file in the user data folder, the web search that sends the search box text to the active
// engine (search_engines.h, web_search.h), and the sitemap update that checks the pages of
// a sitemap against their servers' modification times and gives the sitemap back with the
// newer dates (sitemap_update.h). The link parameter check the paste shares lives in
// net/links.
#include "net/websearch/search_engines.h"
#include "net/websearch/sitemap_update.h"
#include "net/websearch/web_search.h"
