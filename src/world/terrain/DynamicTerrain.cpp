/*
 * Keeps a planet covered by chunks whose detail follows the view point. Create makes eight roots;
 * from then on a chunk near the view is hidden and replaced by two finer halves, and a pair far
 * enough away is destroyed and its parent shown again. SetViewPosition adds up the distance
 * travelled, and a chunk stores the total at which it is next worth testing, so Update changes
 * nothing until one falls due. allChunks owns shown chunks and hidden parents alike, while
 * activeChunks lists the shown ones. Rocks are entered in SurfaceRock only while their chunk is
 * shown.
 */
#include "src/world/terrain/DynamicTerrain.h"

#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SurfaceRock.h"

#include "src/career/AstronautManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>

namespace Tavo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A number below the default layer's is raised to the default, so the result can be given to
// SetLayer as it is.
int LayerNumber(std::string_view name) {
    return std::max(engine::Layers::Number(name), engine::Layers::kDefault);
}

void SetLayerOfTree(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i) SetLayerOfTree(*object.GetChild(i), layer);
}

void RemoveRocks(const std::vector<engine::Ref<engine::Transform>>& rocks) {
    SurfaceRock* set = SurfaceRock::main.Get();
    if (!set) return;
    for (const engine::Ref<engine::Transform>& rock : rocks)
        if (rock) set->rockInstances.Erase(rock.Get());
}

}  // namespace

DynamicTerrain* DynamicTerrain::Create(Planet& planet, Double3 viewPosition,
                                       std::function<void(DynamicChunk&)> setupChunk,
                                       float verticeSizeMultiplier, float loadDistanceMultiplier,
                                       std::string_view layerName, std::shared_ptr<engine::Material> material,
                                       bool useTerrainUV, engine::SceneObject* chunkTemplate,
                                       std::optional<RockData> rockData, engine::SceneObject* rockTemplate) {
    engine::SceneObject* object = engine::SceneObject::Create(planet.codeName + " Dynamic Terrain");
    auto* terrain = object->AddComponent<DynamicTerrain>();
    terrain->planet = &planet;
    terrain->setupChunk = std::move(setupChunk);
    terrain->verticeSizeMultiplier = verticeSizeMultiplier;
    terrain->loadDistanceMultiplier = loadDistanceMultiplier;
    terrain->layer = LayerNumber(layerName);
    terrain->material = std::move(material);
    terrain->useTerrainUV = useTerrainUV;
    terrain->chunkTemplate = chunkTemplate;
    terrain->rockData = std::move(rockData);
    terrain->rockTemplate = rockTemplate;
    // Height out of the plane counts half, here and in SetViewPosition; the two must agree, or the
    // first move would add a false distance.
    terrain->position = Double3(viewPosition.x, viewPosition.y, viewPosition.z / 2.0);
    // New chunks have thresholds of 0 and the tests ask for strictly more, so a start at 0 would
    // make LoadFully return before it split anything.
    terrain->distanceMoved = 1.0;
    // CreateChunk reads the planet, layer, material, templates and rock data, so the fields above
    // have to be filled in first.
    for (int i = 0; i < 8; ++i) terrain->CreateChunk(nullptr, i * 0.125, 0);
    terrain->LoadFully();
    return terrain;
}

// A position that is not finite is dropped, because distanceMoved is a running sum and one NaN
// would stay in it and make the comparisons with it false from then on. The sum is the length of
// the path: going 100 out and 100 back adds 200.
void DynamicTerrain::SetViewPosition(Double3 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    const Double3 next(p.x, p.y, p.z / 2.0);
    distanceMoved += (position - next).magnitude();
    position = next;
}

// Only splits are done here, as many as the step limit allows; merges wait for UpdateChunks.
void DynamicTerrain::LoadFully() {
    for (int i = 0; i < kLoadFullySteps; ++i) {
        ChooseBest();
        // Nothing is due: the remaining steps would only repeat the same test.
        if (!bestSplit || !(distanceMoved > bestSplit->updateSplit)) return;
        SplitTest(*bestSplit);
    }
}

