#pragma once
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonWriter.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tavo {

// The one place where saved records become JSON text files and back, with the same rules for every file
// of the game (JsonCodec.h). Safe to use from the main thread and saving workers at once.
class JsonFiles {
public:
    // The member of the older single-value layout: {"value": ...}.
    static constexpr std::string_view kWrapperMember = "value";

    template <class T>
    static std::string ToJson(const T& value, bool indented = false) {
        JsonWriter out;
        JsonCodec<T>::Write(out, value);
        return out.Text(indented);
    }

    // Creates the file's folder when missing, then replaces the file in one step. File-system failures
    // reach the caller.
    template <class T>
    static void SaveJson(const FilePath& file, const T& value, bool indented = false) {
        WriteFile(file, ToJson(value, indented));
    }

    // The value of the text, or none for empty text and "null". Text in the older wrapper layout (an object
    // whose one member is "value") gives the wrapped value when that reads as T. Malformed text or a value
    // that doesn't fit T throws JsonError.
    template <class T>
    static std::optional<T> FromJson(std::string_view text) {
        const JsonDocument document = JsonDocument::Parse(text);
        const JsonNode root = document.Root();
        if (root.IsNull()) return std::nullopt;
        if (root.IsObject() && root.Size() == 1 && root.KeyAt(0) == kWrapperMember &&
            !root.ValueAt(0).IsNull()) {
            try {
                T value{};
                JsonCodec<T>::Read(root.ValueAt(0), value);
                return value;
            } catch (const JsonError&) {
                // Not the wrapper after all: a record of its own with one member of that name.
            }
        }
        T value{};
        JsonCodec<T>::Read(root, value);
        return value;
    }

    // True with the file's value. False with a default T when the file is missing (quietly) or can't be
    // read, is empty or doesn't fit T (with one log line naming the file). Never throws.
    template <class T>
    static bool TryLoad(const FilePath& file, T& out) {
        if (!file.FileExists()) {
            // Missing is quiet; a folder or other entry in the file's place is as broken as a bad file.
            LogIfNotAFile(file);
            out = T{};
            return false;
        }
        try {
            std::optional<T> value = FromJson<T>(file.ReadText());
            if (!value) throw JsonError("the file holds no value");
            out = std::move(*value);
            return true;
        } catch (const std::exception& e) {
            LogLoadFailure(file, e);
        }
        out = T{};
        return false;
    }

private:
    static void WriteFile(const FilePath& file, const std::string& text);
    static void LogLoadFailure(const FilePath& file, const std::exception& error) noexcept;
    static void LogIfNotAFile(const FilePath& file) noexcept;
};

}  // namespace Tavo
