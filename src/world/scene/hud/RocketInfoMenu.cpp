/*
 * Once per update the player rocket is measured, the numbers are formatted into kept strings, and
 * each string goes to its text widget if that is set. Measuring and formatting are static and hold
 * no menu state, so they can be used without a menu. With no rocket the default zeros are
 * formatted, and the time-warp text is still refreshed.
 */
#include "src/world/scene/hud/RocketInfoMenu.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/PartHolder.h"
#include "src/parts/Units.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace Tavo::World {

// A missing body or part holder leaves its values at zero. Thrusts add up as plain sizes whatever
// their direction: two engines of 100 at half throttle give 100 even when they point apart.
RocketInfoMenu::Values RocketInfoMenu::Measure(Rocket& rocket) {
    Values values;
    if (engine::RigidBody* body = rocket.rb2d.Get()) values.mass = body->mass();
    if (PartHolder* holder = rocket.partHolder.Get()) {
        for (EngineModule* engine : holder->GetModules<EngineModule>())
            values.thrust += engine->thrust.Value() * engine->throttle_Out.Value();
        for (BoosterModule* booster : holder->GetModules<BoosterModule>())
            values.thrust += booster->thrustVector.Value().Magnitude() * booster->throttle_Out.Value();
        values.partCount = static_cast<int>(holder->parts.size());
    }
    return values;
}

namespace {

// Returns a view into the caller's text, so it must not outlive that text. Spaces are kept: "A:
// 12: x" gives " 12", cut between the colons at 1 and 5.
std::string_view AfterColonOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return text;
    const std::size_t next = text.find(':', colon + 1);
    return text.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1);
}

}  // namespace

std::string RocketInfoMenu::AfterColon(const std::string& text) {
    return std::string(AfterColonOf(text));
}

std::string RocketInfoMenu::WarpText(double speed) {
    return fmt::format("{}x", speed);
}

RocketInfoMenu::Texts RocketInfoMenu::TextsFor(const Values& values, double timewarpSpeed) {
    // A body not simulated yet may weigh nothing: no ratio rather than an infinite one.
    Texts texts;
    TextsFor(values, timewarpSpeed, texts);
    return texts;
}

void RocketInfoMenu::TextsFor(const Values& values, double timewarpSpeed, Texts& out) {
    // The test on mass also turns away NaN, which is never greater than zero. A thrust of 30 on a
    // mass of 20 gives 1.5.
    const float ratio = values.mass > 0 && std::isfinite(values.mass) ? values.thrust / values.mass : 0.0f;
    // Kept per thread: the formatting below never comes back here.
    static thread_local std::string formatted;
    // One buffer serves all three formats and the cut piece points into it, so each piece must be
    // copied out before the next call overwrites the buffer.
    Units::FormatMass(values.mass, true, 2, formatted);
    out.mass.assign(AfterColonOf(formatted));
    Units::FormatThrust(values.thrust, formatted);
    out.thrust.assign(AfterColonOf(formatted));
    Units::FormatThrustToWeight(ratio, formatted);
    out.thrustToWeight.assign(AfterColonOf(formatted));
    out.partCount = fmt::format("{}", values.partCount);
    out.timewarp = WarpText(timewarpSpeed);
}

void RocketInfoMenu::Update() {
    Values values;
    Player* player = PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
    if (auto* rocket = dynamic_cast<Rocket*>(player)) {
        // The holder is only ever switched on here, and only when it is off.
        if (engine::SceneObject* holder = menuHolder.Get(); holder && !holder->activeSelf())
            holder->SetActive(true);
        values = Measure(*rocket);
    }
    Texts& texts = texts_;
    // Without a world clock the speed is shown as normal time, a factor of 1.
    TextsFor(values, WorldTime::main ? WorldTime::main->timewarpSpeed : 1.0, texts);
    if (TextAdapter* text = massText.Get()) text->SetText(texts.mass);
    if (TextAdapter* text = thrustText.Get()) text->SetText(texts.thrust);
    if (TextAdapter* text = thrustToWeightText.Get()) text->SetText(texts.thrustToWeight);
    if (TextAdapter* text = partCountText.Get()) text->SetText(texts.partCount);
    if (TextAdapter* text = timewarpText.Get()) text->SetText(texts.timewarp);
}

}  // namespace Tavo::World
