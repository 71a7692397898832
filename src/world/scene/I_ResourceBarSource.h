#pragma once

namespace Tavo {
class ResourceType;
namespace Variables {
class Double_Reference;
}
}  // namespace Tavo

namespace Tavo::World {

// Something the flight resource bars show: a tank or a booster. The bars group sources by resource type
// and by equal fill and wet mass.
class I_ResourceBarSource {
public:
    virtual ~I_ResourceBarSource() = default;

    virtual float WetMass() const = 0;
    // The fill fraction, 0 to 1.
    virtual Variables::Double_Reference& PercentVariable() = 0;
    virtual const Tavo::ResourceType* ResourceType() const = 0;
};

}  // namespace Tavo::World
