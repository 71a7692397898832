/*
 * Feeds pieces of data through one zlib stream and appends what comes out to the caller's vector,
 * which must outlive the writing. Both Write forms and Finish go through Deflate and differ only
 * in the flush mode. Call Write as often as needed, then Finish once; the destructor frees the
 * stream but doesn't finish the member.
 */
#include "src/foundation/io/GzipWriter.h"

#include "src/foundation/io/GzipError.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

namespace Tavo {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip header and trailer
constexpr int kMemoryLevel = 8;           // zlib's default
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

GzipWriter::GzipWriter(std::vector<std::uint8_t>& output)
    : output_(output), buffer_(kBufferSize), stream_(new z_stream_s{}) {
    if (deflateInit2(stream_.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        stream_.reset();
        throw GzipError("The gzip compressor did not start");
    }
}

GzipWriter::~GzipWriter() {
    // Frees zlib's own state first; the member pointer then deletes the struct that refers to it.
    if (stream_) deflateEnd(stream_.get());
}

void GzipWriter::Write(std::span<const std::uint8_t> bytes) {
    assert(!finished_ && "GzipWriter: written after Finish");
    // zlib may hold small pieces back, so the vector need not grow after a write.
    Deflate(bytes.data(), bytes.size(), Z_NO_FLUSH);
}

void GzipWriter::Write(std::string_view bytes) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void GzipWriter::Finish() {
    assert(!finished_ && "GzipWriter: finished twice");
    Deflate(nullptr, 0, Z_FINISH);
    // Set last, so a Finish that throws doesn't count as done.
    finished_ = true;
}

void GzipWriter::Deflate(const std::uint8_t* data, std::size_t size, int flush) {
    z_stream_s& stream = *stream_;
    // zlib counts input in 32-bit units, so very large pieces go in slices.
    constexpr std::size_t kMaxSlice = std::numeric_limits<uInt>::max();
    // Runs at least once, because Finish passes no data but still needs its flush. A 5 GiB piece
    // goes as 4294967295 bytes without a flush, then 1073741825 with the requested one.
    do {
        const std::size_t slice = std::min(size, kMaxSlice);
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(slice);
        data += slice;
        size -= slice;
        const int sliceFlush = size > 0 ? Z_NO_FLUSH : flush;
        int result = Z_OK;
        // A full buffer means more output may be waiting, so deflate is called again; when
        // finishing, it goes on until the end of the stream is reported. Z_BUF_ERROR only says
        // there was nothing to do, as after an empty write, so it isn't treated as a failure.
        do {
            stream.next_out = buffer_.data();
            stream.avail_out = static_cast<uInt>(buffer_.size());
            result = deflate(&stream, sliceFlush);
            output_.insert(output_.end(), buffer_.data(), stream.next_out);
            if (result == Z_STREAM_ERROR)
                throw GzipError(std::string("The gzip compressor failed: ") +
                                (stream.msg ? stream.msg : "?"));
        } while (stream.avail_out == 0 || (sliceFlush == Z_FINISH && result != Z_STREAM_END));
    } while (size > 0);
}

}  // namespace Tavo
