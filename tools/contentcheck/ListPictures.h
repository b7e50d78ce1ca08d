#pragma once

#include <string>
#include <vector>

class TAssetTree;

// The item list shows each item's shape alone: every picture under
// "images/listsprites/" is a silhouette, one colour over its solid pixels
// (alpha from a half on; fainter edge pixels carry the rounding of the
// soft edge). Each picture that is not, or cannot be read, is one
// complaint, "file: what", naming two pixels of different colours.
std::vector<std::string> ListPictureComplaints(const std::string& root, const TAssetTree& tree);
