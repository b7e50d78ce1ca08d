#pragma once
// A file's bytes read whole, straight from the disk, past whatever the test
// puts between the game and its files; "" when it cannot be read. Written
// in the header, without the test framework, so that the tests of every
// layer read files alike: the host's, which link no helper library, and the
// fuzz harnesses too.

#include <fstream>
#include <iterator>
#include <string>

inline std::string FileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
