#pragma once

#include <string>
#include <vector>

class TAssetTree;

// The item list shows each item's shape alone: every picture under
// "images/listsprites/" is drawn in one ink over its solid pixels (alpha
// from a half on; fainter edge pixels carry the rounding of the soft edge;
// the wash and the lines of an ink drawing are that ink at two
// opacities). Each picture that is not, or cannot be read, is one
// complaint, "file: what", naming two pixels of different colours.
std::vector<std::string> ListPictureComplaints(const std::string& root, const TAssetTree& tree);
