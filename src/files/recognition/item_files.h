#pragma once
// The file that belongs to an item: its first file child, the cover of a music item, the
// portrait of a person. Children are loaded on the way; links count through their origin.
#include <string>

namespace quib {

class Store;
class TreeLoader;
class TreeNode;

// The path of the node's first child when that child is a file item; empty otherwise.
std::string the_fileFirstText(TreeNode* node, Store& store, TreeLoader& loader);
// The cover picture of a music item (an album, type 57, or a title under albums, type 58).
std::string the_musicCover(TreeNode* node, Store& store, TreeLoader& loader);
// The portrait of a person item (types 43 and 46), or of the person it is a part of.
std::string the_peopleIMG(TreeNode* node, Store& store, TreeLoader& loader);

}  // namespace quib
