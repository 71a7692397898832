#pragma once
#include "src/input/Touchable.h"

#include "engine/core/Object.h"

#include <memory>

namespace Tavo {

// A touchable held across frames: reads as null once a touchable that is an engine object is destroyed,
// so a button destroyed while pressed is never called again.
class TouchableRef {
public:
    TouchableRef() = default;
    TouchableRef(Touchable* touchable) : touchable_(touchable) {
        if (auto* object = dynamic_cast<engine::Object*>(touchable)) life_ = object->lifeToken();
    }

    Touchable* Get() const { return touchable_ && (!life_ || life_->object) ? touchable_ : nullptr; }
    Touchable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Touchable* touchable_ = nullptr;
    std::shared_ptr<const engine::LifeToken> life_;
};

}  // namespace Tavo
