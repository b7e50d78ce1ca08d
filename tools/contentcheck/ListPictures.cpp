/*
 * Goes through the PNG files of an asset tree, keeps those in the list picture folder and turns
 * each one that fails to load or shows a second colour into a complaint. The pass over a picture
 * stops at the first solid pixel that differs, so a picture gives at most one complaint.
 */
#include "tools/contentcheck/ListPictures.h"

#include <cmath>
#include <cstdio>

#include "tools/contentcheck/AssetTree.h"
#include "tools/imaging/PngCodec.h"

namespace {

const char* const kListFolder = "images/listsprites/";
constexpr float kSolidAlpha = 0.5f;
// A colour written at half opacity or more comes back within this of
// itself after the eight bits of a PNG.
constexpr float kSameColour = 3 / 255.0f;

bool SameColour(const float* a, const float* b)
{
    // Dividing by alpha brings a wash and a line of the same ink to one value: 0.3 at alpha 0.6
    // and 0.45 at alpha 0.9 both give 0.5. Both alphas must be above zero, which holds because the
    // caller passes solid pixels only.
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] / a[3] - b[c] / b[3]) > kSameColour)
            return false;
    return true;
}

std::string Described(const float* pixel, int x, int y)
{
    char text[48];
    std::snprintf(text, sizeof text, "#%02x%02x%02x at (%d, %d)", int(std::lround(pixel[0] / pixel[3] * 255)),
                  int(std::lround(pixel[1] / pixel[3] * 255)), int(std::lround(pixel[2] / pixel[3] * 255)), x, y);
    return text;
}

// "" for a silhouette, else the two pixels that differ.
std::string SecondColour(const TImage& image)
{
    int firstX = -1, firstY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float* pixel = image.At(x, y);
            if (pixel[3] < kSolidAlpha)
                continue;
            // The first solid pixel is the measure for all later ones, so a slow gradient is
            // caught although neighbouring pixels hardly differ.
            if (firstX < 0) {
                firstX = x;
                firstY = y;
            } else if (!SameColour(pixel, image.At(firstX, firstY))) {
                return Described(pixel, x, y) + " beside " + Described(image.At(firstX, firstY), firstX, firstY);
            }
        }
    return "";
}

}  // namespace

std::vector<std::string> ListPictureComplaints(const std::string& root, const TAssetTree& tree)
{
    std::vector<std::string> complaints;
    const std::string folder = TAssetTree::Key(kListFolder);
    for (const std::string& path : tree.FilesEndingWith(".png")) {
        // Both sides go through Key to be compared in one form; reading and messages keep the path
        // as listed.
        if (TAssetTree::Key(path).compare(0, folder.size(), folder) != 0)
            continue;
        TImage image;
        std::string error;
        if (!ReadPng(root + "/" + path, image, error)) {
            complaints.push_back(path + ": " + error);
            continue;
        }
        const std::string second = SecondColour(image);
        if (!second.empty())
            complaints.push_back(path + ": a list picture in more than one colour (" + second +
                                 "): the list shows an item's shape alone, in one colour");
    }
    return complaints;
}
