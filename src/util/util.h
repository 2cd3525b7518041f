#pragma once
// Shared utilities with no knowledge of items or trees: the integer containers whose raw
// storage is also the on-disk child list, date stamps, Windows-1252 text codecs, address
// escaping and small file helpers. Everything here is single-threaded; misuse of a container
// is reported through a MessageSink and answered with a neutral value, never an exception.
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/dipol_list.h"
#include "util/file_helpers.h"
#include "util/integer_list.h"
#include "util/mono_matrix.h"
#include "util/text_checks.h"
#include "util/url_codec.h"
