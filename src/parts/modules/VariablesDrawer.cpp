/*
 * Builds menu rows from a list of described variables and writes edits back to a whole group of
 * drawers. Draw walks the elements, and DrawElementRow picks the row kind from the variable type
 * and draw type. Live rows read through callbacks bound to this drawer's element, while taps and
 * drags go through StatChange::Record into ToggleBool or SetFill, which write the element at the
 * same index in the group's drawers. The callbacks refer to entries of `elements`, so that vector
 * must not be resized while rows are in use.
 */
#include "src/parts/modules/VariablesDrawer.h"

#include "src/foundation/util/NumberText.h"
#include "src/parts/Part.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"

#include <algorithm>
#include <cctype>

namespace Tavo {

namespace {

const char* TypeName(VariablesDrawer::VariableType type) {
    switch (type) {
        case VariablesDrawer::VariableType::Float:
            return "Float";
        case VariablesDrawer::VariableType::String:
            return "String";
        case VariablesDrawer::VariableType::Bool:
            return "Bool";
    }
    // Reached only when the type holds a number outside the enum; such an element still adds its
    // label to GroupKey, and DrawElementRow draws no row for it.
    return "";
}

// Subscribes a row's refresh to a reference while the row exists.
template <class Reference>
StatsMenu::Register Subscribe(Reference& reference) {
    return [&reference](const engine::Handler<>& refresh) { reference.OnChange() += refresh; };
}
template <class Reference>
StatsMenu::Register Unsubscribe(Reference& reference) {
    return [&reference](const engine::Handler<>& refresh) { reference.OnChange() -= refresh; };
}

}  // namespace

std::string VariablesDrawer::DrawElement::Label() const {
    const TranslationField* field = label.Field();
    return field ? field->ToText() : std::string();
}

std::string VariablesDrawer::DrawElement::ValueText() const {
    std::string text;
    // A Bool would take the string branch too, but its toggle row does not ask for this text.
    if (variableType == VariableType::Float)
        text = NumberText::Shortest(floatReference.Value());
    else
        text = stringReference.Value().value_or(std::string());
    // Missing or blank units add nothing, because all_of is true for an empty range. The unsigned
    // char parameter matters: std::isspace is undefined for most negative values, which bytes of
    // UTF-8 text can be as plain char.
    if (!std::all_of(units.begin(), units.end(), [](unsigned char c) { return std::isspace(c); }))
        text += " " + units;
    return text;
}

float VariablesDrawer::DrawElement::Fill() const {
    const float range = maxValue - minValue;
    // A template with an empty range would divide by zero.
    if (!(range != 0.0f)) return 0.0f;
    // With a range of 10 ... 30 and a value of 15 this gives 5 / 20 = 0.25; a value of 40 gives
    // 1.5, as nothing is clamped here.
    return (floatReference.Value() - minValue) / range;
}

std::string VariablesDrawer::GroupKey() const {
    std::string key;
    // A Float labelled Speed followed by a Bool labelled Lights gives "FloatSpeedBoolLights".
    for (const DrawElement& element : elements) key += TypeName(element.variableType) + element.Label();
    return key;
}

void VariablesDrawer::ToggleBool(const std::vector<VariablesDrawer*>& group, std::size_t index) const {
    // Read once: a mixed selection becomes uniform.
    const bool value = !elements[index].boolReference.Value();
    for (VariablesDrawer* drawer : group)
        if (index < drawer->elements.size()) drawer->elements[index].boolReference.SetValue(value);
}

void VariablesDrawer::SetFill(const std::vector<VariablesDrawer*>& group, std::size_t index,
                              float fill) const {
    // `index` must be valid for this drawer, which supplies the range; the bounds check below
    // covers the group's drawers and skips shorter ones.
    const DrawElement& element = elements[index];
    const float t = std::clamp(fill, 0.0f, 1.0f);
    // This drawer's range counts for the group: a fill of 0.25 on 10 ... 30 writes 15 to the
    // others as well, even if their own ranges differ.
    const float value = element.minValue + (element.maxValue - element.minValue) * t;
    for (VariablesDrawer* drawer : group)
        if (index < drawer->elements.size()) drawer->elements[index].floatReference.SetValue(value);
}

void VariablesDrawer::Draw(const std::vector<VariablesDrawer*>& group, StatsMenu& menu,
                           const PartDrawSettings& settings) {
    // The picker's information rows edit nothing.
    if (!settings.buildStats && !settings.worldStats) return;
    for (std::size_t i = 0; i < elements.size(); ++i) DrawElementRow(group, menu, i);
}

void VariablesDrawer::DrawElementRow(const std::vector<VariablesDrawer*>& group, StatsMenu& menu,
                                     std::size_t index) {
    DrawElement& element = elements[index];
    // The lambdas hold a reference, so a row shows the element as it is when asked, not as it was
    // when drawn.
    StatsMenu::Text label = [&element] { return element.Label(); };
    StatsMenu::Text value = [&element] { return element.ValueText(); };
    switch (element.variableType) {
        case VariableType::Bool:
            menu.DrawToggle(
                element.priority, label,
                [this, group, index] {
                    StatChange::Record(
                        StatChange::PartsOf(group), [this, group, index] { ToggleBool(group, index); }, true);
                },
                [&element] { return element.boolReference.Value(); }, Subscribe(element.boolReference),
                Unsubscribe(element.boolReference));
            return;
        case VariableType::String:
            if (element.stringDrawType == StringDrawType::Text) {
                // Taken now: this row keeps the text the menu opened with.
                menu.DrawText(element.priority, element.stringReference.Value().value_or(std::string()));
                return;
            }
            menu.DrawStat_Separate(element.priority, label, value, {}, Subscribe(element.stringReference),
                                   Unsubscribe(element.stringReference));
            return;
        case VariableType::Float:
            if (element.floatDrawType == FloatDrawType::Stat) {
                menu.DrawStat_Separate(element.priority, label, value, {}, Subscribe(element.floatReference),
                                       Unsubscribe(element.floatReference));
                return;
            }
            menu.DrawSlider_Separate(
                element.priority, label, value, {}, [&element] { return element.Fill(); },
                [this, group, index](float fill, bool touchStart) {
                    StatChange::Record(
                        StatChange::PartsOf(group),
                        [this, group, index, fill] { SetFill(group, index, fill); }, touchStart);
                },
                Subscribe(element.floatReference), Unsubscribe(element.floatReference));
            return;
    }
}

}  // namespace Tavo
