/*
 * Runs rsvg-convert as a child process and decodes the PNG it writes to its standard output. Both
 * render functions go through RunRsvg: a file is passed by its path, generated SVG through an
 * in-memory file that becomes the child's standard input. CanDrawNestedDrawings tries out the same
 * route with a tiny sheet built by SvgDataUri.
 */
#include "tools/composer/SvgRenderer.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/Base64.h"
#include "tools/imaging/PngCodec.h"

extern char** environ;

namespace {

// Runs rsvg-convert on the file (or on stdinFd when the path is empty) and
// decodes the PNG it prints.
bool RunRsvg(const std::string& path, int stdinFd, int width, int height, TImage& image, std::string& error)
{
    std::vector<std::string> args = {"rsvg-convert"};
    if (width > 0)
        args.insert(args.end(), {"-w", std::to_string(width)});
    if (height > 0)
        args.insert(args.end(), {"-h", std::to_string(height)});
    if (!path.empty())
        args.push_back(path);
    // These pointers lead into the strings of args, which must stay unchanged until the child is
    // started. No shell comes between, so spaces in a path need no quoting.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        error = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "rsvg-convert", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the writing end has to go before the reading starts, or read would never see the
    // end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = "cannot run rsvg-convert (librsvg2-bin)";
        return false;
    }
    std::vector<uint8_t> png;
    uint8_t buffer[65536];
    ssize_t got;
    // Read to the end before waiting: a child whose output fills the pipe blocks until someone
    // reads, and waitpid would then never return.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        png.insert(png.end(), buffer, buffer + got);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "rsvg-convert failed on " + (path.empty() ? std::string("generated text") : path);
        return false;
    }
    return DecodePng(png, image, error);
}

}  // namespace

bool RenderSvgFile(const std::string& path, int width, int height, TImage& image, std::string& error)
{
    return RunRsvg(path, -1, width, height, image, error);
}

bool RenderSvgText(const std::string& svg, int width, int height, TImage& image, std::string& error)
{
    // A file in memory can be written whole before the child starts, with no need to feed a pipe
    // meanwhile. The child shares its offset, so without the lseek back to 0 it would begin
    // reading at the end.
    const int memory = memfd_create("svg", 0);
    if (memory < 0 || write(memory, svg.data(), svg.size()) != ssize_t(svg.size()) || lseek(memory, 0, SEEK_SET) != 0) {
        if (memory >= 0)
            close(memory);
        error = "cannot hold the generated text";
        return false;
    }
    const bool rendered = RunRsvg("", memory, width, height, image, error);
    close(memory);
    return rendered;
}

std::string SvgDataUri(const uint8_t* svg, size_t size)
{
    const std::string prefix = "data:image/svg+xml;base64,";
    // Sized for prefix and data at once, as Base64Encode writes straight into the string. The size
    // has to fit an int.
    std::string uri(prefix.size() + size_t(Base64EncodedLength(int(size))), '\0');
    std::copy(prefix.begin(), prefix.end(), uri.begin());
    Base64Encode(uri.data() + prefix.size(), svg, int(size));
    return uri;
}

bool CanDrawNestedDrawings(std::string& error)
{
    const std::string square = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4' viewBox='0 0 4 4'>"
                               "<rect width='4' height='4' fill='#ff0000'/></svg>";
    const std::string sheet = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                              "width='4' height='4'><image width='4' height='4' xlink:href='" +
                              SvgDataUri(reinterpret_cast<const uint8_t*>(square.data()), square.size()) + "'/></svg>";
    TImage image;
    if (!RenderSvgText(sheet, 0, 0, image, error))
        return false;
    // The sheet holds nothing but the nested square, so a middle pixel without alpha means the
    // square was not drawn, although rsvg-convert itself reported success.
    if (image.width == 4 && image.height == 4 && image.At(2, 2)[3] > 0.5f)
        return true;
    error = "rsvg-convert draws no drawing nested in another: the SVG image loader of gdk-pixbuf is missing "
            "(install librsvg2-common)";
    return false;
}
