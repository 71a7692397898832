/*
 * Stores shader values as a flat list of entries keyed by id, searched from the front. Setters go
 * through Slot, which reuses an existing entry, so each id appears once and its latest type wins.
 */
#include "engine/render/materials/PropertySet.h"

#include "engine/render/Texture.h"

namespace engine {

PropertySet::Entry& PropertySet::Slot(int id, ShaderPropertyType type) {
    for (Entry& e : entries_)
        if (e.id == id) {
            // Retagging in place lets an id change kind, so callers must then overwrite both value
            // and texture.
            e.type = type;
            return e;
        }
    entries_.push_back(Entry{id, type, {}, nullptr});
    return entries_.back();
}

void PropertySet::SetFloat(int id, float value) {
    Entry& e = Slot(id, ShaderPropertyType::Float);
    e.value = {value, 0, 0, 0};
    // Drops the reference to a texture held here before, which would otherwise be kept alive
    // unseen.
    e.texture.reset();
}

void PropertySet::SetVector(int id, Vector4 value) {
    Entry& e = Slot(id, ShaderPropertyType::Vector);
    e.value = value;
    e.texture.reset();
}

void PropertySet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Entry& e = Slot(id, ShaderPropertyType::Texture);
    e.value = {};
    // A null texture still leaves an entry, and TryGetTexture then succeeds with null.
    e.texture = std::move(texture);
}

const PropertySet::Entry* PropertySet::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

bool PropertySet::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id);
    // Floats and vectors are interchangeable on reading: a float 0.5 reads as the vector {0.5, 0,
    // 0, 0}. On failure out is left alone, which callers use to supply defaults.
    if (!e || e->type == ShaderPropertyType::Texture) return false;
    out = e->value.x;
    return true;
}

bool PropertySet::TryGetVector(int id, Vector4& out) const {
    const Entry* e = Find(id);
    if (!e || e->type == ShaderPropertyType::Texture) return false;
    out = e->value;
    return true;
}

bool PropertySet::TryGetTexture(int id, std::shared_ptr<Texture>& out) const {
    const Entry* e = Find(id);
    if (!e || e->type != ShaderPropertyType::Texture) return false;
    out = e->texture;
    return true;
}

}  // namespace engine
