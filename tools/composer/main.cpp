// composer SOURCE OUT.png [DEPFILE]
// Builds a picture (a scene, an item, a sheet) from its text source and
// writes it, and, when asked, the list of files it was made from as a
// Make-style dependency file for the build.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/DependencyFile.h"
#include "tools/common/SourceLine.h"
#include "tools/composer/SceneComposer.h"
#include "tools/imaging/PngCodec.h"

namespace {

const char* kClipArtRoot = "/usr/share/openclipart/svg";

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: composer SOURCE OUT.png [DEPFILE]\n");
        return 2;
    }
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