// Hidden chunks are left alone, since Activate gives them the current layer when they are shown
// again.
void DynamicTerrain::SetLayer(std::string_view layerName) {
    layer = LayerNumber(layerName);
    for (DynamicChunk* chunk : activeChunks)
        if (Chunk* c = chunk->chunk.Get()) SetLayerOfTree(*c->sceneObject(), layer);
}

// A due split goes before a due merge. A step either changes the tree or moves the tested chunk's
// threshold on, and the step limit bounds the work of one frame. The result is the number of steps
// done.
int DynamicTerrain::UpdateChunks() {
    int steps = 0;
    for (; steps < kStepsPerFrame; ++steps) {
        ChooseBest();
        if (bestSplit && distanceMoved > bestSplit->updateSplit)
            SplitTest(*bestSplit);
        else if (bestMerge && distanceMoved > bestMerge->updateMerge)
            MergeTest(*bestMerge);
        else
            break;
    }
    return steps;
}

void DynamicTerrain::Update() {
    UpdateChunks();
}

void DynamicTerrain::OnDestroy() {
    // allChunks also holds the hidden parents, so their objects go too. The rocks leave the shared
    // set first, as its entries point at their transforms.
    for (auto& chunk : allChunks) {
        RemoveRocks(chunk->rocks);
        if (Chunk* c = chunk->chunk.Get()) engine::Destroy(c->sceneObject());
    }
    allChunks.clear();
    activeChunks.clear();
    bestSplit = bestMerge = nullptr;
}

double DynamicTerrain::LoadDistance(int LOD) const {
    return TerrainModule::GetLoadDistance(*planet, LOD) * loadDistanceMultiplier;
}

DynamicChunk* DynamicTerrain::CreateChunk(DynamicChunk* parent, double from, int LOD) {
    auto owned = std::make_unique<DynamicChunk>();
    DynamicChunk& chunk = *owned;
    chunk.owner = this;
    chunk.parentChunk = parent;
    chunk.from = from;
    chunk.LOD = LOD;
    const double a = TerrainModule::GetChunkAngularSize(LOD);
    const double b = planet->Radius() + planet->maxTerrainHeight;
    // Half the arc the slice covers at radius b: with a = 0.125 and b = 1000 the full arc is about
    // 785 and the half about 393.
    chunk.topSizeHalf = a * std::numbers::pi * b;
    chunk.topPosition = Double2::CosSin((from + a / 2.0) * kTwoPi, b);
    // A root has no parent to merge into, so its threshold is never reached.
    chunk.updateMerge = LOD == 0 ? kInfinity : 0.0;

    engine::SceneObject* object = chunkTemplate ? engine::CloneObject(*chunkTemplate, transform())
                                                : engine::SceneObject::Create("", transform());
    object->SetName("Chunk - LOD: " + std::to_string(LOD));
    // The object stays inactive while it is built; Activate shows it when all is in place.
    object->SetActive(false);
    Chunk* drawn = object->GetComponent<Chunk>();
    if (!drawn) drawn = object->AddComponent<Chunk>();
    const double spacing = TerrainModule::GetVerticeSize(*planet, LOD) * verticeSizeMultiplier;
    drawn->Build(*planet, from, a, planet->GetVerticeCount(a, spacing), useTerrainUV, material);
    chunk.chunk = drawn;

    if (setupChunk) setupChunk(chunk);
    ScatterRocks(chunk);
    // The chunk lives on the heap, so the references and parent pointers to it stay valid when
    // this vector grows.
    allChunks.push_back(std::move(owned));
    // Has to follow ScatterRocks, because Activate enters the chunk's rocks in the shared set.
    Activate(chunk);
    return &chunk;
}

void DynamicTerrain::Activate(DynamicChunk& chunk) {
    chunk.shown = true;
    activeChunks.push_back(&chunk);
    if (Chunk* c = chunk.chunk.Get()) {
        SetLayerOfTree(*c->sceneObject(), layer);
        c->sceneObject()->SetActive(true);
    }
    if (SurfaceRock* set = SurfaceRock::main.Get())
        for (std::size_t i = 0; i < chunk.rocks.size(); ++i)
            if (engine::Transform* rock = chunk.rocks[i].Get())
                set->rockInstances.Set(rock, {rock, chunk.rockAngles[i], planet});
}

