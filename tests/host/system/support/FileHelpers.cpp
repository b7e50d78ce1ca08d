/*
 * Writes bytes unchanged, replacing old contents; the stream closes on return.
 */
#include "tests/host/system/support/FileHelpers.h"

#include <fstream>

void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
