#pragma once
#include "src/app/Base.h"
#include "src/foundation/util/PipeShape.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/PipeData.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "tests/parts/rendering/TextureFixture.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo::testing {

// A pipe module whose shape is given directly; counts its outputs.
class FixedPipe : public PipeData {
public:
    PipeShape shape;
    int outputs = 0;

    void Output() override {
        ++outputs;
        SetPipe(std::make_shared<PipeShape>(shape));
    }

protected:
    std::string_view TypeName() const override { return "FixedPipe"; }
};

// A polygon module whose outline is given directly; counts its outputs.
class FixedPolygon : public PolygonData {
public:
    std::vector<engine::Vector2> points;
    int outputs = 0;

    void Output() override {
        ++outputs;
        SetPolygon(std::make_shared<const Polygon>(points));
    }
};

// A sharp single-colour sprite.
inline std::shared_ptr<engine::Sprite> FilledSprite(engine::Color32 fill) {
    auto texture = engine::Texture::Create(4, 4, fill);
    texture->SetFilter(engine::TextureFilter::Point);
    return engine::Sprite::Create(texture);
}

// Plain images (white, flat relief, no shadow) and one tint of its own: the mesh shows the tint as it is.
inline void PaintPlain(PolygonMesh& mesh, engine::Color tint) {
    mesh.texture.colorTex.texture = FilledSprite({255, 255, 255, 255});
    mesh.texture.shapeTex.texture = FilledSprite({128, 128, 128, 255});
    mesh.texture.shadowTex.texture = FilledSprite({0, 0, 0, 0});
    mesh.type = PolygonMesh::ColorType::Local;
    mesh.colorBasic = tint;
}

// A parts loader that reads no files and draws with the game's part shader, as the window tests need;
// set as the game's loader.
inline PartsLoader* MakeDrawingPartsLoader() {
    engine::SceneObject* holder = engine::SceneObject::Create("Parts");
    holder->SetActive(false);
    auto* loader = holder->AddComponent<PartsLoader>();
    loader->partMaterial = engine::Material::Create(PartShaders::Part());
    Base::partsLoader = loader;
    return loader;
}

// Mesh modules on a part object, with a parts loader holding a plain part material and, when asked, a
// render sorting manager.
class MeshFixture : public TextureFixture {
protected:
    MeshFixture() {
        SceneObject* holder = engine::SceneObject::Create("Parts");
        holder->SetActive(false);  // reads no files
        loader = holder->AddComponent<PartsLoader>();
        loader->partMaterial = engine::Material::Create();
        loader->partModelMaterialTexture = engine::Material::Create();
        loader->partModelMaterialNormals = engine::Material::Create();
        Base::partsLoader = loader;
    }
    ~MeshFixture() override { Base::partsLoader = nullptr; }

    using SceneObject = engine::SceneObject;

    RenderSortingManager* Manager(std::vector<std::string> layers) {
        auto* m = SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        m->layers = std::move(layers);
        return m;
    }
    // Inside a scene modules wait for their part.
    void EnterBuildScene() { SceneObject::Create("Build")->AddComponent<StatEditBuildManager>(); }

    static const engine::Mesh* MeshOf(const engine::Component& module) {
        const auto* filter = module.GetComponent<engine::MeshFilter>();
        return filter ? filter->mesh().get() : nullptr;
    }
    static engine::MeshRenderer* RendererOf(const engine::Component& module) {
        return module.GetComponent<engine::MeshRenderer>();
    }
    static float BlockFloat(const engine::Component& module, const char* name, int slot = 0) {
        const engine::MaterialPropertyBlock* block = RendererOf(module)->PropertyBlockFor(slot);
        return block ? block->GetFloat(name) : -1.0f;
    }

    PartsLoader* loader = nullptr;
};

}  // namespace Tavo::testing
