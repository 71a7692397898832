/*
 * Turns flight events into log entries. A builder first checks whether the event counts, by the
 * planet's log switches for landings, crashes, orbits and atmosphere, then picks an id, a reward
 * and a translated sentence and passes all three to the `addLog` callback. Nothing is remembered
 * here, so deciding whether an id was already achieved is left to the caller. Within one log type
 * the id's `value` tells the variants apart. Home rules use one of two tests, by code name or by
 * object.
 */
#include "src/logs/LogsModule.h"

#include "src/app/Base.h"
#include "src/foundation/util/MathUtility.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/world/Location.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// Toward zero; none for a value no 32-bit number holds, so an absurd reading never becomes an id.
std::optional<std::int32_t> WholeNumber(double value) {
    // NaN has to be refused here: both range comparisons below are false for it, so it would reach
    // the cast, which is undefined for such a value.
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // A double holds both limits exactly, so the comparison is exact too. The fraction is already
    // cut off, so 2147483647.9 still passes as 2147483647, while 2147483648.0 is refused.
    if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::string WithPlanet(const TranslationField& text, const Planet& planet) {
    return text.Inject(planet.DisplayName, "planet").GetText();
}

// The landmark a landing at `angle` is named after: the nearest in half-widths, the earlier one on a tie,
// and none beyond 1.1 half-widths of all.
const Landmark* FindLandmark(const Planet& planet, double angle) {
    // With no landmark the landing still gets its entry, with the plain text.
    if (!std::isfinite(angle)) return nullptr;
    double best = -1000.0;
    const Landmark* taken = nullptr;
    for (const engine::Ref<Landmark>& landmark : planet.landmarks) {
        if (!landmark) continue;
        const LandmarkData& data = landmark->data;
        // By the width's size: a region given the other way round has a negative width.
        const double halfWidth = std::abs(static_cast<double>(data.AngularWidth())) / 2.0;
        // A landmark centred at 10 degrees and 8 wide has a half-width of 4: a landing at 13 is 3
        // off and scores -0.75, which counts, while one at 15 scores -1.25 and does not.
        const double off =
            std::abs(MathUtility::NormalizeAngle180(static_cast<double>(data.Center()) - angle));
        // A landmark of no width scores minus infinity, or NaN for a landing right on its centre.
        // Neither passes the test below, so it is never chosen.
        const double score = -(off / halfWidth);
        if (score > best && score > -1.1) {
            best = score;
            taken = landmark.Get();
        }
    }
    return taken;
}

}  // namespace

// Without a loader no planet is home, so the rewards that are zero at home are paid in full.
bool LogsModule::IsHomeByName(const Planet& planet) {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    return loader && planet.codeName == loader->spaceCenter.address;
}

// Compares the object itself, so another planet object with the same code name is not home here,
// though it is in IsHomeByName.
bool LogsModule::IsHome(const Planet& planet) {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    return loader && loader->spaceCenter.Planet().Get() == &planet;
}

// `shortText` matters only when a landmark is found; the plain text has one form.
void LogsModule::LogLanded(const LogEntryCallback& addLog, bool landed, const Planet& planet, double angle,
                           bool shortText) {
    if (!landed || !planet.data.logs.Landed) return;
    std::string text;
    if (const Landmark* landmark = FindLandmark(planet, angle)) {
        const TranslationField& frame =
            shortText ? Texts().Landed_At_Landmark__Short() : Texts().Landed_At_Landmark();
        text = frame.Inject(planet.DisplayName, "planet")
                   .InjectText(landmark->displayName.ToText(), "landmark")
                   .GetText();
    } else {
        text = WithPlanet(Texts().Landed(), planet);
    }
    // The landmark changes the text but not the id, so landings at two landmarks of one planet
    // count as the same achievement. The reward holds at home too: a multiplier of 2 gives 100.
    addLog({LogType::Landed, 0, planet.codeName}, 50.0 * planet.RewardMultiplier(), text);
}

