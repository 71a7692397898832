#pragma once
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace Tavo {

// A promise of the code under test that an input broke: report it and stop, so the fuzzer keeps the input.
inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The input as text. The first call also silences the printed log: broken inputs log by the thousand.
inline std::string_view FuzzText(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

// A folder's files packed in one input: each file after a line "=== <path>", up to the next such line.
// Calls `file(path, contents)` for each, in order.
template <class OnFile>
void ForEachPackedFile(std::string_view text, OnFile&& file) {
    constexpr std::string_view kHeader = "=== ";
    std::size_t at = text.starts_with(kHeader) ? 0 : text.find("\n=== ");
    while (at != std::string_view::npos) {
        if (text[at] == '\n') ++at;
        const std::size_t lineEnd = text.find('\n', at);
        const std::string_view path = text.substr(at + kHeader.size(), lineEnd == std::string_view::npos
                                                                           ? std::string_view::npos
                                                                           : lineEnd - at - kHeader.size());
        const std::size_t start = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        at = text.find("\n=== ", start);
        file(path, text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    }
}

}  // namespace Tavo
