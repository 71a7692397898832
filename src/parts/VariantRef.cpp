/*
 * Resolves a pair of indices into a part template's groups and variants, and reads names, tags and
 * priorities through it. Availability is asked of the career manager.
 */
#include "src/parts/VariantRef.h"

#include "src/career/CareerManager.h"
#include "src/parts/Part.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Tavo {

VariantRef::VariantRef(Part* p, std::int32_t a, std::int32_t b)
    : part(p), variantIndex_A(a), variantIndex_B(b) {}

bool VariantRef::IsComplete() const {
    return CareerManager::PartAvailable(*this);
}

// Works without a part too: a default handle gives "_-1_-1".
std::string VariantRef::GetNameID() const {
    const std::string name = part ? part->sceneObject()->name() : std::string();
    return fmt::format("{}_{}_{}", name, variantIndex_A, variantIndex_B);
}

// Needs a part and valid indices. An index of -1 turns into a huge unsigned number, which at()
// rejects by throwing.
const Variant& VariantRef::GetVariant() const {
    return part->variants.at(static_cast<std::size_t>(variantIndex_A))
        .variants.at(static_cast<std::size_t>(variantIndex_B));
}

std::vector<PickTag> VariantRef::GetPickTags() const {
    std::vector<PickTag> out;
    if (variantIndex_A == -1) return out;
    const auto addAll = [&out](const std::vector<PickTag>& tags) {
        for (const PickTag& tag : tags) {
            // Categories are compared by identity, not by displayed name. With group tag X at
            // priority 5 and variant tags X at 9 and Y at 1, the result is X at 5 and Y at 1.
            const bool listed =
                std::any_of(out.begin(), out.end(), [&](const PickTag& t) { return t.tag == tag.tag; });
            if (!listed) out.push_back(tag);
        }
    };
    addAll(part->variants.at(static_cast<std::size_t>(variantIndex_A)).tags);
    addAll(GetVariant().tags);
    return out;
}

std::int32_t VariantRef::GetPickPriority(const PickCategory* category) const {
    const auto find = [category](const std::vector<PickTag>& tags) -> const PickTag* {
        for (const PickTag& tag : tags)
            if (tag.tag.get() == category) return &tag;
        return nullptr;
    };
    // Searches in the same order as GetPickTags, so both report the same priority for a category.
    // The group must not be -1 here.
    if (const PickTag* t = find(part->variants.at(static_cast<std::size_t>(variantIndex_A)).tags))
        return t->priority;
    if (const PickTag* t = find(GetVariant().tags)) return t->priority;
    throw std::runtime_error("Tag not found");
}

}  // namespace Tavo
