#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct z_stream_s;

namespace Tavo {

// Compresses bytes written in pieces into one gzip member (RFC 1952) appended to a byte vector the caller
// owns, so a large export never holds its uncompressed form whole. Until Finish the vector holds an
// unfinished member; dropping the writer before then leaves it so. Failures throw GzipError.
class GzipWriter {
public:
    explicit GzipWriter(std::vector<std::uint8_t>& output);
    ~GzipWriter();
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view bytes);
    // Ends the member with its trailer; nothing may be written after.
    void Finish();

private:
    void Deflate(const std::uint8_t* data, std::size_t size, int flush);

    std::vector<std::uint8_t>& output_;
    std::vector<std::uint8_t> buffer_;  // what one deflate call produces, before it joins the output
    std::unique_ptr<z_stream_s> stream_;
    bool finished_ = false;
};

}  // namespace Tavo
