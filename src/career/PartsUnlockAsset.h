#pragma once
#include "src/parts/I_TechTreeData.h"
#include "src/parts/VariantRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {

// A parts pack of the tech tree: buying it makes every listed variant's part available. Loaded from the
// built-in "Career_PartPacks" records; its asset name is its code name.
class PartsUnlockAsset : public I_TechTreeData {
public:
    std::string name;  // the asset name, set by the loader (not read from the file)
    std::string displayName;
    std::vector<VariantRef> parts;
    bool center = false;  // how the pack's preview is laid out
    double cost = 0.0;

    // Placeholders until the tech tree data is completed here.
    std::int32_t Value() const override { return static_cast<std::int32_t>(parts.size()); }
    bool IsComplete() const override { return name == "Basics"; }
    bool GrayOut() const override { return !IsComplete(); }
    std::string Name_ID() const override { return name; }
};

}  // namespace Tavo
