#pragma once
// HTTP fetching: the only way the program reaches the network. Two operations do all the
// transfers (fetch to file and the header probe, http_fetcher.h); around them sit the
// Internet settings that live while the program runs (internet_options.h), the names under
// which pages are saved (download_names.h, free of libcurl so that it can be fuzzed), the
// page download of web items (page_download.h), the hand-over of addresses to the desktop
// (open_web_address.h) and the opt-in traffic log (traffic_log.h).
#include "net/http/download_names.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/http/open_web_address.h"
#include "net/http/page_download.h"
#include "net/http/traffic_log.h"
