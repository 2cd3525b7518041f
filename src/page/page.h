#pragma once
// The tree page: the options of the HTML tree page export with their per-page options files
// (t2h_options.h), what the options board shows besides its check boxes (option_board.h),
// and the exchange blocks that keep shared fragments of hand-kept pages in key files and
// refresh them in place (xcg.h). Nothing here draws a window; texts are Windows-1252.
#include "page/option_board.h"
#include "page/t2h_options.h"
#include "page/xcg.h"
