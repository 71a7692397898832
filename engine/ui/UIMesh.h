#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture;

// The triangles a graphic draws, in its own local space, grouped by the texture they sample (a text can
// use several font pages). Graphics fill it when their look changes; the canvas clips, tints and uploads
// it. Clearing keeps the capacity for the next fill.
class UIMesh {
public:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
    };
    struct Batch {
        std::shared_ptr<Texture> texture;  // null: the white texture
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;  // triangles
    };

    void Clear();
    bool empty() const;
    // The batch for `texture`: the last one when it uses the same texture, else a new one.
    Batch& Use(const std::shared_ptr<Texture>& texture);
    // Corners lower-left, upper-left, upper-right, lower-right.
    static void AddQuad(Batch& batch, const Vertex& lowerLeft, const Vertex& upperLeft,
                        const Vertex& upperRight, const Vertex& lowerRight);
    static void AddTriangle(Batch& batch, const Vertex& a, const Vertex& b, const Vertex& c);
    // An axis-aligned rectangle showing the texture area `uv`, in one colour.
    static void AddRect(Batch& batch, const Rect& rect, const Rect& uv, Color color);

    std::span<const Batch> batches() const { return {batches_.data(), used_}; }

private:
    std::vector<Batch> batches_;
    size_t used_ = 0;  // batches in use; the rest keep their capacity
};

}  // namespace engine
