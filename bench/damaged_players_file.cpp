// A damaged "prefs.dat" made to cost the reader the most, read at two sizes,
// the larger sixteen times the smaller: chunks whose lengths all lead to the
// file's end, and chunks of a tag the writer never writes, each of which
// leads the reader to look for the next chunk. A reader that deciphers or
// searches the rest of the file again at each chunk takes many times longer
// a byte on the larger file; one that reads each byte a few times takes as
// long a byte on either. A plain program: a line a shape with its
// time a byte at each size, and it fails when the larger file's time a byte
// is over three times the smaller's.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/PrefCipher.h"
#include "core/settings/PrefsFile.h"

namespace {

constexpr size_t kSmallSize = 8 * 1024;
constexpr size_t kSizeFactor = 16;
constexpr double kMostGrowth = 3.0;
constexpr int kRuns = 5;

std::string Chunk(const char* tag, uint32_t length, const std::string& payload)
{
    std::string chunk(tag, 4);
    for (int i = 0; i < 4; ++i)
        chunk += char(length >> (8 * i));
    return chunk + payload;
}

std::string Ciphered(TStringCipher& cipher, const std::string& plain)
{
    std::string out(PrefsCipheredSize(plain.size()), '\0');
    EncryptToBase64(cipher, plain.data(), int(plain.size()), out.data(), int(out.size()), false);
    return out;
}

// The key and value of a "KVPR" chunk; the key "a b" is no key of the
// store's, so that a damaged file's reader refuses it.
std::string KeyValue(const char* key)
{
    const std::string text = std::string(key) + '\0';
    return std::string(1, char(text.size())) + '\0' + text + "v" + '\0';
}

// An install key with a length that is not the file's, so that the file is
// read as a damaged one from its start, then chunks up to the size.
std::string CraftedFile(TStringCipher& cipher, size_t size, bool toTheEnd)
{
    const std::string key = Ciphered(cipher, std::string("k\0\0\0\0\0", 6));
    std::string file = Chunk("IKEY", uint32_t(key.size()), key);
    const std::string payload = Ciphered(cipher, KeyValue(toTheEnd ? "name" : "a b"));
    const size_t chunkSize = 8 + payload.size();
    const size_t chunks = (size - file.size()) / chunkSize;
    for (size_t i = 0; i < chunks; ++i) {
        const uint32_t length = toTheEnd ? uint32_t((chunks - i) * chunkSize - 8) : uint32_t(payload.size());
        file += Chunk(toTheEnd ? "KVPR" : "ZZZZ", length, payload);
    }
    return file;
}

// Nanoseconds a byte to read the file, the median of a few runs.
double NanosecondsAByte(TStringCipher& cipher, const std::string& file)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        TPrefsLists lists;
        const auto start = std::chrono::steady_clock::now();
        ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(file.data()), file.size(), lists);
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                        double(file.size()));
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

}  // namespace

int main()
{
    TStringCipher cipher;
    CreateStringCipher(cipher, "Tarnwick");
    int status = 0;
    for (const bool toTheEnd : {true, false}) {
        const char* shape = toTheEnd ? "chunks whose lengths lead to the end" : "chunks of a tag never written";
        const double small = NanosecondsAByte(cipher, CraftedFile(cipher, kSmallSize, toTheEnd));
        const double large = NanosecondsAByte(cipher, CraftedFile(cipher, kSmallSize * kSizeFactor, toTheEnd));
        std::printf("damaged prefs.dat, %s: %.1f ns a byte at %zu KiB, %.1f ns a byte at %zu KiB (%.1fx)\n", shape,
                    small, kSmallSize / 1024, large, kSmallSize * kSizeFactor / 1024, large / small);
        if (large > small * kMostGrowth) {
            std::fprintf(stderr, "damaged_players_file: %s: the time a byte grows with the file\n", shape);
            status = 1;
        }
    }
    DestroyStringCipher(cipher);
    return status;
}
