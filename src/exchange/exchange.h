#pragma once
// Tree text exchange: whole trees leave and enter the system as indented plain text, one
// item per line, depth as leading tabs, the type as type chars in front of the text.
// db2txtSave writes the open store as such a text; txt2db builds a new store from one. Both
// talk to the store only through its record and bulk-row operations, report through the Ui,
// and stream their files, so a store of a million items needs no more memory than the shape
// of its tree.
#include "exchange/db2txt.h"
#include "exchange/hot_notes_file.h"
#include "exchange/tree_text_format.h"
#include "exchange/txt2db.h"