void LogsModule::LogDock(const LogEntryCallback& addLog, const Planet& planet, bool landed,
                         State_Orbit orbit) {
    const double m = planet.RewardMultiplier();
    if (landed) {
        // Value 0 is a docking on the ground, which pays nothing at home; value 1 below is one in
        // flight, which pays at home as well.
        addLog({LogType::Dock, 0, planet.codeName}, IsHomeByName(planet) ? 0.0 : 15.0 * m,
               WithPlanet(Texts().Docked_Surface(), planet));
        return;
    }
    // Stands for a suborbital flight and for a state the switch doesn't name.
    const TranslationField* text = &Texts().Docked_Suborbital();
    switch (orbit) {
        case State_Orbit::Low:
            text = &Texts().Docked_Orbit_Low();
            break;
        case State_Orbit::Trans:
            text = &Texts().Docked_Orbit_Transfer();
            break;
        case State_Orbit::High:
            text = &Texts().Docked_Orbit_High();
            break;
        case State_Orbit::Esc:
            text = &Texts().Docked_Escape();
            break;
        default:
            break;
    }
    // The orbit picks only the words: a docking in low orbit and one in high orbit of the same
    // planet share id and reward.
    addLog({LogType::Dock, 1, planet.codeName}, 10.0 * m, WithPlanet(*text, planet));
}

void LogsModule::LogChangedSOI(const LogEntryCallback& addLog, const Planet& newPlanet,
                               const Planet& oldPlanet) {
    // Going from a planet to its moon logs value 0 with the moon's name, and coming back logs
    // value 1, again with the moon's name. A change where the old body is not the new one's parent
    // counts as an escape. The 10 funds are not scaled by the multiplier.
    if (newPlanet.parentBody.Get() == &oldPlanet)
        addLog({LogType::Changed_SOI, 0, newPlanet.codeName}, 10.0,
               WithPlanet(Texts().Entered_SOI(), newPlanet));
    else
        addLog({LogType::Changed_SOI, 1, oldPlanet.codeName}, 10.0,
               WithPlanet(Texts().Escaped_SOI(), oldPlanet));
}

void LogsModule::LogLeftCapsule(const LogEntryCallback& addLog, const Planet& planet, bool landed,
                                State_Orbit orbit) {
    const double m = planet.RewardMultiplier();
    if (landed) {
        addLog({LogType::LeftCapsule, 0, planet.codeName}, IsHomeByName(planet) ? 0.0 : 10.0 * m,
               WithPlanet(Texts().EVA_Surface(), planet));
        return;
    }
    // These numbers are this log's own and become part of the id. Ids have JSON members and are
    // compared by value, so renumbering a case would stop it matching ids stored earlier.
    std::int32_t value = 5;
    const TranslationField* text = &Texts().EVA_Suborbital();
    switch (orbit) {
        case State_Orbit::Low:
            value = 1;
            text = &Texts().EVA_Orbit_Low();
            break;
        case State_Orbit::High:
            value = 2;
            text = &Texts().EVA_Orbit_High();
            break;
        case State_Orbit::Esc:
            value = 3;
            text = &Texts().EVA_Escape();
            break;
        case State_Orbit::Trans:
            value = 4;
            text = &Texts().EVA_Orbit_Transfer();
            break;
        default:
            break;
    }
    // Off the ground only a high orbit pays: with a multiplier of 3 it gives 30, and the other
    // states are logged with 0.
    addLog({LogType::LeftCapsule, value, planet.codeName}, orbit == State_Orbit::High ? 10.0 * m : 0.0,
           WithPlanet(*text, planet));
}

void LogsModule::LogRecovery(const LogEntryCallback& addLog, const Location& location, bool recovered) {
    const Planet* planet = location.planet.Get();
    if (!recovered || !planet || !IsHomeByName(*planet)) return;
    // The id carries no planet and no value, so all recoveries have the same id.
    addLog({LogType::Null, 0, std::nullopt}, 0.0, WithPlanet(Texts().Recover_Home(), *planet));
}

void LogsModule::LogCrash(const LogEntryCallback& addLog, const Planet& planet) {
    if (!planet.data.logs.Crash) return;
    addLog({LogType::Crash, 0, planet.codeName}, 0.0, WithPlanet(Texts().Crashed_Into_Terrain(), planet));
}

void LogsModule::LogCollectedRock(const LogEntryCallback& addLog, const Planet& planet, double) {
    addLog({LogType::CollectedRock, 0, planet.codeName},
           IsHomeByName(planet) ? 0.0 : 10.0 * planet.RewardMultiplier(),
           WithPlanet(Texts().Collected_Rock(), planet));
}

void LogsModule::LogReentry(const LogEntryCallback& addLog, const Planet& planet, double temperature) {
    // The whole reading becomes the id's value: 1234.2 and 1234.9 give the same id, 1235.0
    // another. The text is made from the same whole number, so the two agree.
    const std::optional<std::int32_t> value = WholeNumber(temperature);
    if (!value) return;
    const std::string text =
        Texts()
            .Survived_Reentry()
            .Inject(planet.DisplayName, "planet")
            .InjectText(Units::FormatTemperature(static_cast<float>(*value)), "temperature")
            .GetText();
    addLog({LogType::Reentry, *value, planet.codeName}, 0.0, text);
}

