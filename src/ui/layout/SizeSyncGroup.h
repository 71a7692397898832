#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

class SizeFollower;

// Makes its followers as large as the largest of them, every frame.
class SizeSyncGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<SizeFollower>> elements;
    engine::Vector2 size{0, 0};

protected:
    void Update() override;
};

}  // namespace Tavo
