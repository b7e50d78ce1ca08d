/*
 * Writes an animation as an XML description with a PNG sheet beside it. WriteFrameSequence checks
 * the rule, then the chosen kind supplies a function that turns a frame's index and position into
 * XML attributes, and one shared loop calls it for each frame. Slide, scale and fade use the input
 * picture as the whole sheet and vary only attributes, while shine paints its frames into a grid.
 * The sheet is written first, so when that fails the description is not touched.
 */
#include "tools/picturetool/FrameSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "tools/imaging/ImageComposite.h"
#include "tools/imaging/PngCodec.h"

namespace {

// The message in WriteFrameSequence spells this limit out as well, so change the two together.
constexpr int kMostFrames = 64;
// The framework draws textures up to 1024 pixels a side without slowing.
constexpr int kLargestSheetSide = 1024;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The picture with a bright diagonal band centred at x = centre (in
// pixels along the top edge), lighter inside its shape only.
TImage Shine(const TImage& image, double centre, double width, const float (&colour)[3], float strength)
{
    TImage result = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The band leans, its centre moving half a pixel left with each row down. The distance
            // is 0 at the centre and 1 at the band's edges.
            const double distance = std::abs(x + 0.5 * y - centre) / (width / 2);
            if (distance >= 1)
                continue;
            // Fades as a parabola: full strength at the centre, three quarters of it halfway out,
            // none at the edge.
            const float light = float(1 - distance * distance) * strength;
            // The light is multiplied by the pixel's alpha and the alpha itself is unchanged, so
            // transparent pixels stay transparent.
            float* pixel = result.At(x, y);
            for (int c = 0; c < 3; ++c)
                pixel[c] += (colour[c] * pixel[3] - pixel[c]) * light;
        }
    return result;
}

}  // namespace

