// composer SOURCE OUT.png [DEPFILE]
// composer DRAWING.svg OUT.png [WIDTH HEIGHT]
// Builds a picture (a scene, an item, a sheet) from its text source and
// writes it, and, when asked, the list of files it was made from as a
// Make-style dependency file for the build. A drawing is rendered alone, at
// its own size or the one given, and written as every built picture is.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/DependencyFile.h"
#include "tools/common/SourceLine.h"
#include "tools/composer/SceneComposer.h"
#include "tools/composer/SvgRenderer.h"
#include "tools/imaging/PngCodec.h"

namespace {

const char* kClipArtRoot = "/usr/share/openclipart/svg";

constexpr char kUsage[] = "usage: composer SOURCE OUT.png [DEPFILE]\n       composer DRAWING.svg OUT.png [WIDTH HEIGHT]\n";

bool Size(const char* text, int& size)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    size = int(value);
    return end != text && *end == '\0' && value > 0 && value <= 4096;
}

int RenderDrawing(int argc, char** argv)
{
    int width = 0, height = 0;
    if (argc == 4 || (argc == 5 && (!Size(argv[3], width) || !Size(argv[4], height)))) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    TImage picture;
    std::string error;
    if (!RenderSvgFile(argv[1], width, height, picture, error) || !WritePng(argv[2], picture, error)) {
        std::fprintf(stderr, "composer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool drawing = argc > 1 && std::string_view(argv[1]).ends_with(".svg");
    if (argc < 3 || argc > 5 || (argc == 5 && !drawing)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (drawing)
        return RenderDrawing(argc, argv);
    const std::string source = argv[1], output = argv[2];
    std::vector<TSourceLine> lines;
    if (!ReadSourceFile(source, lines))
        return 1;
    const size_t slash = source.find_last_of('/');
    SceneComposer composer(kClipArtRoot, slash == std::string::npos ? "." : source.substr(0, slash));
    if (!composer.Prepare(lines))
        return 1;
    for (const TSourceLine& line : lines)
        if (!composer.Apply(line))
            return 1;
    TImage picture;
    std::string error;
    if (!composer.Finish(picture))
        return 1;
    if (!WritePng(output, picture, error)) {
        std::fprintf(stderr, "composer: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> inputs = {source};
    inputs.insert(inputs.end(), composer.Inputs().begin(), composer.Inputs().end());
    if (argc == 4 && !WriteDependencyFile(argv[3], output, inputs, error)) {
        std::fprintf(stderr, "composer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
