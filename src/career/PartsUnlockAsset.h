#pragma once
#include "src/parts/I_TechTreeData.h"
#include "src/parts/VariantRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// A parts pack of the tech tree: buying it makes every listed variant's part available. Loaded from the
// built-in "Career_PartPacks" records; its asset name is its code name. "Basics" is owned from the start.
class PartsUnlockAsset : public I_TechTreeData {
public:
    using Registry = std::map<std::string, std::shared_ptr<const PartsUnlockAsset>>;

    static constexpr const char* kFolder = "Career_PartPacks";
    static constexpr const char* kBasics = "Basics";

    std::string name;  // the asset name, set by the loader (not read from the file)
    std::string displayName;
    std::vector<VariantRef> parts;
    bool center = false;  // how the pack's preview is laid out
    double cost = 0.0;    // funds

    std::int32_t Value() const override { return static_cast<std::int32_t>(parts.size()); }
    // Bought as an upgrade of its code name, or the always-owned "Basics".
    bool IsComplete() const override;
    bool GrayOut() const override { return !IsComplete(); }
    std::string Name_ID() const override { return name; }

    // Whether one of `parts` is a variant of the template of that name.
    bool HoldsPart(const std::string& templateName) const;

    // Every pack under "Career_PartPacks" by name, the registry the icons hold. A missing "Basics" is
    // logged here, once per load; the career then reads it as empty.
    static Registry LoadRegistry();
};

}  // namespace Tavo
