/*
 * Carries a part's collected vertex data into an engine mesh and sets up its renderer.
 * SetSortingLayer triggers GenerateMesh, which derived classes implement; PassRegenerationGate
 * tells them whether to build, and ApplyMeshData takes the result. That step obtains the mesh,
 * uploads the vertices, places the depth within the sorting layer, and divides the quads by image
 * set. Slots share one material, so images and depth differ through property blocks.
 * `sortingLayer` feeds both depth and material, so it must be set before a rebuild.
 */
#include "src/parts/rendering/BaseMesh.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/SpaceCenterHub.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <utility>

namespace Tavo {

int BaseMesh::BaseDepthId() {
    static const int id = engine::Shader::PropertyToID("_BaseDepth");
    return id;
}

int BaseMesh::DepthMultiplierId() {
    static const int id = engine::Shader::PropertyToID("_DepthMultiplier");
    return id;
}

void BaseMesh::SetSortingLayer(const std::string& layerName) {
    if (layerName == sortingLayer) return;
    // Stored before the rebuild, because ApplyMeshData and PartMaterial read the layer from this
    // field.
    sortingLayer = layerName;
    GenerateMesh();
}

bool BaseMesh::IsSceneFree() {
    return !GameManager::main && !BuildManager::main && !SpaceCenterHub::main;
}

bool BaseMesh::PassRegenerationGate(bool initialized, SurfaceData* shape) {
    // A rebuild requested from inside shape->Output() ends here instead of recursing; the outer
    // one carries on with the new shape.
    if (refreshingShape_) return false;
    const bool sceneFree = IsSceneFree();
    if (!initialized && !sceneFree) return false;
    if (sceneFree && shape) {
        refreshingShape_ = true;
        try {
            shape->Output();
        } catch (...) {
            // If the flag stayed set after an exception, the gate would refuse every later
            // rebuild.
            refreshingShape_ = false;
            throw;
        }
        refreshingShape_ = false;
    }
    return true;
}

std::shared_ptr<engine::Material> BaseMesh::PartMaterial() const {
    if (RenderSortingManager* manager = RenderSortingManager::main.Get())
        return manager->GetPartMaterial(manager->GetRenderQueue(sortingLayer) + renderQueueOffset);
    // Without a manager every layer is unlisted: the base material's own queue, no offset.
    const PartsLoader* loader = Base::partsLoader.Get();
    return loader ? loader->partMaterial : nullptr;
}

engine::Mesh& BaseMesh::GetMesh(engine::MeshRenderer*& renderer) {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = sceneObject()->AddComponent<engine::MeshFilter>();
    renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = sceneObject()->AddComponent<engine::MeshRenderer>();
    if (!filter->mesh()) {
        // Only a mesh created here is recorded as owned. One that the filter already held is
        // cleared and refilled in place, and OnDestroy leaves it alone unless it is this one.
        ownedMesh = engine::Mesh::Create("BaseMesh");
        filter->SetMesh(ownedMesh);
    } else {
        filter->mesh()->Clear();
    }
    return *filter->mesh();
}

void BaseMesh::ApplyMeshData(MeshBuffers& data, std::vector<std::uint32_t> indices, float baseDepth,
                             float depthMultiplier, engine::MeshTopology topology) {
    engine::MeshRenderer* renderer = nullptr;
    engine::Mesh& mesh = GetMesh(renderer);
    // The vertex buffers are moved out, so the caller must not count on their contents afterwards.
    // `data.textures` stays, since the grouping below keeps pointers into it.
    mesh.SetVertices(std::move(data.vertices));
    for (int channel = 0; channel < 3; ++channel)
        mesh.SetUVs(channel, std::move(data.uvs[static_cast<size_t>(channel)]));
    mesh.SetColors(std::move(data.colors));
    mesh.SetUVs(5, std::move(data.shading));

    if (const RenderSortingManager* manager = RenderSortingManager::main.Get()) {
        // The part's depth is squeezed into 0.02 / n: with 4 layers a base depth of 0.5 adds 0.5 *
        // 0.02 / 4 = 0.0025 to the layer's depth. An empty layer list counts as one, which avoids
        // dividing by zero.
        const float n = static_cast<float>(std::max<size_t>(manager->layers.size(), 1));
        baseDepth = manager->GetGlobalDepth(0.5f, sortingLayer) + baseDepth * 0.02f / n;
        depthMultiplier = depthMultiplier * 0.02f / n;
    } else {
        // Without layers the slice starts at 0.5, so a base depth of 0.5 becomes 0.51.
        baseDepth = baseDepth * 0.02f + 0.5f;
        depthMultiplier = depthMultiplier * 0.02f;
    }
    mesh.SetUVs(3, std::move(data.cutWidth));

    const std::shared_ptr<engine::Material> material = PartMaterial();
    auto setBlock = [&](int slot, const PartTextureSet& set) {
        engine::MaterialPropertyBlock block;
        // Values others wrote (burn marks) stay.
        if (renderer->HasPropertyBlock()) renderer->GetPropertyBlock(block, slot);
        set.SetTo(block);
        block.SetFloat(BaseDepthId(), baseDepth);
        block.SetFloat(DepthMultiplierId(), depthMultiplier);
        renderer->SetPropertyBlock(block, slot);
    };

    // The distinct image sets in the order they first appear, each with its quads.
    std::vector<const PartTextureSet*> sets;
    std::vector<std::vector<std::uint32_t>> quadsOfSet;
    // A single entry needs no grouping and leaves `sets` empty, which leads to the one-slot branch
    // below.
    if (data.textures.size() > 1) {
        for (std::uint32_t quad = 0; quad < data.textures.size(); ++quad) {
            const PartTextureSet& set = data.textures[quad];
            // Sets are compared by value, not by address: images A, B, A give the sets A and B
            // with the quads {0, 2} and {1}.
            size_t b = 0;
            while (b < sets.size() && !(*sets[b] == set)) ++b;
            if (b == sets.size()) {
                sets.push_back(&set);
                quadsOfSet.emplace_back();
            }
            quadsOfSet[b].push_back(quad);
        }
    }

    // Several entries that are all equal yield one set and also take the simple branch, which
    // keeps the index list as it came.
    if (sets.size() > 1) {
        const int count = static_cast<int>(sets.size());
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(sets.size(), material));
        mesh.SetSubMeshCount(count);
        for (int b = 0; b < count; ++b) {
            // Quad q owns the indices 4q to 4q + 3, so quad 2 takes 8 to 11. The bounds check
            // drops those past the end when there are more image entries than quads.
            std::vector<std::uint32_t> subIndices;
            subIndices.reserve(quadsOfSet[static_cast<size_t>(b)].size() * 4);
            for (std::uint32_t quad : quadsOfSet[static_cast<size_t>(b)])
                for (std::uint32_t k = 0; k < 4; ++k)
                    if (4 * quad + k < indices.size()) subIndices.push_back(indices[4 * quad + k]);
            setBlock(b, *sets[static_cast<size_t>(b)]);
            mesh.SetIndices(std::move(subIndices), topology, b);
        }
    } else {
        mesh.SetSubMeshCount(1);
        mesh.SetIndices(std::move(indices), topology, 0);
        renderer->SetSharedMaterials({material});
        // Without any image entry no block is written, so the depth values are not handed over
        // either.
        if (!data.textures.empty()) setBlock(0, data.textures.front());
    }
    mesh.RecalculateBounds();
    // The new vertices carry no burn coordinates: the part's burn mark writes them again.
    if (Part* part = sceneObject()->GetComponentInParent<Part>(true))
        if (BurnMark* mark = part->burnMark.Get()) mark->ReapplyAtFrameEnd();
}

void BaseMesh::OnDestroy() {
    if (!ownedMesh) return;
    // Detached only if the filter still shows the owned mesh; a mesh that was put there since then
    // stays.
    if (auto* filter = GetComponent<engine::MeshFilter>(); filter && filter->mesh() == ownedMesh)
        filter->SetMesh(nullptr);
    ownedMesh.reset();
}

}  // namespace Tavo
