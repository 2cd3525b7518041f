#pragma once
// The item icons of the tree, lists and menus are the image bank's.
#include "app/ui/image_bank.h"

namespace quib::ui {

using IconSet = ImageBank;

}  // namespace quib::ui
