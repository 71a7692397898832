/*
 * Turns what a graphic's subclass draws into a mesh that is tinted and clipped for the canvas. The
 * work has two cached stages: PopulateMesh fills geometry_ when the look or rectangle changed, and
 * BuildMesh turns that into mesh_ when the geometry, the group alpha or a mask's relative
 * placement changed. PrepareForDraw runs both in that order, so it has to come before mesh() and
 * textures() are read for a draw. Setters and callbacks merely mark things dirty. Place lookups
 * (rectangle and nearest canvas) are cached separately, keyed on the structure version.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/core/StructureVersion.h"

#include <array>
#include <bit>

namespace engine {
namespace {

// A vertex while it is cut by masks: `local` stays in the graphic's space, `at` is in the current mask's.
struct CutVertex {
    Vector3 local;
    Vector3 at;
    Color color;
    Vector2 uv;
};

// The mask transform is affine, so one t is right in both spaces: the new point's `at` still
// matches its `local`. Colour and uv follow the same t, which keeps the picture in place along a
// cut edge.
CutVertex Between(const CutVertex& a, const CutVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.local, b.local, t), Vector3::LerpUnclamped(a.at, b.at, t),
            Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t),
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Keeps the part of a convex polygon on the inner side of one rectangle edge (Sutherland-Hodgman).
// `axis` 0 tests x, 1 tests y; `keepAbove` keeps values >= limit, else values <= limit.
void CutByEdge(const std::vector<CutVertex>& in, std::vector<CutVertex>& out, int axis, float limit,
               bool keepAbove) {
    // `in` and `out` must be different lists, because the output is emptied before the input is
    // read.
    out.clear();
    const auto inside = [&](const CutVertex& v) {
        const float value = axis == 0 ? v.at.x : v.at.y;
        return keepAbove ? value >= limit : value <= limit;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const CutVertex& a = in[i];
        // The wrap closes the polygon from its last point to its first. An empty input never gets
        // here, so the modulo is not by zero.
        const CutVertex& b = in[(i + 1) % in.size()];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const float va = axis == 0 ? a.at.x : a.at.y;
            const float vb = axis == 0 ? b.at.x : b.at.y;
            // One end is inside and the other is not, so va and vb differ and the division is
            // defined. With va = -2, vb = 6 and limit 0, t is 0.25.
            out.push_back(Between(a, b, (limit - va) / (vb - va)));
        }
    }
}

bool Inside(const Vector3& p, const Rect& r) {
    // Edges count as inside, as they do in CutByEdge, so a triangle that exactly fills a mask is
    // kept whole.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// The lists trade storage with the mesh on every build. Growing them well past what this build needs lets
// a text that gains a few glyphs (a readout counting up) go on in the storage it has.
constexpr size_t kSpareRoom = 64;     // 16 glyphs' vertices
constexpr size_t kSpareIndices = 96;  // and their triangles

template <class T>
void ReserveAhead(std::vector<T>& list, size_t needed) {
    // Does nothing while the capacity suffices. Otherwise it leaves slack and rounds up to a power
    // of two: 100 needed becomes 164, then 256.
    if (list.capacity() < needed) list.reserve(std::bit_ceil(needed + kSpareRoom));
}

}  // namespace

Graphic::Graphic() : mesh_(Mesh::Create("UI")) {
    // Both sides of the trade start with room for a small mesh, so that a graphic first shown in flight
    // (a readout row that appears) builds without allocating in that frame.
    lists_.resize(1);
    for (int side = 0; side < 2; ++side) {
        positions_.reserve(kSpareRoom);
        colors_.reserve(kSpareRoom);
        uvs_.reserve(kSpareRoom);
        lists_[0].reserve(kSpareIndices);
        // The swap hands back the mesh's own storage, which the second pass then reserves; a
        // single pass would leave one side without room.
        mesh_->SwapVertices(positions_);
        mesh_->SwapColors(colors_);
        mesh_->SwapUVs(0, uvs_);
        mesh_->SwapIndices(lists_[0], MeshTopology::Triangles, 0);
    }
    textures_.reserve(1);
}
Graphic::~Graphic() = default;

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    // Built once, on the first call, and shared by the graphics that have no material of their
    // own. A shader already known as "UI/Default" takes precedence over the one assembled here.
    static const std::shared_ptr<Material> material = [] {
        std::shared_ptr<Shader> shader = Shader::Find("UI/Default");
        if (!shader) {
            // The unlit program, drawn in hierarchy order whatever lies at which depth.
            const std::shared_ptr<Shader> unlit = Shader::Find("Engine/Unlit");
            Shader::Definition d;
            d.name = "UI/Default";
            d.vertexSource = unlit->vertexSource();
            d.fragmentSource = unlit->fragmentSource();
            d.properties = unlit->properties();
            d.renderQueue = unlit->renderQueue();
            d.blend = unlit->blend();
            d.depthTest = false;
            d.depthWrite = false;
            shader = Shader::Create(std::move(d));
        }
        auto m = Material::Create(shader);
        m->SetName("UI Default");
        return m;
    }();
    return material;
}

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

const std::shared_ptr<Material>& Graphic::material() const {
    return material_ ? material_ : defaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // Nothing is marked dirty: the material is not baked into the vertices, so the mesh stays
    // valid.
    material_ = std::move(material);
}

// Refreshes both cached pointers together when the structure version has moved on. They are plain
// non-owning pointers, so read them through rectTransform() and canvas(), which call this first.
void Graphic::FindPlace() const {
    const unsigned version = StructureVersion::current();
    if (placed_ && placedVersion_ == version) return;
    placed_ = true;
    placedVersion_ = version;
    rect_ = RectTransform::Of(*sceneObject());
    // The reset is needed for the search itself: the loop stops as soon as the pointer is set, so
    // an old value would end it before it began.
    nearestCanvas_ = nullptr;
    for (const SceneObject* o = sceneObject(); o && !nearestCanvas_; o = o->parent())
        nearestCanvas_ = o->GetComponent<Canvas>();
}

RectTransform* Graphic::rectTransform() const {
    FindPlace();
    return rect_;
}

Canvas* Graphic::canvas() const {
    FindPlace();
    // The nearest canvas may be disabled while one above it runs, so the nearest is just the
    // starting point. Later running canvases in the list replace earlier ones; if none runs, the
    // result is null.
    Canvas* nearest = nearestCanvas_;
    if (!nearest) return nullptr;
    // The topmost running canvas, from the nearest one up.
    Canvas* root = nearest->isActiveAndEnabled() ? nearest : nullptr;
    for (Canvas* c : nearest->canvasesAbove())
        if (c->isActiveAndEnabled()) root = c;
    return root;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = rectTransform()) UI::MarkLayoutForRebuild(rect);
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    // Only the layout is told, since the space this graphic took may now be free. The triangles
    // are marked when it is enabled again.
    SetLayoutDirty();
}

void Graphic::OnRectTransformChanged() {
    SetVerticesDirty();
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = rectTransform();
    Vector2 local;
    // The order matters: `local` is filled by the conversion before Contains reads it. Without a
    // rectangle, or when the conversion fails, the answer is false.
    return rect && rect->ScreenPointToLocal(screenPoint, camera, local) && rect->rect().Contains(local);
}

bool Graphic::PrepareForDraw(float alpha, std::span<const RectMask* const> masks) {
    // Runs before the dirty test so that a change it notices is built in this same call, not a
    // draw later.
    BeforeDraw();
    if (geometryDirty_) {
        // Cleared even when there is no rectangle to fill, so old triangles cannot stay on screen.
        geometry_.Clear();
        if (rectTransform()) PopulateMesh(geometry_);
        geometryDirty_ = false;
        meshDirty_ = true;
    }
    clips_.clear();
    // The clips are worked out on each call, because a mask or this graphic can move without
    // marking anything dirty. The matrix is relative, so scrolling content under a mask changes it
    // and forces a rebuild, while moving both together leaves it equal, apart from rounding.
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    for (const RectMask* mask : masks)
        clips_.push_back({mask->transform()->worldToLocalMatrix() * toWorld, mask->rectTransform()->rect()});
    if (meshDirty_ || alpha != builtAlpha_ || clips_ != builtClips_) {
        BuildMesh(alpha);
        builtAlpha_ = alpha;
        builtClips_ = clips_;
        meshDirty_ = false;
    }
    // textures_ has one entry per sub-mesh with triangles, so it is empty when nothing was filled
    // or the masks cut everything away.
    return alpha > 0 && !textures_.empty();
}

void Graphic::BuildMesh(float alpha) {
    // After the last swap these lists hold older mesh data. Clearing drops that but keeps the
    // storage.
    positions_.clear();
    colors_.clear();
    uvs_.clear();
    size_t lists = 0;
    textures_.clear();

    const auto emit = [&](const Vector3& p, Color c, Vector2 uv) {
        positions_.push_back(p);
        // `c` is a copy, so the group alpha goes into the mesh alone. geometry_ keeps the untinted
        // colour and can be reused when only the alpha changes.
        c.a *= alpha;
        colors_.push_back(c);
        uvs_.emplace_back(uv.x, uv.y, 1.0f);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    };

    // Unclipped, the mesh holds exactly the batches' vertices; clipping may cut more.
    size_t vertices = 0;
    for (const UIMesh::Batch& batch : geometry_.batches()) vertices += batch.vertices.size();
    ReserveAhead(positions_, vertices);
    ReserveAhead(colors_, vertices);
    ReserveAhead(uvs_, vertices);

    std::vector<CutVertex> polygon, cut;
    for (const UIMesh::Batch& batch : geometry_.batches()) {
        // `lists` counts the index lists used in this build, while lists_ may hold more from
        // earlier ones. It grows before the reference below is taken, since growing could move its
        // elements.
        if (lists == lists_.size()) lists_.emplace_back();
        std::vector<std::uint32_t>& indices = lists_[lists];
        indices.clear();
        ReserveAhead(indices, batch.indices.size());
        if (clips_.empty()) {
            // Batch indices count from the batch's own first vertex, but the mesh shares one
            // vertex list. After a batch of 40 vertices, index 2 of the next becomes 42.
            const auto base = static_cast<std::uint32_t>(positions_.size());
            for (const UIMesh::Vertex& v : batch.vertices) emit(v.position, v.color, v.uv);
            for (std::uint32_t i : batch.indices) indices.push_back(base + i);
        } else {
            // Indices left over after the last full triple are ignored.
            for (size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
                const std::array<const UIMesh::Vertex*, 3> corners = {&batch.vertices[batch.indices[t]],
                                                                      &batch.vertices[batch.indices[t + 1]],
                                                                      &batch.vertices[batch.indices[t + 2]]};
                // A rectangle is convex, so a triangle with its three corners inside a mask lies
                // inside it entirely. One that passes this for all masks skips the cutting.
                // Vertices are not shared in this branch: a quad of 4 vertices and 2 triangles
                // emits 6.
                bool whole = true;
                for (const Clip& clip : clips_)
                    for (const UIMesh::Vertex* v : corners)
                        whole = whole && Inside(clip.toMask.MultiplyPoint3x4(v->position), clip.rect);
                if (whole) {
                    for (const UIMesh::Vertex* v : corners)
                        indices.push_back(emit(v->position, v->color, v->uv));
                    continue;
                }
                polygon.clear();
                for (const UIMesh::Vertex* v : corners) polygon.push_back({v->position, {}, v->color, v->uv});
                for (const Clip& clip : clips_) {
                    // Redone for each mask because each has its own space, and because the
                    // previous mask may have added points. Cutting by one mask after another
                    // leaves their intersection.
                    for (CutVertex& v : polygon) v.at = clip.toMask.MultiplyPoint3x4(v.local);
                    // The two lists take turns as input and output; after four cuts, an even
                    // number, the result is back in `polygon`.
                    CutByEdge(polygon, cut, 0, clip.rect.xMin(), true);
                    CutByEdge(cut, polygon, 0, clip.rect.xMax(), false);
                    CutByEdge(polygon, cut, 1, clip.rect.yMin(), true);
                    CutByEdge(cut, polygon, 1, clip.rect.yMax(), false);
                    if (polygon.size() < 3) break;
                }
                if (polygon.size() < 3) continue;
                // The cut polygon is still convex, so a fan from its first point covers it. A
                // triangle that loses one corner has 4 points and gives 2 triangles.
                const std::uint32_t first = emit(polygon[0].local, polygon[0].color, polygon[0].uv);
                std::uint32_t previous = emit(polygon[1].local, polygon[1].color, polygon[1].uv);
                for (size_t i = 2; i < polygon.size(); ++i) {
                    const std::uint32_t next = emit(polygon[i].local, polygon[i].color, polygon[i].uv);
                    indices.insert(indices.end(), {first, previous, next});
                    previous = next;
                }
            }
        }
        // `lists` does not advance, so the next batch reuses this list, and textures_ stays
        // aligned with the sub-meshes.
        if (indices.empty()) continue;
        textures_.push_back(batch.texture ? batch.texture : Texture::white());
        ++lists;
    }

    // No `Mesh::Clear`: it would drop every sub-mesh past the first with its storage, and a graphic of several
    // textures would allocate their index lists anew on each build.
    mesh_->SwapVertices(positions_);
    mesh_->SwapColors(colors_);
    mesh_->SwapUVs(0, uvs_);
    // Set before the index lists are swapped in by sub-mesh number. At least one sub-mesh stays
    // even when nothing is left to draw.
    mesh_->SetSubMeshCount(std::max<int>(1, static_cast<int>(lists)));
    if (lists == 0) {
        lists_[0].clear();  // the last build's triangles must not outlive its vertices
        mesh_->SwapIndices(lists_[0], MeshTopology::Triangles, 0);
    }
    for (size_t i = 0; i < lists; ++i)
        mesh_->SwapIndices(lists_[i], MeshTopology::Triangles, static_cast<int>(i));
}

}  // namespace engine
