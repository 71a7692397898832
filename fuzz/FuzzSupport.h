#pragma once
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

}  // namespace Tavo
