/*
 * Recognises, unpacks and writes the container around a zlib stream. UnpackZxml checks the mark
 * and both sizes before it allocates or inflates, so a header cannot ask for more memory than the
 * limit. PackZxml must write the same header layout that UnpackZxml reads.
 */
#include "core/settings/XmlContainer.h"

#include "core/base/ByteOrder.h"
#include "core/base/Log.h"

#include <cstring>
#include <zlib.h>

namespace {

// The mark and two 32-bit sizes: 4 + 4 + 4 = 12; the stream starts right behind.
constexpr size_t kHeaderSize = 12;

}  // namespace

bool IsZxmlContainer(const void* data, size_t size) { return size >= 4 && std::memcmp(data, "ZXML", 4) == 0; }

bool UnpackZxml(const void* data, size_t size, std::string& text)
{
    text.clear();
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!IsZxmlContainer(data, size) || size < kHeaderSize) {
        TraceLog("ZXML container too short (%zu bytes)", size);
        return false;
    }
    const uint32_t packed = ReadLittleEndian32(bytes + 4);
    const uint32_t unpacked = ReadLittleEndian32(bytes + 8);
    // The subtraction cannot wrap, since shorter data was turned away above. With 100 bytes,
    // packed may be up to 88; bytes behind the stream are tolerated.
    if (packed > size - kHeaderSize || unpacked > kMaxZxmlUnpackedSize) {
        TraceLog("ZXML container sizes do not fit (packed %u, unpacked %u, %zu bytes)", packed, unpacked, size);
        return false;
    }
    text.resize(unpacked);
    // Goes in as the buffer's capacity and comes back as the bytes written. A stream holding more
    // than the header says fails; one holding less is trimmed below.
    uLongf produced = unpacked;
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &produced, bytes + kHeaderSize, packed);
    if (result != Z_OK) {
        TraceLog("ZXML container does not inflate (zlib %d)", result);
        text.clear();
        return false;
    }
    text.resize(produced);
    return true;
}

std::string PackZxml(const std::string& text)
{
    // The worst case for the buffer; compress then sets it to the real length.
    uLongf packed = compressBound(text.size());
    std::string stream(packed, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &packed, reinterpret_cast<const Bytef*>(text.data()),
             text.size());
    stream.resize(packed);
    std::string out = "ZXML";
    AppendLittleEndian32(out, uint32_t(packed));
    AppendLittleEndian32(out, uint32_t(text.size()));
    return out + stream;
}
