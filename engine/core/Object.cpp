#include "engine/core/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<LifeToken>()) {
    life_->object = this;
}

Object::~Object() {
    // Covers objects freed without going through the engine's destroy path (e.g. test fixtures).
    life_->destroying = true;
    life_->object = nullptr;
}

}  // namespace engine