void LogsModule::LogAtmosphere(const LogEntryCallback& addLog, const Planet& planet,
                               State_Atmosphere newLayer, State_Atmosphere oldLayer, bool suppressEntering) {
    if (!planet.data.logs.Atmosphere) return;
    using L = State_Atmosphere;
    // Rewards are passed on as given, without the planet's multiplier, unlike those of orbits.
    const auto add = [&](std::int32_t value, double reward, const TranslationField& text) {
        addLog({LogType::Atmosphere, value, planet.codeName}, reward, WithPlanet(text, planet));
    };
    // Only a step between neighbouring layers is logged; a jump from Lower straight to Outside
    // matches no case. `suppressEntering` silences the two inward steps and leaves the outward
    // ones alone.
    if (newLayer == L::Lower && oldLayer == L::Upper) {
        if (!suppressEntering) add(0, 0.0, Texts().Entered_Lower_Atmosphere());
    } else if (newLayer == L::Upper && oldLayer == L::Outside) {
        if (!suppressEntering) add(1, 0.0, Texts().Entered_Upper_Atmosphere());
    } else if (newLayer == L::Upper && oldLayer == L::Lower) {
        // On the way up from home this step stays silent, and the first entry comes on leaving the
        // upper layer.
        if (!IsHome(planet)) add(2, 0.0, Texts().Left_Lower_Atmosphere());
    } else if (newLayer == L::Outside && oldLayer == L::Upper) {
        // Home and other planets share value 3 and differ in text and reward.
        if (IsHome(planet))
            add(3, 50.0, Texts().Reached_Karman_Line());
        else
            add(3, 15.0, Texts().Left_Upper_Atmosphere());
    }
}

void LogsModule::LogFlag(const LogEntryCallback& addLog, const Planet& planet, double) {
    addLog({LogType::Flag, 0, planet.codeName}, IsHomeByName(planet) ? 0.0 : 10.0 * planet.RewardMultiplier(),
           WithPlanet(Texts().Planted_Flag(), planet));
}

void LogsModule::LogOrbit(const LogEntryCallback& addLog, const Planet& planet, State_Orbit newState,
                          State_Orbit currentState, State_Orbit previousState) {
    if (!planet.data.logs.Orbit) return;
    using S = State_Orbit;
    const double m = planet.RewardMultiplier();
    const auto add = [&](std::int32_t value, double reward, const TranslationField& text) {
        // The amounts below are before the multiplier: 20 with a multiplier of 1.5 pays 30.
        addLog({LogType::Orbit, value, planet.codeName}, reward * m, WithPlanet(text, planet));
    };
    // The pair of new and current state picks the case, and a pair not listed logs nothing. High
    // orbit has value 3 whether reached from an escape or a transfer, so the two share an id
    // although they pay 15 and 25. `previousState` only chooses the words for a descent to low
    // orbit: Esc, then Trans, then Low reads as a capture.
    if (newState == S::High && currentState == S::Esc)
        add(3, 15.0, Texts().Capture_High_Orbit());
    else if (newState == S::High && currentState == S::Trans)
        add(3, 25.0, Texts().Reached_High_Orbit());
    else if (newState == S::Low && currentState == S::Trans)
        add(1, 20.0, previousState == S::Esc ? Texts().Capture_Low_Orbit() : Texts().Descend_Low_Orbit());
    else if (newState == S::Low && currentState == S::Sub)
        add(0, IsHome(planet) ? 60.0 : 20.0, Texts().Reached_Low_Orbit());
}

void LogsModule::LogHeight(const LogEntryCallback& addLog, double height) {
    const std::optional<std::int32_t> value = WholeNumber(height);
    if (!value) return;
    // Compared as whole numbers, so the two special heights match exactly; 5000, for one, pays 10.
    const double reward = *value == 15000 ? 20.0 : *value == 10000 ? 15.0 : 10.0;
    const std::string shown =
        height > 2000.0 ? Units::FormatKilometers(*value) : Units::FormatDistance(height, false);
    // The id names no planet, so the same height over two bodies is one achievement.
    addLog({LogType::Height, *value, std::nullopt}, reward,
           Texts().Reached_Height().InjectText(shown, "height").GetText());
}

}  // namespace Tavo
