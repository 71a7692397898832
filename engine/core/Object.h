#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an engine object and every weak reference to it. `object` is cleared once the
// object's destruction has finished, so references read as absent instead of dangling.
struct LifeToken {
    Object* object = nullptr;
    bool destroying = false;  // true from the moment the object starts its destroy callbacks
};

// Base of every engine object that others may hold references to (scene objects, components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Present until destruction has finished, including while the object runs its own destroy callbacks.
    bool IsAlive() const { return life_->object != nullptr; }
    bool IsDestroying() const { return life_->destroying; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void BeginDestroying() { life_->destroying = true; }
    void FinishDestroying() { life_->object = nullptr; }

private:
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
