/*
 * Places a planet's landmark on the ground and keeps its name in the current language.
 * Planet::SetupData calls Initialize once the planet's terrain is ready; after that the
 * language-change event drives UpdateDisplayName until OnDestroy removes the handler.
 */
#include "src/world_base/Landmark.h"

#include "src/world_base/Planet.h"

#include "src/translations/TranslationState.h"

#include "engine/core/Handler.h"

#include <array>
#include <utility>

namespace Tavo {

namespace {

// The landmarks the text table translates, by the name planet files give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTranslatedNames{{
    {"Olympus Mons", "Olympus_Mons"},
    {"Gale Crater", "Gale_Crater"},
    {"Tycho Crater", "Tycho_Crater"},
    {"Utopia Planitia", "Utopia_Planitia"},
    {"Copernicus Crater", "Copernicus_Crater"},
    {"Caloris Planitia", "Caloris_Planitia"},
    {"Lavinia Planitia", "Lavinia_Planitia"},
    {"Sea of Serenity", "Sea_of_Serenity"},
    {"Maxwell Montes", "Maxwell_Montes"},
    {"Ocean of Storms", "Ocean_of_Storms"},
    {"Sea of Tranquility", "Sea_of_Tranquility"},
    {"Valles Marineris", "Valles_Marineris"},
    {"Jezero Crater", "Jezero_Crater"},
    {"Hellas Planitia", "Hellas_Planitia"},
    {"Arcadia Planitia", "Arcadia_Planitia"},
    {"Borealis Planitia", "Borealis_Planitia"},
    {"Atalanta Planitia", "Atalanta_Planitia"},
}};

}  // namespace

// A linear search with an exact, case-sensitive match; the returned view points at a literal, so
// it stays valid for the whole run.
std::string_view Landmark::TranslationKey(std::string_view name) {
    for (const auto& [landmark, key] : kTranslatedNames)
        if (landmark == name) return key;
    return {};
}

void Landmark::Initialize(const LandmarkData& landmarkData, Planet* owner) {
    data = landmarkData;
    planet = owner;
    const double angle = data.angle * 0.017453292;
    // Asks the owner for its radius and terrain height, so both must be set up before this call.
    // Without an owner the marker sits at the centre.
    position = owner ? Double2::CosSin(angle, owner->Radius() + owner->GetTerrainHeightAtAngle(angle))
                     : Double2::zero();
    // A repeated Initialize only refreshes the name, so the handler is registered once and the
    // single removal in OnDestroy matches it.
    if (subscribed) {
        UpdateDisplayName();
        return;
    }
    subscribed = true;
    TranslationState::onChange() += engine::Handler<>::Bind(this, &Landmark::UpdateDisplayName);
}

void Landmark::UpdateDisplayName() {
    const std::string_view key = TranslationKey(data.name);
    const TranslationField* field = key.empty() ? nullptr : TranslationState::GetField(key);
    // Falls back to the name from the file both when the table has no key for it and when the key
    // has no field.
    displayName = field ? *field : TranslationField::FromText(data.name);
}

void Landmark::OnDestroy() {
    if (!subscribed) return;
    subscribed = false;
    // The handler is bound to this object, so it must be gone before the object is.
    TranslationState::onChange() -= engine::Handler<>::Bind(this, &Landmark::UpdateDisplayName);
}

}  // namespace Tavo
