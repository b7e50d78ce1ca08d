/*
 * Feeds interleaved float samples to libvorbis in blocks and gathers the Ogg pages in memory.
 * DrainBlocks turns finished blocks into packets and AppendPages copies the stream's pages out.
 * The header packets go first, and an empty write ends the sound before the last flush.
 * WriteOggVorbis opens its file only once the whole encoding has succeeded, so a refused setting
 * leaves an existing file as it was.
 */
#include "tools/soundmaker/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kBlockFrames = 4096;

void AppendPages(std::string& bytes, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // The page's pointers lead into the stream's own buffers, so both parts are copied before the
    // next call. Without flush, packets may stay behind until a page is full enough.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        bytes.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

// Hands analysed blocks to the stream and keeps the pages they fill.
void DrainBlocks(std::string& bytes, vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream)
{
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            AppendPages(bytes, stream, false);
        }
    }
}

}  // namespace

bool EncodeOggVorbis(const TPcmSound& sound, float quality, int serial, std::string& bytes, std::string& error)
{
    bytes.clear();
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refuses this rate, channel count or quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed because Vorbis wants the audio to begin on a fresh page.
    AppendPages(bytes, stream, true);

    const size_t frames = sound.Frames();
    for (size_t start = 0; start < frames; start += kBlockFrames) {
        const size_t count = std::min(kBlockFrames, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        // The encoder takes one array per channel: in stereo, start 4096 with f = 1 and c = 0
        // reads samples[8194].
        for (size_t f = 0; f < count; ++f)
            for (int c = 0; c < sound.channels; ++c)
                buffer[c][f] = sound.samples[(start + f) * size_t(sound.channels) + size_t(c)];
        vorbis_analysis_wrote(&dsp, int(count));
        DrainBlocks(bytes, dsp, block, stream);
    }
    // Zero frames tells the encoder the sound has ended, so it gives out the tail it holds back
    // and marks the last packet.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(bytes, dsp, block, stream);
    AppendPages(bytes, stream, true);

    // The coder state refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool WriteOggVorbis(const std::string& path, const TPcmSound& sound, float quality, std::string& error)
{
    std::string bytes;
    if (!EncodeOggVorbis(sound, quality, kOggStreamSerial, bytes, error))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a short write; buffered bytes may fail only here. The partial file is
    // removed so that it isn't taken for a finished one.
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}
