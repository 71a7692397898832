#include "src/world_base/SurfaceRock.h"

#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"

#include "src/translations/TranslationState.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace Tavo {

long SurfaceRock::GetRockID(double angle, const Planet& planet) {
    const double f = std::fmod(angle / (2.0 * std::numbers::pi) + 10.0, 1.0);
    const double circumference = 2.0 * std::numbers::pi * planet.Radius();
    return static_cast<long>(f * circumference * 100.0);
}

Location SurfaceRock::Location() const {
    const WorldView* view = WorldView::main.Get();
    return Tavo::Location(view ? view->ViewLocation().planet : nullptr, Double2(), Double2());
}

engine::Vector3 SurfaceRock::Select_MenuPosition() const {
    return transform()->position();
}

std::string SurfaceRock::Select_DisplayName() const {
    return TranslationState::current().Planets_Rock().ToText();
}

std::string SurfaceRock::Select_EndMissionText() const {
    return TranslationState::current().Collect_Rock().ToText();
}

}  // namespace Tavo
