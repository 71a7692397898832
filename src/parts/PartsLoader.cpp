/*
 * Loads the part templates and their variants into tables, then builds live parts from saves or
 * variants. Both kinds of creation run through CloneTemplate, which fixes the order: clone, apply
 * state, initialize, then finish what needs an initialized part. A save whose template is not
 * found, or whose part may not be used, can become a placeholder that carries the saved values.
 * ApplySave serves clones and placeholders alike.
 */
#include "src/parts/PartsLoader.h"

#include "src/app/GameIcons.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/Variant.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/world/scene/BuildFeatureFlags.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace Tavo {

void PartsLoader::OnCreate() {
    // Texture assets name themselves in their errors by the names they are found under.
    colorTextures = GameIcons::GetNamedFiles_Dictionary<ColorTexture>("");
    shapeTextures = GameIcons::GetNamedFiles_Dictionary<ShapeTexture>("");
    GameIcons::GetNamedFiles_Dictionary<ShadowTexture>("");
    std::tie(parts, partVariants) = LoadPartVariants();
    // Custom packs join the tables once they are full; the load runs over later frames.
    if (World::BuildFeatureFlags::HasModLoader) StartRoutine(CustomAssetLoader::LoadAll());
}

PartsLoader::Templates PartsLoader::LoadParts() {
    std::vector<std::string> excluded;
    // Empty names are passed over, since they would exclude the bare path "Parts/".
    for (std::string_view name : World::BuildFeatureFlags::DisableParts)
        if (!name.empty()) excluded.push_back("Parts/" + std::string(name));
    Templates out;
    for (const auto& [name, part] : engine::Resources::LoadDictionary<Part>("Parts", excluded))
        out.emplace(name, part);
    return out;
}

