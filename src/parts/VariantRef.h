#pragma once
#include "src/parts/I_TechTreeData.h"
#include "src/parts/PickTag.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {

class Part;
class PickCategory;
class Variant;

// A handle to one variant of a part template, as the picker and the tech tree pass them around. Group -1
// stands for the template with no variant applied.
class VariantRef : public I_TechTreeData {
public:
    engine::Ref<Part> part;
    std::int32_t variantIndex_A = -1;  // group
    std::int32_t variantIndex_B = -1;  // variant within the group

    VariantRef() = default;
    VariantRef(Part* part, std::int32_t a, std::int32_t b);

    std::int32_t Value() const override { return 1; }
    bool IsComplete() const override;
    bool GrayOut() const override { return !IsComplete(); }
    std::string Name_ID() const override { return GetNameID(); }

    // "<template name>_<group>_<variant>"; keys the loader's variant map and the tech tree.
    std::string GetNameID() const;
    const Variant& GetVariant() const;
    // The group's tags, then the variant's, each category once (the first tag naming it); empty for group -1.
    std::vector<PickTag> GetPickTags() const;
    // The first group tag of the category, else the first variant tag; throws "Tag not found" otherwise.
    std::int32_t GetPickPriority(const PickCategory* category) const;
};

}  // namespace Tavo
