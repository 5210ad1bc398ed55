/*
 * Turns interleaved PCM into a complete Ogg Vorbis stream in memory. Samples go to the analyser in
 * chunks, come out as blocks, become packets through the bitrate manager, and are gathered into
 * pages whose bytes are appended to the result. The three header packets must go in before the
 * audio, and the end must be signalled before the last flush.
 */
#include "tools/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace ogg_encoder {
namespace {

void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeVorbis(const Pcm& pcm, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // The channel check also guards the division by channels further down.
  if (pcm.channels < 1 || vorbis_encode_init_vbr(&info, pcm.channels, static_cast<long>(pcm.rate), quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<uint8_t> out;
  ogg_packet header, headerComment, headerCode;
  // Flushing after the headers closes their last page, so the audio begins on a fresh one, as
  // Vorbis in Ogg requires.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      // Pages are taken here only once libogg considers them full; the rest waits in the stream
      // for a later packet or the final flush.
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(page, &out);
      }
    }
  };
  constexpr size_t kChunk = 1024;
  const size_t channels = static_cast<size_t>(pcm.channels);
  // Samples that do not fill a whole frame are dropped: 5 samples in 2 channels make 2 frames.
  const size_t frames = pcm.samples.size() / channels;
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(kChunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
      for (size_t c = 0; c < channels; ++c) buffer[c][i] = pcm.samples[(done + i) * channels + c];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
    done += n;
  }
  // Zero samples mark the end of the stream, which lets the analyser release the blocks it still
  // holds back.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace ogg_encoder
