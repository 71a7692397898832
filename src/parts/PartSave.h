#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonProperty.h"
#include "src/foundation/io/JsonRecord.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/foundation/util/OrderedMap.h"
#include "src/parts/Orientation.h"
#include "src/parts/rendering/BurnMark.h"

#include "engine/math/Vector2.h"

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

class Part;

// The saved form of one part, embedded in rocket records and blueprints. Released saves depend on the
// member names: "n" and "N", "t" and "T" are different members.
class PartSave {
public:
    using Numbers = OrderedMap<std::string, double>;
    using Toggles = OrderedMap<std::string, bool>;
    using Texts = OrderedMap<std::string, std::optional<std::string>>;

    std::string name;  // the template's; empty: a placeholder without one
    engine::Vector2 position{0.0f, 0.0f};
    Orientation orientation{1.0f, 1.0f, 0.0f};
    float temperature = -std::numeric_limits<float>::infinity();  // never heated
    Numbers NUMBER_VARIABLES;
    Toggles TOGGLE_VARIABLES;
    Texts TEXT_VARIABLES;
    std::optional<BurnMark::BurnSave> burns;  // only once burned

    PartSave() = default;
    // The part's current state: its object's name, local position, orientation, temperature, burn and
    // the variables flagged for saving.
    explicit PartSave(Part& part);

    static std::vector<PartSave> CreateSaves(const std::vector<Part*>& parts);

    // Empty variable maps (and an empty name) are left out of the text.
    static constexpr auto JsonMembers() {
        return std::tuple{JsonProperty("n", &PartSave::NameJson, &PartSave::SetNameJson),
                          JsonField("p", &PartSave::position),
                          JsonField("o", &PartSave::orientation),
                          JsonField("t", &PartSave::temperature),
                          JsonProperty("N", &PartSave::NumbersJson, &PartSave::SetNumbersJson),
                          JsonProperty("B", &PartSave::TogglesJson, &PartSave::SetTogglesJson),
                          JsonProperty("T", &PartSave::TextsJson, &PartSave::SetTextsJson),
                          JsonField("burns", &PartSave::burns)};
    }

private:
    template <class M>
    static std::optional<M> Present(const M& value) {
        return value.empty() ? std::nullopt : std::optional<M>(value);
    }

    std::optional<std::string> NameJson() const { return Present(name); }
    void SetNameJson(std::optional<std::string> value) { name = value.value_or(""); }
    std::optional<Numbers> NumbersJson() const { return Present(NUMBER_VARIABLES); }
    void SetNumbersJson(std::optional<Numbers> value) { NUMBER_VARIABLES = value.value_or(Numbers{}); }
    std::optional<Toggles> TogglesJson() const { return Present(TOGGLE_VARIABLES); }
    void SetTogglesJson(std::optional<Toggles> value) { TOGGLE_VARIABLES = value.value_or(Toggles{}); }
    std::optional<Texts> TextsJson() const { return Present(TEXT_VARIABLES); }
    void SetTextsJson(std::optional<Texts> value) { TEXT_VARIABLES = value.value_or(Texts{}); }
};

template <>
struct JsonRecord<Orientation> {
    static constexpr auto Members() {
        return std::tuple{JsonField("x", &Orientation::x), JsonField("y", &Orientation::y),
                          JsonField("z", &Orientation::z)};
    }
};

template <>
struct JsonRecord<BurnMark::BurnSave> {
    static constexpr auto Members() {
        using B = BurnMark::BurnSave;
        return std::tuple{JsonField("angle", &B::angle), JsonField("intensity", &B::intensity),
                          JsonField("x", &B::x), JsonField("top", &B::top), JsonField("bottom", &B::bottom)};
    }
};

}  // namespace Tavo
