#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

class InterfaceFields;
class SizeSyncGroup;

// Sizes its own rectangle every frame from reference rectangles (scaled, plus an offset, at least a
// minimum), or to its group's common size.
class SizeFollower : public engine::Behaviour {
public:
    struct Reference {
        engine::Ref<engine::RectTransform> reference;
        float scale = 1;
    };

    std::vector<Reference> horizontalReferences;
    std::vector<Reference> verticalReferences;
    std::vector<engine::Ref<engine::RectTransform>> layoutsToUpdate;
    engine::Ref<SizeSyncGroup> syncGroup;
    engine::Vector2 currentSize;

    engine::Vector2 Offset() const { return offset_; }
    void SetOffset(engine::Vector2 value);
    engine::Vector2 MinimumSize() const { return minimumSize_; }
    void SetMinimumSize(engine::Vector2 value);

    engine::Vector2 ComputeSize();
    void UpdateUI();

protected:
    void OnCreate() override;
    void Update() override { UpdateUI(); }

private:
    friend class InterfaceFields;  // templates give the offset and minimum directly

    engine::RectTransform* OwnRect();

    engine::Vector2 offset_{0, 0};
    engine::Vector2 minimumSize_{0, 0};
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace Tavo
