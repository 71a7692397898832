/*
 * Parses text into a JSON document held behind a pointer, which keeps the JSON library out of the
 * header.
 */
#include "engine/core/assets/JsonFile.h"

#include "engine/core/assets/AssetError.h"

#include <nlohmann/json.hpp>

namespace engine {

struct JsonFile::Document {
    nlohmann::ordered_json json;  // ordered: members are visited in the file's order
};

JsonFile::JsonFile(std::string_view text, const std::string& displayName)
    : document_(std::make_unique<Document>()) {
    try {
        document_->json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        // LoadRecord in Resources.cpp catches only AssetError, so the library's own exception must
        // not get out.
        throw AssetError(displayName + ": " + e.what());
    }
}

JsonFile::~JsonFile() = default;

JsonValue JsonFile::root() const {
    return JsonValue::Wrap(&document_->json);
}

}  // namespace engine
