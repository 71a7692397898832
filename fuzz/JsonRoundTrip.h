#pragma once
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/JsonFiles.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// A record read from the text and written again must read back to the same text; a text that doesn't
// read is a broken file, which the game's loaders answer with their defaults.
template <class T>
inline void RoundTrip(std::string_view text) {
    std::optional<T> read;
    try {
        read = JsonFiles::FromJson<T>(text);
    } catch (const std::exception&) {
        return;  // a broken file: the load falls back to the default
    }
    if (!read) return;
    const std::string written = JsonFiles::ToJson(*read);
    std::optional<T> again;
    try {
        again = JsonFiles::FromJson<T>(written);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), e.what());
        FuzzCheck(false, "a written record reads back");
    }
    FuzzCheck(again.has_value(), "a written record reads back");
    FuzzCheck(JsonFiles::ToJson(*again) == written, "a written record reads back the same");
}

}  // namespace Tavo