// Lists each variant of each template under its name ID. The pair (a, b) is the group and the
// place within it: a part with groups of 2 and 3 variants gives (0,0), (0,1), (1,0), (1,1) and
// (1,2).
std::pair<PartsLoader::Templates, PartsLoader::VariantMap> PartsLoader::LoadPartVariants() {
    Templates templates = LoadParts();
    VariantMap variants;
    for (const auto& [name, ref] : templates) {
        Part* part = ref.Get();
        if (!part) continue;
        for (std::size_t a = 0; a < part->variants.size(); ++a)
            for (std::size_t b = 0; b < part->variants[a].variants.size(); ++b) {
                VariantRef variant(part, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
                // An ID that is already present keeps its first entry, because emplace does not
                // overwrite.
                variants.emplace(variant.GetNameID(), variant);
            }
    }
    return {std::move(templates), std::move(variants)};
}

// Both results follow the order of the saves, index by index. In Delete mode a refused part leaves
// a null in the first list, so callers must check before using an entry.
std::pair<std::vector<Part*>, std::vector<OwnershipState>> PartsLoader::CreateParts(
    const std::vector<PartSave>& saves, engine::Transform* parent, const std::string& sortingLayer,
    PartCreationMode mode) {
    std::vector<Part*> created;
    std::vector<OwnershipState> states;
    created.reserve(saves.size());
    states.reserve(saves.size());
    for (const PartSave& save : saves) {
        const Created one = CreatePart(save, parent, sortingLayer, mode);
        created.push_back(one.part);
        states.push_back(one.state);
    }
    return {std::move(created), std::move(states)};
}

PartsLoader::Created PartsLoader::CreatePart(const PartSave& save, engine::Transform* parent,
                                             const std::string& sortingLayer, PartCreationMode mode) {
    const auto found = parts.find(save.name);
    const Part* original = found == parts.end() ? nullptr : found->second.Get();
    // An unknown name gives a placeholder whatever the mode, reported as owned and unlocked, so
    // the ownership rules below don't apply to it.
    if (!original) return {CreatePlaceholder(save, parent), OwnershipState::OwnedAndUnlocked};

    Part* part = CloneTemplate(
        *original, &sortingLayer, [&](Part& clone) { ApplySave(clone, save, parent, false); },
        [&](Part& clone) { ApplyBurns(clone, save); });
    // Ownership is asked of the finished clone, after the save's variables are applied and the
    // part is initialized. A refused clone therefore has to be destroyed again before the mode
    // decides between null and a placeholder.
    const OwnershipState state = part->GetOwnershipState();
    if (state == OwnershipState::OwnedAndUnlocked || mode == PartCreationMode::Allow) return {part, state};
    engine::DestroyImmediate(part->sceneObject());
    if (mode == PartCreationMode::Delete) return {nullptr, state};
    return {CreatePlaceholder(save, parent), state};
}

Part* PartsLoader::CreatePart(const VariantRef& variant, bool updateAdaptation) {
    const Part* original = variant.part.Get();
    if (!original) throw std::invalid_argument("PartsLoader::CreatePart: the variant has no part template");
    return CloneTemplate(
        *original, nullptr,
        [&](Part& clone) {
            // Index -1 stands for the template as it is, without a variant. The changes are
            // applied before InitializePart, so initialization already sees them.
            if (variant.variantIndex_A != -1) variant.GetVariant().Apply(clone);
        },
        [&](Part& clone) {
            if (updateAdaptation) AdaptModule::UpdateAdaptation({&clone});
        });
}

std::vector<Part*> PartsLoader::DuplicateParts(const std::string& sortingLayer,
                                               const std::vector<Part*>& originals) {
    // Copies go through the saved form, so they carry just what PartSave holds. Allow mode returns
    // every part whatever its ownership, so the list has no nulls and matches `originals` by
    // index.
    return CreateParts(PartSave::CreateSaves(originals), nullptr, sortingLayer, PartCreationMode::Allow)
        .first;
}

// The two steps run on either side of InitializePart: state that initialization should see belongs
// in beforeInit, work on a ready part in afterInit. A null sortingLayer leaves the layer as
// cloned.
Part* PartsLoader::CloneTemplate(const Part& original, const std::string* sortingLayer,
                                 const Step& beforeInit, const Step& afterInit) {
    Part* clone = nullptr;
    try {
        clone = engine::CloneObject(original);
        // PartSave records the object's name and CreatePart looks templates up by it, so the clone
        // must carry the template's name.
        clone->sceneObject()->SetName(original.sceneObject()->name());
        beforeInit(*clone);
        if (sortingLayer) clone->SetSortingLayer(*sortingLayer);
        clone->InitializePart();
        afterInit(*clone);
        return clone;
    } catch (const std::exception& error) {
        // The name is read before the clone is destroyed; if cloning itself failed, the original's
        // name is used.
        const std::string name = clone ? clone->sceneObject()->name() : original.sceneObject()->name();
        engine::Log::Warning("Error during part instantiation! [" + name + "]");
        engine::Log::Warning(error.what());
        // A half-built clone must not stay in the scene, as the caller gets the exception and no
        // pointer to it.
        if (clone) engine::DestroyImmediate(clone->sceneObject());
        throw;
    }
}

void PartsLoader::ApplySave(Part& part, const PartSave& save, engine::Transform* parent, bool addMissing) {
    // The parent is set before the position, because the saved position is local to it.
    part.transform()->SetParent(parent, false);
    part.SetPosition(save.position);
    if (OrientationModule* orientation = part.orientation.Get())
        orientation->orientation.SetValue(save.orientation);
    part.temperature = save.temperature;
    if (Variables::VariablesModule* variables = part.variablesModule.Get()) {
        // A placeholder declares what it is given, so that it is written back.
        const Variables::AddMissingVariables missing{addMissing, addMissing};
        variables->doubleVariables.LoadDictionary(&save.NUMBER_VARIABLES, missing);
        variables->boolVariables.LoadDictionary(&save.TOGGLE_VARIABLES, missing);
        variables->stringVariables.LoadDictionary(&save.TEXT_VARIABLES, missing);
    }
}

void PartsLoader::ApplyBurns(Part& part, const PartSave& save) {
    if (!save.burns) return;
    std::optional<BurnMark::Burn> burn;
    try {
        // The conversion comes before AddComponent, so a damaged burn leaves no empty BurnMark on
        // the part.
        burn = save.burns->ToBurn();
    } catch (const std::invalid_argument& error) {
        // Saves are outside input: a damaged burn costs the part its scorch marks, not the part.
        engine::Log::Warning("Part \"" + save.name + "\": its burn mark is dropped: " + error.what());
        return;
    }
    BurnMark* mark = part.sceneObject()->AddComponent<BurnMark>();
    part.burnMark = mark;
    mark->Initialize();
    // The burn must be in place before ApplyEverything, which has no other source for it here.
    mark->burn = std::move(burn);
    mark->ApplyEverything();
}

// Builds a bare part from components alone, under the saved name, so saving it again writes the
// same name, position, orientation, temperature and variables.
Part* PartsLoader::CreatePlaceholder(const PartSave& save, engine::Transform* parent) {
    engine::SceneObject* object = engine::SceneObject::Create(save.name, parent);
    Part* part = object->AddComponent<Part>();
    part->displayName = TranslationVariable{};
    part->displayName.plainText = true;
    part->description.plainText = true;
    // The variables and orientation modules must exist before ApplySave, which skips the values of
    // a module that is not there.
    auto* variables = object->AddComponent<Variables::VariablesModule>();
    part->variablesModule = variables;
    part->orientation = object->AddComponent<OrientationModule>();
    // Center of mass and mass are given as text inputs, each tied to this part's own variables
    // module. With no template to supply them, the placeholder gets a center at 0, 0 and a mass of
    // 0.1.
    part->centerOfMass.x.input = "0";
    part->centerOfMass.y.input = "0";
    part->centerOfMass.x.variables = variables;
    part->centerOfMass.y.variables = variables;
    part->mass.input = "0.1";
    part->mass.variables = variables;
    // State goes in before InitializePart, the same order as in CloneTemplate.
    ApplySave(*part, save, parent, true);
    part->InitializePart();
    return part;
}

}  // namespace Tavo
