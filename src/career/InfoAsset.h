#pragma once
#include "src/parts/I_TechTreeData.h"

#include <cstdint>
#include <string>

namespace Tavo {

// An information card of the tech tree: text only, never bought, always drawn grey, worth nothing in the
// progress count. A built-in record; its asset name is its code name.
class InfoAsset : public I_TechTreeData {
public:
    std::string name;  // the asset name, set by the loader (not read from the file)
    std::string title;
    std::string info;

    const std::string& CodeName() const { return name; }

    std::int32_t Value() const override { return 0; }
    bool IsComplete() const override { return false; }
    bool GrayOut() const override { return true; }
    std::string Name_ID() const override { return name; }
};

}  // namespace Tavo
