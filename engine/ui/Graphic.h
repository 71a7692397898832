#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectChangeListener.h"
#include "engine/ui/UIMesh.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Material;
class Mesh;
class RectMask;
class RectTransform;
class Texture;

// Base of everything a canvas draws: a colour, a material and the triangles it fills its rectangle
// with. Canvases draw their graphics in hierarchy order (parents before children, siblings in order),
// tinted by the canvas groups above them and clipped by the rectangular masks above them.
class Graphic : public Behaviour, public RectChangeListener {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color color);
    // Null draws with the shared default interface material.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether the toolkit's pointer input stops here (widgets below it are not hit).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn by, or null.
    Canvas* canvas() const;

    // The look changed: the triangles are filled again before the next draw.
    void SetVerticesDirty() { geometryDirty_ = true; }
    // The size it would like may have changed: the layout around it is rebuilt.
    void SetLayoutDirty();

    // Whether a screen point lies on this graphic's rectangle (through `camera`, null for the overlay).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

    // For canvases: brings the mesh up to date for the tint and the masks that apply, and answers whether
    // anything is left to draw.
    bool PrepareForDraw(float alpha, std::span<const RectMask* const> masks);
    const Mesh& mesh() const { return *mesh_; }
    // The texture each sub-mesh of `mesh` samples (never null).
    const std::vector<std::shared_ptr<Texture>>& textures() const { return textures_; }

    // "UI/Default": the unlit shader (texture times colour times vertex colour, alpha blended) without
    // the depth test.
    static const std::shared_ptr<Material>& defaultMaterial();

    void OnRectTransformChanged() override;

protected:
    Graphic();
    void OnEnable() override;
    void OnDisable() override;

    // Fills `mesh` with the look for the current rectangle, in local space.
    virtual void PopulateMesh(UIMesh& mesh) = 0;
    // Last chance before drawing to notice changes that are not set through the graphic (a canvas
    // scale that text rasterises at).
    virtual void BeforeDraw() {}

private:
    friend class UIFields;
    struct Clip {
        Matrix4x4 toMask;  // this graphic's local space to the mask's
        Rect rect;         // the mask's rectangle in its local space
        bool operator==(const Clip& o) const { return toMask == o.toMask && rect == o.rect; }
    };
    void BuildMesh(float alpha);

    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;

    UIMesh geometry_;
    bool geometryDirty_ = true;
    bool meshDirty_ = true;
    float builtAlpha_ = -1;
    std::vector<Clip> clips_;
    std::vector<Clip> builtClips_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Texture>> textures_;
    // Filled by BuildMesh and swapped into the mesh, which hands its old storage back for the next build.
    std::vector<Vector3> positions_;
    std::vector<Color> colors_;
    std::vector<Vector3> uvs_;
    std::vector<std::vector<std::uint32_t>> lists_;

    // Found again only after the hierarchy changed (StructureVersion), not by a type search per frame.
    void FindPlace() const;
    mutable bool placed_ = false;
    mutable unsigned placedVersion_ = 0;
    mutable RectTransform* rect_ = nullptr;
    mutable Canvas* nearestCanvas_ = nullptr;  // the first canvas of the nearest object that has one
};

}  // namespace engine
