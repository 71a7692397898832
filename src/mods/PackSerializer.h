#pragma once
#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonWriter.h"

#include <cstddef>
#include <string>

namespace Tavo {

// How the records of texture packs become JSON text and back: which of the pack converters (image files,
// shadow names) take part (icons are always skipped), whether text is indented, and how deep a record may
// nest. The converters ask `Active` while one of these runs; a member whose converter is not taking part is
// written as null and ignored on reading. Reading keeps the members a record has no key for and ignores keys
// it doesn't know.
class PackSerializer {
public:
    struct Converters {
        bool images = false;
        bool shadowNames = false;
    };

    PackSerializer() = default;
    PackSerializer(Converters converters, bool indented, int maxDepth)
        : converters(converters), indented(indented), maxDepth(maxDepth) {}

    Converters converters;
    bool indented = false;
    int maxDepth = 64;  // containers inside one another, the record's own object counting as the first

    // Sets the target's members from the object. Throws JsonError for anything but an object, for
    // nesting past maxDepth and for values that don't fit.
    template <class T>
    void Populate(const JsonNode& object, T& target) const {
        if (!object.IsObject()) throw JsonError("expected an object, found " + object.KindName());
        CheckDepth(object);
        const Scope scope(*this);
        JsonCodec<T>::Read(object, target);
    }

    template <class T>
    std::string Serialize(const T& value) const {
        const Scope scope(*this);
        JsonWriter out;
        JsonCodec<T>::Write(out, value);
        return out.Text(indented);
    }

    // The serializer running on this thread; none outside Populate and Serialize.
    static const PackSerializer* Active();

private:
    // Makes a serializer the active one while it lives, restoring the one before.
    class Scope {
    public:
        explicit Scope(const PackSerializer& serializer);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const PackSerializer* previous_;
    };

    void CheckDepth(const JsonNode& object) const;
};

}  // namespace Tavo