// The chunk keeps its mesh and rocks, so a later merge can show it again without building
// anything.
void DynamicTerrain::Deactivate(DynamicChunk& chunk) {
    chunk.shown = false;
    std::erase(activeChunks, &chunk);
    if (Chunk* c = chunk.chunk.Get()) c->sceneObject()->SetActive(false);
    RemoveRocks(chunk.rocks);
}

void DynamicTerrain::DestroyChunk(DynamicChunk& chunk) {
    // Must come before the erase below, which frees the chunk, or activeChunks would keep a
    // dangling pointer. The caller's reference is dead after this method.
    if (chunk.shown) Deactivate(chunk);
    if (Chunk* c = chunk.chunk.Get()) engine::Destroy(c->sceneObject());
    std::erase_if(allChunks, [&](const std::unique_ptr<DynamicChunk>& c) { return c.get() == &chunk; });
}

void DynamicTerrain::SplitTest(DynamicChunk& chunk) {
    const double d = chunk.Distance(position) - LoadDistance(chunk.LOD);
    if (!(d < 0.0)) {
        // Outside the load distance by d, the chunk is left until the view has travelled about
        // that far: d = 500 at a total of 2000 gives 2500.
        chunk.updateSplit = d + distanceMoved;
        return;
    }
    // updateSplit is left as it was, already passed, so the chunk is due for a split test as soon
    // as a merge brings it back.
    Deactivate(chunk);
    const int LOD = chunk.LOD + 1;
    DynamicChunk* first = CreateChunk(&chunk, chunk.from, LOD);
    DynamicChunk* second = CreateChunk(&chunk, chunk.from + TerrainModule::GetChunkAngularSize(LOD), LOD);
    // The first half alone carries the merge test for the pair, and the second is kept out of it
    // by an infinite threshold.
    first->otherHalf = second;
    second->updateMerge = kInfinity;
    if (LOD >= planet->GetMaxLOD()) first->updateSplit = second->updateSplit = kInfinity;
}

void DynamicTerrain::MergeTest(DynamicChunk& chunk) {
    DynamicChunk* parent = chunk.parentChunk;
    if (!parent || !IsShown(chunk.otherHalf)) return;
    // This is the distance and limit SplitTest uses for the parent, with the sign turned round, so
    // a view that stays still cannot make a pair merge and split in turn.
    const double d = parent->Distance(position) - LoadDistance(chunk.LOD - 1);
    if (!(d > 0.0)) {
        // d is zero or negative here, so the threshold lies ahead: d = -300 at a total of 2000
        // gives 2300.
        chunk.updateMerge = distanceMoved - d;
        return;
    }
    // The other half goes first because its pointer is read from chunk, which the next line frees;
    // parent was copied out above for the same reason.
    DestroyChunk(*chunk.otherHalf);
    DestroyChunk(chunk);
    Activate(*parent);
}

// Finds the lowest thresholds among the shown chunks. If the lowest is not due, no other is, so
// the callers need to look at one chunk of each kind.
void DynamicTerrain::ChooseBest() {
    bestSplit = nullptr;
    bestMerge = nullptr;
    for (DynamicChunk* chunk : activeChunks) {
        if (!bestSplit || chunk->updateSplit < bestSplit->updateSplit) bestSplit = chunk;
        // A chunk whose other half is split cannot merge; choosing it would stall every other merge.
        if (IsShown(chunk->otherHalf) && (!bestMerge || chunk->updateMerge < bestMerge->updateMerge))
            bestMerge = chunk;
    }
}

