/*
 * Turns the stored bytes of a member into its decoded bytes, by plain copy, zlib or LZSS. Each
 * ReadAll first seeks the shared member file back to 0, so it can be called repeatedly but moves
 * that file's position. The destination must have room for decodedSize_ bytes.
 */
#include "archive/decoded_file.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

#include "archive/lzss.h"

CDecodedFile::CDecodedFile(IArchiveFile* inner, uint64_t decodedSize)
    : inner_(ComPtr<IArchiveFile>::Share(inner)), decodedSize_(decodedSize) {}

uint64_t CFlatFile::ReadAll(void* destination) {
  if (inner_->Seek(0, FILE_BEGIN) != 0) return 0;
  return inner_->Read(destination, decodedSize_);
}

uint64_t CZipFile::ReadAll(void* destination) {
  const uint64_t storedSize = inner_->GetSize();
  const auto chunk = static_cast<size_t>(std::min(storedSize, kInputChunk));
  std::unique_ptr<uint8_t[]> input(new (std::nothrow) uint8_t[std::max<size_t>(chunk, 1)]);
  z_stream stream{};
  // inflateInit comes last in the chain, so a failure before it leaves no zlib state that
  // inflateEnd would have to free.
  if (!input || inner_->Seek(0, FILE_BEGIN) != 0 || inflateInit(&stream) != Z_OK) return 0;
  auto* output = static_cast<uint8_t*>(destination);
  uint64_t produced = 0;
  uint64_t result = 0;
  for (;;) {
    if (stream.avail_in == 0) {
      const uint64_t read = inner_->Read(input.get(), chunk);
      if (read == 0) break;  // the member ended before the stream
      stream.next_in = input.get();
      stream.avail_in = static_cast<uInt>(read);
    }
    // avail_out is only a uInt, so a larger output is offered to zlib in pieces of at most
    // UINT_MAX bytes.
    const uint64_t room = std::min<uint64_t>(decodedSize_ - produced, UINT_MAX);
    stream.next_out = output + produced;
    stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream, Z_NO_FLUSH);
    produced += room - stream.avail_out;
    // Z_BUF_ERROR only means that inflate could make no progress with the buffers it had; the next
    // round refills the input or ends the loop.
    if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) break;
    if (status == Z_STREAM_END || produced == decodedSize_) {
      result = produced;
      break;
    }
  }
  inflateEnd(&stream);
  return result;
}

uint64_t CEggFile::ReadAll(void* destination) {
  const uint64_t storedSize = inner_->GetSize();
  std::unique_ptr<uint8_t[]> input(new (std::nothrow) uint8_t[std::max<uint64_t>(storedSize, 1)]);
  if (!input || inner_->Seek(0, FILE_BEGIN) != 0 || inner_->Read(input.get(), storedSize) != storedSize) return 0;
  return LzssDecode(static_cast<uint8_t*>(destination), decodedSize_, input.get(), storedSize);
}
