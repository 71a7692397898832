#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace Tavo {
class Rocket;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The panel with the time-warp speed and the player rocket's mass, thrust, thrust-to-weight ratio and part
// count, refreshed every frame.
class RocketInfoMenu : public engine::Behaviour {
public:
    engine::Ref<TextAdapter> timewarpText, massText, thrustText, thrustToWeightText, partCountText;
    engine::Ref<engine::SceneObject> menuHolder;

    struct Values {
        float mass = 0;    // t
        float thrust = 0;  // t of force
        int partCount = 0;
    };
    struct Texts {
        std::string timewarp, mass, thrust, thrustToWeight, partCount;
    };
    // What the panel reads of a rocket: body mass, the thrust of its engines and boosters as throttled
    // now, its parts.
    static Values Measure(Rocket& rocket);
    static Texts TextsFor(const Values& values, double timewarpSpeed);
    // The same into kept texts, reusing their storage.
    static void TextsFor(const Values& values, double timewarpSpeed, Texts& out);
    // The piece after the first colon, up to the next; a text without a colon is kept whole.
    static std::string AfterColon(const std::string& text);
    // The speed in its shortest plain form, then "x".
    static std::string WarpText(double speed);

protected:
    void Update() override;

private:
    Texts texts_;  // refilled every frame
};

}  // namespace Tavo::World
