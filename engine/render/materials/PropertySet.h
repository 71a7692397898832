#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/materials/ShaderPropertyType.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;

// Named shader values by property id (`Shader::PropertyToID`), the storage of materials and property
// blocks. Sets hold a handful of entries, so a flat list beats a map.
class PropertySet {
public:
    struct Entry {
        int id;
        ShaderPropertyType type;
        Vector4 value;                     // Float uses x
        std::shared_ptr<Texture> texture;  // Texture only; may be null (then white is drawn)
    };

    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    const Entry* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    // False when the id is missing or of another kind; a float reads as a vector's x and back.
    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, Vector4& out) const;
    bool TryGetTexture(int id, std::shared_ptr<Texture>& out) const;

    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Entry& Slot(int id, ShaderPropertyType type);

    std::vector<Entry> entries_;
};

}  // namespace engine
