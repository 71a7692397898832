#pragma once
#include "engine/core/templates/JsonValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A parsed JSON document that asset loaders read through JsonValue views. Parse and read failures are
// AssetErrors that name the file.
class JsonFile {
public:
    JsonFile(std::string_view text, const std::string& displayName);
    ~JsonFile();
    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    JsonValue root() const;

private:
    struct Document;
    std::unique_ptr<Document> document_;
};

}  // namespace engine