bool WriteFrameSequence(const TSourceLine& rule, const TImage& image, const std::string& xmlPath)
{
    double count, delay;
    // The operation is words[0], so four arguments make five words and COUNT is words[4].
    if (rule.words.size() != 5 || !rule.WordNumber(4, count))
        return rule.Fail("\"frames\" takes OUTPUT.xml INPUT KIND COUNT");
    // Positions are divided by frames - 1 further down, so one frame would divide by zero.
    if (count < 2 || count > kMostFrames || count != std::floor(count))
        return rule.Fail("a sequence has 2 to 64 frames");
    if (!xmlPath.ends_with(".xml"))
        return rule.Fail("the output of \"frames\" is an \".xml\" description");
    const std::string& kind = rule.words[3];
    const int frames = int(count);
    // An output of out/star.xml gives out/star.png and the sheet name star.png. Without a slash,
    // npos + 1 is 0 and the whole path is the name.
    const std::string sheetPath = xmlPath.substr(0, xmlPath.size() - 4) + ".png";
    const std::string sheetName = sheetPath.substr(sheetPath.find_last_of('/') + 1);
    const std::string w = std::to_string(image.width), h = std::to_string(image.height);
    // Read here for all kinds, so each kind's list of allowed options has to name delay too.
    if (!rule.Number("delay", 0, delay))
        return false;

    TImage sheet = image;
    // Each frame's attributes after x, y, w and h, by its 0..1 position.
    std::function<std::string(int, double)> frameAttributes;
    // The centre of the picture in whole pixels, written on the first frame only.
    std::string sheetRegistration =
        " regx=\"" + std::to_string(image.width / 2) + "\" regy=\"" + std::to_string(image.height / 2) + "\"";
    if (kind == "slide") {
        double dx, dy;
        if (!rule.OnlyOptions({"dx", "dy", "delay"}) || !rule.Number("dx", 0, dx) || !rule.Number("dy", 0, dy))
            return false;
        // The function runs after this block has ended, so it must hold copies of dx and dy, not
        // references. With dx = 30 and 4 frames the offsets are 0, 10, 20 and 30.
        frameAttributes = [=](int, double t) {
            return " xform=\"1 0 0 1 " + Number(dx * t) + " " + Number(dy * t) + "\"";
        };
    } else if (kind == "scale") {
        double from, to;
        if (!rule.OnlyOptions({"from", "to", "delay"}) || !rule.Number("from", 0.5, from) || !rule.Number("to", 1, to))
            return false;
        if (from <= 0 || to <= 0)
            return rule.Fail("scales must be above 0");
        frameAttributes = [=](int, double t) {
            const std::string s = Number(from + (to - from) * t);
            return " xform=\"" + s + " 0 0 " + s + " 0 0\"";
        };
    } else if (kind == "fade") {
        double from, to;
        if (!rule.OnlyOptions({"from", "to", "delay"}) || !rule.Number("from", 0, from) || !rule.Number("to", 1, to))
            return false;
        // Ends outside 0..1 are allowed; the alpha is clamped frame by frame.
        frameAttributes = [=](int, double t) {
            return " alpha=\"" + Number(std::clamp(from + (to - from) * t, 0.0, 1.0)) + "\"";
        };
    } else if (kind == "shine") {
        const float white[3] = {1, 1, 1};
        float colour[3];
        double width, strength;
        if (!rule.OnlyOptions({"width", "colour", "strength", "delay"}) ||
            !rule.Number("width", std::max(4, image.width / 3), width) || !rule.Colour("colour", white, colour) ||
            !rule.Number("strength", 0.6, strength))
            return false;
        // Frames fill rows of a sheet no wider or taller than the framework draws fast.
        const int columns = std::min(frames, kLargestSheetSide / std::max(1, image.width));
        // Rounded up for a part-filled last row: 10 frames of 300 pixels make 3 columns and 4
        // rows. A picture wider than the sheet gives 0 columns, which is refused next.
        const int rows = columns > 0 ? (frames + columns - 1) / columns : 0;
        if (columns == 0 || rows * image.height > kLargestSheetSide)
            return rule.Fail("the frames of a shine do not fit a sheet of 1024 x 1024 pixels");
        sheet = TImage(image.width * columns, image.height * rows);
        // The band enters at the left and leaves at the right edge.
        const double travel = image.width + image.height * 0.5 + width;
        for (int i = 0; i < frames; ++i) {
            // Because the band leans, its travel includes half the height: a 100 x 60 picture with
            // a band of 30 takes the centre from -15 to 145. The first and last frames thus show
            // the picture unlit.
            const double centre = -width / 2 + travel * i / (frames - 1);
            DrawOver(sheet, Shine(image, centre, width, colour, float(strength)), i % columns * image.width,
                     i / columns * image.height, 1);
        }
        // Plain numbers for the function to capture; naming image inside it would copy the whole
        // picture.
        const int frameWidth = image.width, frameHeight = image.height;
        frameAttributes = [=](int i, double) {
            return " x=\"" + std::to_string(i % columns * frameWidth) + "\" y=\"" +
                   std::to_string(i / columns * frameHeight) + "\"";
        };
        sheetRegistration.clear();
    } else {
        return rule.Fail("unknown kind \"" + kind + "\" (slide, scale, fade or shine)");
    }

    const std::string name = sheetName.substr(0, sheetName.size() - 4);
    std::string xml = "<sequence name=\"" + name + "\">\n  <img name=\"" + sheetName + "\" w=\"" +
                      std::to_string(sheet.width) + "\" h=\"" + std::to_string(sheet.height) + "\"/>\n  <framelist>\n";
    for (int i = 0; i < frames; ++i) {
        std::string attributes = frameAttributes(i, double(i) / (frames - 1));
        // Slide, scale and fade give no sheet position, so their frames all start at the top-left
        // corner. The equals sign in the search keeps xform from counting as a position.
        if (attributes.find(" x=") == std::string::npos)
            attributes = " x=\"0\" y=\"0\"" + attributes;
        xml += "    <frame name=\"" + std::to_string(i + 1) + "\"" + attributes + " w=\"" + w + "\" h=\"" + h + "\"" +
               (i == 0 ? sheetRegistration : std::string()) + "/>\n";
    }
    xml += "  </framelist>\n";
    if (delay > 0) {
        // Frame names count from 1, and so does this list: 3 frames give frames{1,2,3}.
        xml += "  <script>function DoAnim()\n    delay(" + Number(delay) + ");\n    frames{1";
        for (int i = 2; i <= frames; ++i)
            xml += "," + std::to_string(i);
        xml += "};\nend\n</script>\n";
    }
    xml += "</sequence>\n";

    std::string error;
    if (!WritePng(sheetPath, sheet, error))
        return rule.Fail(error);
    std::ofstream file(xmlPath, std::ios::binary);
    file << xml;
    // Flushing brings out write errors before success is reported, and a file that did not open
    // fails the same test.
    return file.flush() ? true : rule.Fail("cannot write " + xmlPath);
}
