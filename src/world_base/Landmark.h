#pragma once
#include "src/world_base/LandmarkData.h"

#include "src/foundation/util/Double2.h"
#include "src/translations/TranslationField.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Tavo {

class Planet;

// A named surface region of a planet, one per entry of its data, on the planet's object: its marker on
// the ground and its name in the current language.
class Landmark : public engine::Component {
public:
    LandmarkData data;
    engine::Ref<Planet> planet;
    Double2 position;  // the marker on the ground, relative to the planet centre
    TranslationField displayName;

    void Initialize(const LandmarkData& landmarkData, Planet* owner);

    // The text-table key of a built-in landmark name (its words joined by underscores); empty for a name
    // the table does not translate.
    static std::string_view TranslationKey(std::string_view name);

protected:
    void OnDestroy() override;

private:
    void UpdateDisplayName();

    bool subscribed = false;
};

}  // namespace Tavo
