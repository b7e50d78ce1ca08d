/*
 * Carries out the picture operations named in source lines. Run picks a method by the first word;
 * the method checks the rule, loads its input from under root, transforms it with the imaging
 * functions and saves the result. MakeFrames instead hands the checking and writing to
 * WriteFrameSequence. Steps report a problem through rule.Fail and return false, so they can be
 * chained with && and || and the first failure ends the rule before anything is saved.
 */
#include "tools/picturetool/PictureRules.h"

#include <algorithm>
#include <cmath>

#include "tools/imaging/ImageBlur.h"
#include "tools/imaging/ImageComposite.h"
#include "tools/imaging/ImageInk.h"
#include "tools/imaging/ImageResample.h"
#include "tools/imaging/PngCodec.h"
#include "tools/picturetool/FrameSequence.h"

namespace {

// The same bound that DecodePng sets on a picture's sides, so a fitted picture of the largest size
// can be read back.
constexpr int kLargestSide = 4096;

// The words have a fixed order of operation, output, input: Load takes words[2] and Save takes
// words[1].
bool Load(const TSourceLine& rule, const std::string& root, TImage& image)
{
    std::string error;
    return ReadPng(root + "/" + rule.words[2], image, error) || rule.Fail(error);
}

bool Save(const TSourceLine& rule, const std::string& root, const TImage& image)
{
    std::string error;
    return WritePng(root + "/" + rule.words[1], image, error) || rule.Fail(error);
}

// Whole pixels in 0..largest.
bool Pixels(const TSourceLine& rule, double value, int largest, int& pixels)
{
    // Fractions are refused, not rounded, so the cast below is exact. On failure pixels is left
    // unset.
    if (value < 0 || value > largest || value != std::floor(value))
        return rule.Fail("a size must be whole pixels from 0 to " + std::to_string(largest));
    pixels = int(value);
    return true;
}

// The box of WIDTH HEIGHT, the rule's fourth and fifth words.
bool Box(const TSourceLine& rule, int& width, int& height)
{
    double w, h;
    if (!rule.WordNumber(3, w) || !rule.WordNumber(4, h) || !Pixels(rule, w, kLargestSide, width) ||
        !Pixels(rule, h, kLargestSide, height))
        return false;
    // Pixels accepts 0, which is a valid margin, so a box needs this check of its own.
    return (width > 0 && height > 0) || rule.Fail("a box must be at least one pixel");
}

}  // namespace

// A line without an output word gives an empty string, so this can be asked before Run has checked
// the line.
std::string PictureRules::OutputOf(const TSourceLine& rule) { return rule.words.size() > 1 ? rule.words[1] : ""; }

bool PictureRules::Run(const TSourceLine& given) const
{
    const TSourceLine rule = given.WithFlags({"enlarge", "away"});
    const std::string& operation = rule.words[0];
    // Checked once for all operations, so the methods can use words[1] and words[2] without
    // testing again.
    if (rule.words.size() < 3)
        return rule.Fail("\"" + operation + "\" needs an output and an input");
    if (operation == "fit")
        return Fit(rule);
    if (operation == "silhouette")
        return MakeSilhouette(rule);
    if (operation == "shadow")
        return AddShadow(rule);
    if (operation == "glow")
        return AddGlow(rule);
    if (operation == "mask")
        return MakeMask(rule);
    if (operation == "tint")
        return Tint(rule);
    if (operation == "cut")
        return Cut(rule);
    if (operation == "frames")
        return MakeFrames(rule);
    return rule.Fail("unknown operation \"" + operation + "\"");
}

bool PictureRules::Fit(const TSourceLine& rule) const
{
    int width, height;
    if (rule.words.size() != 5)
        return rule.Fail("\"fit\" takes OUTPUT INPUT WIDTH HEIGHT");
    TImage image;
    // The order matters: Box sets width and height before FitInto uses them, and a bad option or
    // size is reported before the input is read.
    return rule.OnlyOptions({"enlarge"}) && Box(rule, width, height) && Load(rule, root, image) &&
           Save(rule, root, FitInto(image, width, height, rule.HasOption("enlarge")));
}

bool PictureRules::MakeSilhouette(const TSourceLine& rule) const
{
    const float darkGrey[3] = {0.15f, 0.15f, 0.2f};
    float colour[3];
    double opacity, body;
    int width = 0, height = 0;
    TImage image;
    // With three words width stays 0, which below means that the picture keeps its own size.
    if (rule.words.size() != 3 && rule.words.size() != 5)
        return rule.Fail("\"silhouette\" takes OUTPUT INPUT [WIDTH HEIGHT]");
    if (!rule.OnlyOptions({"colour", "opacity", "lines"}) || !rule.Colour("colour", darkGrey, colour) ||
        !rule.Number("opacity", 1, opacity) || !rule.Number("lines", 1, body) ||
        (rule.words.size() == 5 && !Box(rule, width, height)) || !Load(rule, root, image))
        return false;
    // Fitted before it is filled, so that its soft edge stays soft.
    if (width > 0)
        image = FitInto(image, width, height, false);
    // The value of lines is the opacity of the body between full-strength lines. The opacity
    // option applies only to the plain silhouette below.
    if (rule.HasOption("lines"))
        return Save(rule, root, InkDrawing(image, colour, float(std::clamp(body, 0.0, 1.0))));
    return Save(rule, root, Silhouette(image, colour, float(std::clamp(opacity, 0.0, 1.0))));
}

