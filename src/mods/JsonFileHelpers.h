#pragma once
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/JsonNode.h"
#include "src/mods/PackSerializer.h"

namespace Tavo {

// Pack records to files and JSON objects to records, through a pack serializer.
class JsonFileHelpers {
public:
    // Writes the object's JSON text to the file, replacing it (the folder must exist).
    template <class T>
    static void SerializeToFile(const PackSerializer& serializer, const FilePath& path, const T& object) {
        path.WriteText(serializer.Serialize(object));
    }

    // Sets the target's members from the object, with the plain serializer when none is given.
    template <class T>
    static void Populate(const JsonNode& object, T& target, const PackSerializer* serializer = nullptr) {
        (serializer ? *serializer : GetDefaultSerializer()).Populate(object, target);
    }

    // No converters, not indented; made on first use.
    static const PackSerializer& GetDefaultSerializer();
};

}  // namespace Tavo
