/*
 * Writes one Make rule without a recipe: the output, a colon, then the inputs joined over
 * continued lines.
 */
#include "tools/common/DependencyFile.h"

#include <fstream>

namespace {

std::string EscapeForMake(const std::string& path)
{
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            escaped += '\\';
        if (c == '$')
            escaped += '$';
        escaped += c;
    }
    return escaped;
}

}  // namespace

bool WriteDependencyFile(const std::string& path, const std::string& output, const std::vector<std::string>& inputs,
                         std::string& error)
{
    std::ofstream file(path, std::ios::binary);
    file << EscapeForMake(output) << ":";
    for (size_t i = 0; i < inputs.size(); ++i)
        file << (i == 0 ? " " : " \\\n  ") << EscapeForMake(inputs[i]);
    file << "\n";
    // Streams fail silently, so this one test catches a file that did not open as well as a failed
    // write.
    if (!file.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
