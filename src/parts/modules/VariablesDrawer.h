#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/foundation/variables/String_Reference.h"
#include "src/translations/TranslationVariable.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {

class StatsMenu;
struct PartDrawSettings;

// Puts part variables into the statistics menu straight from the template: as stats, texts, sliders or
// toggles, each editing the same variable of every like part shown.
class VariablesDrawer : public engine::Component {
public:
    enum class VariableType { Float = 0, String = 1, Bool = 2 };
    enum class FloatDrawType { Stat = 0, Slider = 1 };
    enum class StringDrawType { Text = 0, Stat = 1 };

    struct DrawElement {
        std::int32_t priority = 0;
        TranslationVariable label;
        VariableType variableType = VariableType::Float;
        Variables::Float_Reference floatReference;
        Variables::Bool_Reference boolReference;
        Variables::String_Reference stringReference;
        FloatDrawType floatDrawType = FloatDrawType::Stat;
        StringDrawType stringDrawType = StringDrawType::Text;
        std::string units;  // appended after a blank unless blank
        float minValue = 0.0f;
        float maxValue = 0.0f;  // a float slider covers minValue ... maxValue

        std::string Label() const;
        // The value as the row shows it, units included.
        std::string ValueText() const;
        // Where the value sits in the slider's range, 0 ... 1 inside it; 0 for an empty range.
        float Fill() const;
    };

    std::vector<DrawElement> elements;

    // One row per element for the group (like drawers of all shown parts); edits go to all of them.
    void Draw(const std::vector<VariablesDrawer*>& group, StatsMenu& menu, const PartDrawSettings& settings);
    // Drawers are alike when their elements have the same types and labels in the same order.
    std::string GroupKey() const;

    // The edits a row makes, on element `index` of every drawer of the group.
    void ToggleBool(const std::vector<VariablesDrawer*>& group, std::size_t index) const;
    void SetFill(const std::vector<VariablesDrawer*>& group, std::size_t index, float fill) const;

private:
    void DrawElementRow(const std::vector<VariablesDrawer*>& group, StatsMenu& menu, std::size_t index);
};

}  // namespace Tavo