bool PictureRules::AddShadow(const TSourceLine& rule) const
{
    double dx, dy, blur, opacity;
    int margin;
    if (!rule.OnlyOptions({"dx", "dy", "blur", "opacity"}) || !rule.Number("dx", 4, dx) || !rule.Number("dy", 5, dy) ||
        !rule.Number("blur", 6, blur) || !rule.Number("opacity", 0.5, opacity))
        return false;
    // Room on every side for the blur plus the larger offset: the defaults of 4, 5 and 6 give 11
    // pixels. Pixels also refuses a negative margin or one above 256.
    if (!Pixels(rule, std::ceil(blur + std::max(std::abs(dx), std::abs(dy))), 256, margin))
        return false;
    TImage image;
    if (!Load(rule, root, image))
        return false;
    const float black[3] = {0, 0, 0};
    // Padding comes before the blur, which keeps the canvas size and would otherwise cut the soft
    // edge off.
    TImage result = Blur(Pad(Silhouette(image, black, float(opacity)), margin), float(blur));
    TImage shifted(result.width, result.height);
    // The shadow moves by the offset while the picture stays at the margin, drawn second so that
    // it covers its own shadow.
    DrawOver(shifted, result, int(std::lround(dx)), int(std::lround(dy)), 1);
    DrawOver(shifted, image, margin, margin, 1);
    return Save(rule, root, shifted);
}

bool PictureRules::AddGlow(const TSourceLine& rule) const
{
    const float warmWhite[3] = {1.0f, 0.93f, 0.6f};
    float colour[3];
    double radius, strength;
    int margin;
    // The margin is one and a half times the radius, so the default of 8 adds 12 pixels on each
    // side.
    if (!rule.OnlyOptions({"radius", "colour", "strength"}) || !rule.Number("radius", 8, radius) ||
        !rule.Colour("colour", warmWhite, colour) || !rule.Number("strength", 1, strength) ||
        !Pixels(rule, std::ceil(radius * 1.5), 256, margin))
        return false;
    TImage image;
    if (!Load(rule, root, image))
        return false;
    // The halo is the blurred shape, strengthened so its edge reads at a glance.
    TImage halo = Blur(Pad(Silhouette(image, colour, 1), margin), float(radius));
    // Colour and alpha are scaled alike and capped at 1. At strength 1 a blurred alpha of 0.5,
    // about what a long straight edge is left with, becomes solid.
    for (float& value : halo.pixels)
        value = std::min(1.0f, value * float(strength) * 2.0f);
    DrawOver(halo, image, margin, margin, 1);
    return Save(rule, root, halo);
}

bool PictureRules::MakeMask(const TSourceLine& rule) const
{
    TImage image;
    if (!rule.OnlyOptions({}) || !Load(rule, root, image))
        return false;
    TImage mask(image.width, image.height);
    // Alpha turns into a grey level, white where the picture is opaque and black where it is
    // clear. The mask itself is opaque throughout, so its colours need no premultiplying.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        std::fill_n(&mask.pixels[i], 3, image.pixels[i + 3]);
        mask.pixels[i + 3] = 1;
    }
    return Save(rule, root, mask);
}

bool PictureRules::Tint(const TSourceLine& rule) const
{
    const float white[3] = {1, 1, 1};
    float colour[3];
    double strength;
    TImage image;
    if (!rule.OnlyOptions({"colour", "strength"}) || !rule.Colour("colour", white, colour) ||
        !rule.Number("strength", 1, strength) || !Load(rule, root, image))
        return false;
    // ApplyTint moves each channel toward its target by this share; above 1 it would overshoot.
    ApplyTint(image, colour, float(std::clamp(strength, 0.0, 1.0)));
    return Save(rule, root, image);
}

bool PictureRules::Cut(const TSourceLine& rule) const
{
    double x, y;
    if (rule.words.size() != 4)
        return rule.Fail("\"cut\" takes OUTPUT INPUT SHAPE");
    if (!rule.OnlyOptions({"x", "y", "away"}) || !rule.Number("x", 0, x) || !rule.Number("y", 0, y))
        return false;
    TImage image, shape;
    std::string error;
    if (!Load(rule, root, image))
        return false;
    if (!ReadPng(root + "/" + rule.words[3], shape, error))
        return rule.Fail(error);
    // With away the result keeps the picture's size and loses the part under the shape. Without it
    // the result has the shape's size and holds only that part.
    const bool away = rule.HasOption("away");
    const int left = int(std::lround(x)), top = int(std::lround(y));
    // Premultiplied colours: scaling all four channels by the shape's
    // coverage cuts soft edges as cleanly as hard ones.
    TImage result = away ? image : TImage(shape.width, shape.height);
    for (int sy = 0; sy < shape.height; ++sy)
        for (int sx = 0; sx < shape.width; ++sx) {
            const int ix = left + sx, iy = top + sy;
            // Shape pixels off the picture are skipped. Without away they stay transparent, since
            // the new picture starts out as zeros.
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height)
                continue;
            const float coverage = shape.At(sx, sy)[3];
            float* out = away ? result.At(ix, iy) : result.At(sx, sy);
            const float* in = image.At(ix, iy);
            // A coverage of 0.25 keeps a quarter of the pixel, or three quarters of it with away.
            for (int c = 0; c < 4; ++c)
                out[c] = in[c] * (away ? 1 - coverage : coverage);
        }
    return Save(rule, root, result);
}

bool PictureRules::MakeFrames(const TSourceLine& rule) const
{
    TImage image;
    // The output word names the XML description, and the sheet's path is derived from it, so Save
    // is not used here.
    return Load(rule, root, image) && WriteFrameSequence(rule, image, root + "/" + rule.words[1]);
}
