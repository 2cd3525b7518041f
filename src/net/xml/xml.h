#pragma once
// The XML and feed reader: a small, forgiving parser for the XML files the program downloads
// (RSS 2.0 and Atom feeds, sitemaps). A file is read whole into a tree of TxmlObject elements
// owned by one TxmlObjectMaster (xml_object.h), which keeps the current element every lookup
// goes through and the facts of the feed: kind, encoding, own address and date. On the tree
// sit the feed operations: the item list, the date of an element in the compact local form
// (feed_dates.h), the viewer text of one item, and writing the tree back as XML. It is not a
// validating parser: it resolves no namespaces (only the prefix of prefixed Atom and RSS 1.0
// feeds goes), decodes no entities while parsing, reads no DTD and takes the first word of a
// tag as its name (xml_tokenizer.h, xml_parse.h). Relative addresses are resolved
// (feed_links.h).
#include "net/xml/feed_dates.h"
#include "net/xml/feed_links.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "net/xml/xml_tokenizer.h"