void DynamicTerrain::ScatterRocks(DynamicChunk& chunk) {
    // Rocks belong to the finest level only; coarser chunks keep empty lists.
    if (!rockData || !rockTemplate || chunk.LOD < planet->GetMaxLOD()) return;
    const RockData& data = *rockData;
    const double a = TerrainModule::GetChunkAngularSize(chunk.LOD);
    const double radius = planet->Radius();
    // Twice the wanted number of tries, since about half are skipped below: an arc of 500 with a
    // density of 0.1 gives 100 tries and some 50 rocks.
    const double wanted = a * kTwoPi * radius * data.rockDensity * 2.0;
    if (!(wanted >= 1.0)) return;
    // The cap is applied before the cast, so a huge density cannot overflow the int.
    const int n = static_cast<int>(std::min(wanted, 1.0e6));
    // The seed depends on the start of the chunk alone, 12500 for 0.125, so a chunk built again
    // after a merge gets the same rocks at the same angles, which the lookup of collected rocks
    // relies on.
    engine::Random random(static_cast<std::int32_t>(chunk.from * 100000.0));

    const std::set<std::int64_t>* collected = nullptr;
    if (AstronautManager* astronauts = AstronautManager::main.Get()) {
        auto it = astronauts->state.collectedRocks.find(planet->codeName);
        if (it != astronauts->state.collectedRocks.end()) collected = &it->second;
    }

    struct Kept {
        float r2, r3, r4;
    };
    std::vector<double> angles;
    std::vector<Kept> kept;
    for (int i = 0; i < n; ++i) {
        if (random.Value() > 0.5f) continue;
        const float r1 = random.Value();
        // Try i starts at its own slot and is pushed on by up to three slots: with n = 100, i = 10
        // and r1 = 0.5 it lands 0.115 of the way along the chunk.
        const double angle = (chunk.from + a * ((r1 * 3.0 + i) / n)) * kTwoPi;
        if (collected && collected->contains(SurfaceRock::GetRockID(angle, *planet))) {
            // Drawn all the same, so the rest of the chunk is placed as before the rock was taken.
            random.Value();
            random.Value();
            random.Value();
            continue;
        }
        const float r2 = random.Value();
        const float r3 = random.Value();
        const float r4 = random.Value();
        angles.push_back(angle);
        kept.push_back({r2, r3, r4});
    }
    if (angles.empty()) return;

    // Heights and slopes are fetched for the whole list at once; index k means the same rock in
    // angles, kept, heights and slopes.
    const std::vector<double> heights = planet->GetTerrainHeightAtAngles(angles);
    const std::vector<float> slopes = planet->GetTerrainNormals(angles);
    engine::Transform* holder = chunk.chunk->transform();
    // Rocks are children of the chunk object, so its offset, set by Build, is taken off their
    // positions round the planet centre.
    const Double2 chunkPosition(holder->localPosition().x, holder->localPosition().y);
    const engine::Vector3 templateScale = rockTemplate->transform()->localScale();
    for (std::size_t k = 0; k < angles.size(); ++k) {
        const double angle = angles[k];
        const Kept& r = kept[k];
        const Double2 global = Double2::CosSin(angle, radius + heights[k]);
        engine::SceneObject* rock = engine::CloneObject(*rockTemplate, holder);
        engine::Transform* t = rock->transform();
        t->SetLocalPosition((global - chunkPosition).ToVector3());
        // A power above 1 favours small rocks: sizes from 0.2 to 1 with a power of 2 and r2 = 0.5
        // give 0.4.
        const float size = data.minSize + (data.maxSize - data.minSize) * std::pow(r.r2, data.powerCurve);
        t->SetLocalScale(templateScale * size);
        // The tilt lies within maxAngle either side of the slope: maxAngle 20, r3 = 0.75 and a
        // slope of 5 give 15.
        t->SetLocalRotation(
            engine::Quaternion::Euler(0.0f, 0.0f, r.r3 * 2.0f * data.maxAngle - data.maxAngle + slopes[k]));
        const double shade =
            std::tan(angle - static_cast<double>(slopes[k]) * 0.017453292 - 1.5707964) * -0.8 + 1.0;
        // Varies the brightness from rock to rock between 0.9 and 1.05. One factor scales all
        // three channels, so the rock keeps the hue of the terrain under it.
        const double e = r.r4 * 0.15 + 0.9;
        const engine::Color c = planet->GetTerrainColor(global);
        if (rock->childCount() > 0)
            if (auto* sprite = rock->GetChild(0)->GetComponent<engine::SpriteRenderer>())
                sprite->SetColor({static_cast<float>(e * shade * c.r), static_cast<float>(e * shade * c.g),
                                  static_cast<float>(e * shade * c.b), 1.0f});
        // The two lists grow together, because Activate reads them by the same index.
        chunk.rocks.emplace_back(t);
        chunk.rockAngles.push_back(angle);
    }
}

}  // namespace Tavo
