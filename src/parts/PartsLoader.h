#pragma once
#include "src/parts/OwnershipState.h"
#include "src/parts/PartCreationMode.h"
#include "src/parts/PartSave.h"
#include "src/parts/VariantRef.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/ShapeTexture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Tavo {

class Part;

// Holds the part templates, every variant of them and the part textures, all read once from the built-in
// resources when the base scene starts, and makes every part of a scene: from saves, from a picked
// variant, and as copies.
class PartsLoader : public engine::Behaviour {
public:
    using Templates = std::map<std::string, engine::Ref<Part>>;
    using VariantMap = std::map<std::string, VariantRef>;

    std::map<std::string, std::shared_ptr<const ColorTexture>> colorTextures;
    std::map<std::string, std::shared_ptr<const ShapeTexture>> shapeTextures;
    // What part meshes and models are drawn with; copied per render queue by the render sorting manager.
    std::shared_ptr<engine::Material> partMaterial;
    std::shared_ptr<engine::Material> partModelMaterialTexture;
    std::shared_ptr<engine::Material> partModelMaterialNormals;
    Templates parts;          // by template name
    VariantMap partVariants;  // by VariantRef::GetNameID

    // Every part template under "Parts", except the folders the build leaves out.
    static Templates LoadParts();
    static std::pair<Templates, VariantMap> LoadPartVariants();

    struct Created {
        Part* part = nullptr;  // null where the mode dropped the part
        OwnershipState state = OwnershipState::OwnedAndUnlocked;
    };
    // One part per save, in order, under `parent` (null: the scene root).
    std::pair<std::vector<Part*>, std::vector<OwnershipState>> CreateParts(const std::vector<PartSave>& saves,
                                                                           engine::Transform* parent,
                                                                           const std::string& sortingLayer,
                                                                           PartCreationMode mode);
    // A save naming no template gives a placeholder, unlocked, whatever the mode. An error while the part
    // is made is logged, the half-made part destroyed and the error rethrown.
    Created CreatePart(const PartSave& save, engine::Transform* parent, const std::string& sortingLayer,
                       PartCreationMode mode);
    // A new part of the variant's template with the variant applied, without parent or sorting layer;
    // with `updateAdaptation` it adapts to its own triggers once initialised.
    Part* CreatePart(const VariantRef& variant, bool updateAdaptation);
    // Copies without parent, in the same order.
    std::vector<Part*> DuplicateParts(const std::string& sortingLayer, const std::vector<Part*>& originals);

    // A stand-in keeping the save's name, place and variables, so it is written back unchanged.
    static Part* CreatePlaceholder(const PartSave& save, engine::Transform* parent);

protected:
    void OnCreate() override;

private:
    using Step = std::function<void(Part&)>;

    static Part* CloneTemplate(const Part& original, const std::string* sortingLayer, const Step& beforeInit,
                               const Step& afterInit);
    static void ApplySave(Part& part, const PartSave& save, engine::Transform* parent, bool addMissing);
    static void ApplyBurns(Part& part, const PartSave& save);
};

}  // namespace Tavo
