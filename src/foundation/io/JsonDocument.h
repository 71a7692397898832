#pragma once
#include "src/foundation/io/JsonNode.h"

#include <memory>
#include <string_view>

namespace Tavo {

// Parsed JSON text. Member order and repeated names are kept as written.
class JsonDocument {
public:
    // Throws JsonError with the reader's message for malformed text. Empty or blank text gives null.
    static JsonDocument Parse(std::string_view text);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonNode Root() const;

private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Tavo
