/*
 * Turns whole buffers into gzip data and back. Compress hands the work to GzipWriter, while
 * Decompress runs zlib's inflate in a loop, passing the output through a fixed buffer and checking
 * the size limit before each piece joins the result.
 */
#include "src/foundation/io/GzipBytes.h"

#include "src/foundation/io/GzipError.h"
#include "src/foundation/io/GzipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace Tavo {
namespace {

constexpr int kGzipOnly = 15 + 16;  // the largest window; a zlib or raw stream is refused
constexpr std::size_t kStep = 64 * 1024;

// Ends the inflater however the decompression leaves.
struct Inflater {
    // Zeroed because zlib reads the allocator fields at start-up. When the constructor throws, the
    // destructor doesn't run, so inflateEnd only sees a stream that started.
    z_stream stream{};
    Inflater() {
        if (inflateInit2(&stream, kGzipOnly) != Z_OK) throw GzipError("The gzip reader did not start");
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

std::string Damaged(const z_stream& stream) {
    return std::string("The gzip data is damaged: ") + (stream.msg ? stream.msg : "unknown error");
}

}  // namespace

std::vector<std::uint8_t> GzipBytes::Compress(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> output;
    GzipWriter writer(output);
    writer.Write(bytes);
    // Without this the output would lack its last compressed bytes and the trailer.
    writer.Finish();
    return output;
}

std::vector<std::uint8_t> GzipBytes::Decompress(std::span<const std::uint8_t> bytes, std::size_t maxOutput) {
    if (bytes.empty()) throw GzipError("The gzip data is empty");
    Inflater inflater;
    z_stream& stream = inflater.stream;
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, kStep> buffer;
    constexpr std::size_t kMaxSlice = std::numeric_limits<uInt>::max();
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    for (;;) {
        // Refilled only once the previous slice is used up, so no unread input is skipped. Slices
        // are needed because avail_in is narrower than size_t on 64-bit platforms.
        if (stream.avail_in == 0 && left > 0) {
            const std::size_t slice = std::min(left, kMaxSlice);
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = static_cast<uInt>(slice);
            next += slice;
            left -= slice;
        }
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        // Z_OK may mean a full buffer or used-up input; both simply go round again.
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - stream.avail_out;
        // The output never exceeds the limit, so this subtraction can't wrap, whereas a sum could.
        // With a limit of 100000 and 65536 bytes held, up to 34464 more are accepted.
        if (produced > maxOutput - output.size())
            throw GzipError("The gzip data holds more than " + std::to_string(maxOutput) + " bytes");
        output.insert(output.end(), buffer.data(), buffer.data() + produced);
        if (result == Z_STREAM_END) {
            // Inflate stops right at the end of a member, so input left over here belongs to
            // whatever follows it.
            if (stream.avail_in == 0 && left == 0) return output;
            // Another member follows; it must be gzip too.
            if (inflateReset(&stream) != Z_OK) throw GzipError(Damaged(stream));
            continue;
        }
        // No progress with room to write: the input ran out inside a member.
        if (result == Z_BUF_ERROR && stream.avail_in == 0 && left == 0)
            throw GzipError("The gzip data is cut short");
        if (result != Z_OK) throw GzipError(Damaged(stream));
    }
}

}  // namespace Tavo
