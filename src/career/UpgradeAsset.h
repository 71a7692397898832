#pragma once
#include "src/parts/I_TechTreeData.h"

#include <cstdint>
#include <string>

namespace Tavo {

// An upgrade of the tech tree: a bought code name that features ask for ("Liquids 1" brings the throttle).
// A built-in record; its asset name is its code name.
class UpgradeAsset : public I_TechTreeData {
public:
    std::string name;  // the asset name, set by the loader (not read from the file)
    std::string title;
    std::string description;
    double cost = 0.0;  // funds

    const std::string& CodeName() const { return name; }

    std::int32_t Value() const override { return 1; }
    // The open career record lists it (false with no career manager, which holds no record).
    bool IsComplete() const override;
    bool GrayOut() const override { return !IsComplete(); }
    std::string Name_ID() const override { return name; }
};

}  // namespace Tavo
