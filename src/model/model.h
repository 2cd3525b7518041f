#pragma once
// The item model: item types and their type chars. Every item has a type id (1..165),
// stored in its tx (negative for a link) and shown as its icon; the user gives the type by
// a short prefix in front of the text. TxCharList turns typed texts into type ids and bare
// texts and back; nodeLook says how a tree node shows a type; planRetype and IconChooser
// decide how an item's type changes. Nothing here touches the store: the tree and the edit
// operations call these rules and write the results.
#include "model/file_icon_index.h"
#include "model/icon_chooser.h"
#include "model/node_look.h"
#include "model/retype.h"
#include "model/type_ids.h"
#include "model/type_table.h"
