/*
 * Turns scene lines into pixels on one canvas. Prepare goes over all the lines first and has the
 * atlas render the drawings they place; Apply then takes the lines one at a time, in source order,
 * and what it draws goes straight onto the canvas, so later lines cover earlier ones. Light and
 * shadow lines draw nothing: they set state that the clipart and drawing lines after them read.
 * Text waits: AddText gathers SVG elements in textSvg, and Finish renders them in one run over all
 * the rest.
 */
#include "tools/composer/SceneComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/composer/SvgRenderer.h"
#include "tools/imaging/ImageBlur.h"
#include "tools/imaging/ImageComposite.h"
#include "tools/imaging/ImageResample.h"
#include "tools/imaging/ImageRotate.h"
#include "tools/imaging/PngCodec.h"

namespace {

// Bounds layers, picture boxes and the given side of a placed drawing as well. The messages below
// spell out 4096 as text, so they have to change with it.
constexpr int kLargestCanvas = 4096;
constexpr int kSmallestSerifText = 18;

// Goes through the text once, so the "&" of an entity just written is not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c". Apostrophes stay as they are, which holds only while AddText writes
// its attributes in double quotes.
std::string EscapeXml(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool WholeNumber(double value) { return value == std::floor(value); }

// Words that stand alone on a line, without "=value".
const std::vector<std::string> kFlags = {"flip", "noshadow", "nolight", "bold"};

}  // namespace

SceneComposer::SceneComposer(std::string clipArtRoot, std::string sourceFolder)
    : clipArtRoot(std::move(clipArtRoot)), sourceFolder(std::move(sourceFolder))
{}

// Asks the atlas for the same path and the same rounded sizes that PlaceDrawing later hands to
// Take. The two have to stay in step, or Take is asked for a rendering nobody wanted: "w=200.4"
// without "h" is 200 by 0 in both.
bool SceneComposer::Prepare(const std::vector<TSourceLine>& lines)
{
    for (const TSourceLine& given : lines) {
        // With the flags counted as options, "clipart a.svg flip" still has just the two words
        // tested below.
        const TSourceLine line = given.WithFlags(kFlags);
        double w = 0, h = 0;
        if ((line.words[0] != "clipart" && line.words[0] != "drawing") || line.words.size() != 2)
            continue;
        if (line.HasOption("w") && !ParseNumber(line.options.at("w"), w))
            continue;
        if (line.HasOption("h") && !ParseNumber(line.options.at("h"), h))
            continue;
        // Passes over a line with both sides, neither, or one above the limit; PlaceDrawing
        // refuses it with a message.
        if ((w > 0) != (h > 0) && w <= kLargestCanvas && h <= kLargestCanvas)
            atlas.Want(DrawingFile(line), int(std::lround(w)), int(std::lround(h)));
    }
    std::string error;
    if (!atlas.Render(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool SceneComposer::Apply(const TSourceLine& given)
{
    const TSourceLine line = given.WithFlags(kFlags);
    const std::string& verb = line.words[0];
    // Comes ahead of NeedCanvas because it makes the canvas; the verbs below can count on having
    // one. Any other word before it, even an unknown one, is answered with the missing size.
    if (verb == "size")
        return SetSize(line);
    if (!NeedCanvas(line))
        return false;
    if (verb == "light")
        return SetLight(line);
    if (verb == "shadow")
        return SetShadow(line);
    if (verb == "fill")
        return Fill(line);
    if (verb == "layer")
        return DrawLayer(line);
    if (verb == "clipart" || verb == "drawing") {
        // Has to come before DrawingFile, which reads the second word.
        if (line.words.size() != 2)
            return line.Fail("\"" + verb + "\" takes one file name and options");
        return PlaceDrawing(line, DrawingFile(line));
    }
    if (verb == "picture")
        return FitPicture(line);
    if (verb == "text")
        return AddText(line);
    return line.Fail("unknown word \"" + verb + "\"");
}

bool SceneComposer::NeedCanvas(const TSourceLine& line) const
{
    return !canvas.Empty() || line.Fail("\"size W H\" must come first");
}

std::string SceneComposer::OwnFile(const std::string& name) const
{
    return name.starts_with('/') ? name : sourceFolder + "/" + name;
}

// A clipart name is put below clipArtRoot even when it begins with a slash; a drawing's name
// follows OwnFile, where a leading slash means a full path.
std::string SceneComposer::DrawingFile(const TSourceLine& line) const
{
    return line.words[0] == "clipart" ? clipArtRoot + "/" + line.words[1] : OwnFile(line.words[1]);
}

bool SceneComposer::SetSize(const TSourceLine& line)
{
    double w, h;
    if (!line.WordNumber(1, w) || !line.WordNumber(2, h))
        return false;
    if (!canvas.Empty())
        return line.Fail("the size is given twice");
    // Fractions are refused, not rounded, so the casts below lose nothing.
    if (w < 1 || h < 1 || w > kLargestCanvas || h > kLargestCanvas || !WholeNumber(w) || !WholeNumber(h))
        return line.Fail("the size must be whole pixels from 1 to 4096");
    canvas = TImage(int(w), int(h));
    return true;
}

bool SceneComposer::SetLight(const TSourceLine& line)
{
    double strength;
    if (line.words.size() != 3 || !ParseColour(line.words[1], light))
        return line.Fail("\"light\" takes a colour #rrggbb and a strength");
    if (!line.WordNumber(2, strength))
        return false;
    // A strength outside 0 to 1 is brought to the nearer end: 1.5 counts as 1.
    lightStrength = float(std::clamp(strength, 0.0, 1.0));
    return true;
}

// Takes the offset across, the offset down, the blur and the opacity, in that order. Opacity
// starts at 0, so a scene without this line casts no shadows.
bool SceneComposer::SetShadow(const TSourceLine& line)
{
    return line.WordNumber(1, shadowX) && line.WordNumber(2, shadowY) && line.WordNumber(3, shadowBlur) &&
           line.WordNumber(4, shadowOpacity);
}

bool SceneComposer::Fill(const TSourceLine& line)
{
    float colour[3];
    if (line.words.size() != 2 || !ParseColour(line.words[1], colour))
        return line.Fail("\"fill\" takes a colour #rrggbb");
    TImage solid(canvas.width, canvas.height);
    // A pixel is four floats, the colour and then alpha, hence the step of 4. Alpha 1 makes the
    // fill hide whatever was drawn before it.
    for (size_t i = 0; i < solid.pixels.size(); i += 4) {
        std::copy_n(colour, 3, &solid.pixels[i]);
        solid.pixels[i + 3] = 1;
    }
    DrawOver(canvas, solid, 0, 0, 1);
    return true;
}

bool SceneComposer::DrawLayer(const TSourceLine& line)
{
    double x, y, w, h;
    if (line.words.size() != 2)
        return line.Fail("\"layer\" takes one file name and options");
    // Without options a layer covers the whole canvas.
    if (!line.OnlyOptions({"x", "y", "w", "h"}) || !line.Number("x", 0, x) || !line.Number("y", 0, y) ||
        !line.Number("w", canvas.width, w) || !line.Number("h", canvas.height, h))
        return false;
    if (w < 1 || h < 1 || w > kLargestCanvas || h > kLargestCanvas)
        return line.Fail("a layer's size must be from 1 to 4096");
    const std::string path = OwnFile(line.words[1]);
    inputs.insert(path);
    TImage layer;
    std::string error;
    // The size is cut to whole pixels but the position is rounded: w=100.9 gives 100, x=10.6 gives
    // 11.
    if (!RenderSvgFile(path, int(w), int(h), layer, error))
        return line.Fail(error);
    DrawOver(canvas, layer, int(std::lround(x)), int(std::lround(y)), 1);
    return true;
}

// The order of the steps decides the result. Mirroring comes before turning, so "turn" goes the
// same way round with or without "flip"; the silhouette comes after tint and light, so its ink
// stays the colour given; the shadow is cut from the turned object, so its offset follows the
// canvas and not the turn.
bool SceneComposer::PlaceDrawing(const TSourceLine& line, const std::string& path)
{
    double x, y, w, h, turn, opacity;
    double tintStrength;
    float tint[3], ink[3];
    const float white[3] = {1, 1, 1};
    if (!line.OnlyOptions({"x", "y", "w", "h", "turn", "tint", "tintstrength", "silhouette", "flip", "noshadow",
                           "nolight", "opacity"}) ||
        !line.RequiredNumber("x", x) || !line.RequiredNumber("y", y) || !line.Number("w", 0, w) ||
        !line.Number("h", 0, h) || !line.Number("turn", 0, turn) || !line.Number("opacity", 1, opacity) ||
        !line.Colour("tint", white, tint) || !line.Number("tintstrength", 0.6, tintStrength) ||
        !line.Colour("silhouette", white, ink))
        return false;
    // The two tests agree when both sides are given or neither is; with one side alone the other
    // follows from the drawing's shape.
    if ((w > 0) == (h > 0))
        return line.Fail("give either \"w=\" or \"h=\", a positive size");
    if (w > kLargestCanvas || h > kLargestCanvas)
        return line.Fail("an object larger than 4096 pixels");
    inputs.insert(path);
    TImage object;
    std::string error;
    if (!atlas.Take(path, int(std::lround(w)), int(std::lround(h)), object, error))
        return line.Fail(error);
    if (line.HasOption("flip"))
        object = MirrorX(object);
    // An object's own tint brings a garish drawing to the scene's colours
    // (a plastic basket to wicker) before the scene's light falls on it.
    if (line.HasOption("tint"))
        ApplyTint(object, tint, float(std::clamp(tintStrength, 0.0, 1.0)));
    if (!line.HasOption("nolight"))
        ApplyLight(object, light, lightStrength);
    // The shape alone in one ink, as the item list shows what is to be found.
    if (line.HasOption("silhouette"))
        object = Silhouette(object, ink, 1);
    // The point given is where the object rests: the middle of its bottom
    // edge before it is turned; it turns about its centre.
    const double centreX = x, centreY = y - object.height / 2.0;
    object = Rotate(object, turn);
    // Turning may change the image's size, so the corner is worked out anew from the centre. With
    // x=200, y=300 and an object 60 by 100, the centre is 200,250 and the corner 170,200; should
    // the turned image be 100 by 60, the corner is 150,220.
    const int left = int(std::lround(centreX - object.width / 2.0));
    const int top = int(std::lround(centreY - object.height / 2.0));
    if (shadowOpacity > 0 && !line.HasOption("noshadow")) {
        // Room for the blur to spread beyond the object's edges, where it would otherwise be cut
        // off straight. A blur of 3.5 gives 4 + 2 = 6 pixels; the same margin is taken off the
        // position below, so that only the shadow's own offset moves it.
        const int margin = int(std::ceil(shadowBlur)) + 2;
        const float black[3] = {0, 0, 0};
        const TImage shadow = Blur(Pad(Silhouette(object, black, float(shadowOpacity)), margin), float(shadowBlur));
        DrawOver(canvas, shadow, left - margin + int(std::lround(shadowX)), top - margin + int(std::lround(shadowY)),
                 float(opacity));
    }
    // Drawn after the shadow, so that the object covers it.
    DrawOver(canvas, object, left, top, float(std::clamp(opacity, 0.0, 1.0)));
    return true;
}

bool SceneComposer::FitPicture(const TSourceLine& line)
{
    double x, y, w, h, opacity;
    if (line.words.size() != 2)
        return line.Fail("\"picture\" takes one file name and options");
    // The box has no defaults, unlike a layer's, and neither the scene's light nor its shadow is
    // applied to a picture.
    if (!line.OnlyOptions({"x", "y", "w", "h", "opacity"}) || !line.RequiredNumber("x", x) ||
        !line.RequiredNumber("y", y) || !line.RequiredNumber("w", w) || !line.RequiredNumber("h", h) ||
        !line.Number("opacity", 1, opacity))
        return false;
    if (w < 1 || h < 1 || w > kLargestCanvas || h > kLargestCanvas)
        return line.Fail("a picture's box must be from 1 to 4096 pixels");
    const std::string path = OwnFile(line.words[1]);
    inputs.insert(path);
    TImage picture;
    std::string error;
    if (!ReadPng(path, picture, error))
        return line.Fail(error);
    DrawOver(canvas, FitInto(picture, int(w), int(h), true), int(std::lround(x)), int(std::lround(y)),
             float(std::clamp(opacity, 0.0, 1.0)));
    return true;
}

// Makes every check before it appends, so a refused line leaves nothing behind in textSvg.
bool SceneComposer::AddText(const TSourceLine& line)
{
    double x, y, size;
    float colour[3];
    const float black[3] = {0, 0, 0};
    if (line.words.size() != 2)
        return line.Fail("\"text\" takes the text, quoted, and options");
    if (!line.OnlyOptions({"x", "y", "size", "colour", "font", "bold", "anchor"}) || !line.RequiredNumber("x", x) ||
        !line.RequiredNumber("y", y) || !line.RequiredNumber("size", size) || !line.Colour("colour", black, colour))
        return false;
    const std::string font = line.HasOption("font") ? line.options.at("font") : "DejaVu Sans";
    // Only DejaVu is sure to be on every machine, so only it renders the same everywhere.
    if (!font.starts_with("DejaVu"))
        return line.Fail("text uses the DejaVu families only");
    // A serif face's hairlines (a U's right stem, an E's arms, an H's bar)
    // are a pixel wide at a label's size and drop out on the screen, so
    // that "TURN EACH DIAL" reads "TLRN LACH DIAL"; a sans face's strokes
    // are all of one weight.
    if (font.starts_with("DejaVu Serif") && size < kSmallestSerifText)
        return line.Fail("text under " + std::to_string(kSmallestSerifText) +
                         " px is drawn in DejaVu Sans: a serif face's hairlines vanish at that size");
    const std::string anchor = line.HasOption("anchor") ? line.options.at("anchor") : "start";
    if (anchor != "start" && anchor != "middle" && anchor != "end")
        return line.Fail("\"anchor\" is start, middle or end");
    // Holds "#", six hex digits and the closing zero, which is enough while each component lies
    // between 0 and 1: 0.2 * 255 rounds to 51, written "33".
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", int(std::lround(colour[0] * 255)),
                  int(std::lround(colour[1] * 255)), int(std::lround(colour[2] * 255)));
    // The font was checked only by its beginning, so the rest of it is escaped like the text; the
    // anchor is one of three known words. In SVG, y is the baseline of the letters, not their top.
    textSvg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" font-family=\"" +
               EscapeXml(font) + "\" font-size=\"" + std::to_string(size) + "\" fill=\"" + fill + "\" text-anchor=\"" +
               anchor + "\"" + (line.HasOption("bold") ? " font-weight=\"bold\"" : "") + ">" +
               EscapeXml(line.words[1]) + "</text>\n";
    return true;
}

bool SceneComposer::Finish(TImage& picture)
{
    if (canvas.Empty()) {
        std::fprintf(stderr, "the source gives no \"size\"\n");
        return false;
    }
    if (!textSvg.empty()) {
        const std::string w = std::to_string(canvas.width), h = std::to_string(canvas.height);
        // The viewBox equals the canvas size, so a text line's position and size are in canvas
        // pixels.
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                                "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + textSvg + "</svg>\n";
        TImage text;
        std::string error;
        if (!RenderSvgText(svg, canvas.width, canvas.height, text, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        DrawOver(canvas, text, 0, 0, 1);
        // Emptied once drawn, so that a second Finish would not lay the same text over itself.
        textSvg.clear();
    }
    picture = canvas;
    return true;
}
