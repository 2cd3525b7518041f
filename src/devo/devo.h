#pragma once
// Encyclopedia page analysis ("devo"): one article, as raw wikitext fetched through the
// wiki's raw-action address or as a saved HTML page, turned into tree text for the user to
// paste: a root item for the article, its address and file, the article as a lemma item, its
// categories, its headings and the articles it links to.
//
// Pages are hostile input. Both scanners run one forward pass over their text; anything left
// open (a comment, a template, a link, a tag) ends at the text's end, depths never go below
// zero, and texts taken from a page are repaired into Windows-1252 before they are output.
#include "devo/devo_source.h"
#include "devo/page_analysis.h"
#include "devo/raw_analysis.h"
#include "devo/wiki_page_scan.h"
#include "devo/wikitext_scan.h"
