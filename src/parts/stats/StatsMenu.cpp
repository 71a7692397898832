/*
 * Builds a popup menu out of cloned row templates and keeps the rows' contents up to date while it
 * is open. The Draw methods, apart from the title, only queue rows; Open runs the build function,
 * sorts the queue and then runs each row's create action. A row's create, refresh and input
 * handlers share its widgets through a shared_ptr, because they run long after the Draw call has
 * returned. Close lets the rows unregister their refresh handlers before it destroys their
 * objects.
 */
#include "src/parts/stats/StatsMenu.h"

#include "src/foundation/util/MathUtility.h"
#include "src/input/InputStayData.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Tavo {
namespace {

constexpr const char* kColon = ":";
constexpr const char* kFullWidthColon = "\xEF\xBC\x9A";  // U+FF1A
constexpr float kSliderStep = 0.05f;

// Keeps the labels of stat, slider and toggle rows on one line; values and button texts are shown
// as they come.
std::string SpacesForLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The closure holds its own copy, since the row reads the text after the caller's string may be
// gone.
StatsMenu::Text Fixed(const std::string& text) {
    return [text] { return text; };
}

// One piece of a "label: value" text, split afresh each time it is read.
StatsMenu::Text Piece(StatsMenu::Text whole, int index) {
    return [whole = std::move(whole), index] { return StatsMenu::SplitLabelValue(index, whole()); };
}

engine::TextLabel* Label(const engine::SceneObject& row, std::string_view name) {
    return ComponentUtils::FindByName<engine::TextLabel>(row.transform(), name);
}

// The texts a stat and a slider row share.
struct StatTexts {
    engine::Ref<engine::TextLabel> label, value, size;

    void Find(const engine::SceneObject& row) {
        label = Label(row, "Label Text");
        value = Label(row, "Value Text");
        size = Label(row, "Value Size");
    }
    // The size label falls back on the value label's text, so the value has to be written first.
    void Refresh(const StatsMenu::Text& labelText, const StatsMenu::Text& valueText,
                 const StatsMenu::Text& sizeText) {
        if (label) label->SetText(SpacesForLineBreaks(labelText()));
        if (value) value->SetText(valueText());
        if (size) size->SetText(sizeText ? sizeText() : (value ? value->text() : std::string()));
    }
};

float RectHeight(const engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->rect().height : 0.0f;
}

}  // namespace

// Open clears `notOpenedYet`, so a menu that was opened before this runs is not closed again.
void StatsMenu::OnCreate() {
    if (notOpenedYet) Close();
    // Templates stay inactive and serve only as sources; CreateRowObject activates each copy.
    for (engine::SceneObject* row :
         {spaceTemplate.Get(), textTemplate.Get(), statTemplate.Get(), statBackTemplate.Get(),
          toggleTemplate.Get(), sliderTemplate.Get(), buttonTemplate.Get(), fullButtonTemplate.Get()})
        if (row) row->SetActive(false);
}

MenuOpenState StatsMenu::Open(Condition condition, const std::function<void(StatsMenu&)>& build,
                              bool skipAnimation, const Action& openAction, const Action& closeAction) {
    notOpenedYet = false;
    // Ends the previous menu first, with its close actions and unregistering, so that the build
    // starts without old rows or title.
    Close();
    if (build) build(*this);

    // Higher priorities come first and equal ones keep the order they were drawn in: rows drawn
    // with 5, 10, 5 appear as 10, then the first 5, then the second.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.index < b.index;
    });
    // The queue is emptied before any row is created, so the next build numbers its rows from zero
    // again.
    std::vector<Row> sorted = std::move(rows);
    rows.clear();
    for (std::size_t i = 0; i < sorted.size();) {
        if (!sorted[i].isStat) {
            sorted[i++].createAction();
            continue;
        }
        // Neighbouring stat rows share one backing panel. It is created ahead of them and gets its
        // height once they have been counted; a row of another kind between two stats starts a new
        // panel.
        engine::SceneObject* back = CreateRowObject(*statBackTemplate);
        int count = 0;
        for (; i < sorted.size() && sorted[i].isStat; ++i, ++count) sorted[i].createAction();
        // The gaps lie only between rows: three rows of height 40 with a spacing of 5 need 3 * 40
        // + 2 * 5 = 130.
        const float spacing = statsHolderLayout ? statsHolderLayout->Spacing() : 0.0f;
        if (engine::SceneObject* panel = back->Find("Back"))
            if (auto* rect = panel->GetComponent<engine::RectTransform>())
                rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                static_cast<float>(count) * RectHeight(*statTemplate) +
                                                    static_cast<float>(count - 1) * spacing);
        CreateRowObject(*spaceTemplate);
    }

    interactionCondition = std::move(condition);
    if (menuHolder) menuHolder->SetActive(true);
    if (skipAnimation && popupAnimation) popupAnimation->SkipAnimation();
    // Layout runs after the rows exist and the holder is active, so it works on the finished menu.
    if (auto* rect = GetComponent<engine::RectTransform>()) engine::UI::RebuildLayoutNow(rect);
    if (rootElement) rootElement->ActAsRoot();
    if (openAction) openAction();
    // A fresh number in the key keeps this entry apart from the rows' unregister entries, which
    // draw from the same counter.
    if (closeAction)
        onClose += engine::Handler<>::Keyed(engine::HandlerKey(this, ++nextCloseKey_), closeAction);
    // The returned state closes the menu through a plain `this`, so it must not do so once the
    // menu object is gone.
    return MenuOpenState([this] { Close(); }, onClose);
}

void StatsMenu::Close() {
    if (titleHolder) titleHolder->SetActive(false);
    // The handlers are taken out before they run, so one that calls Close again finds an empty
    // list and none runs twice. They run while the row objects still exist.
    const engine::HandlerList<> closing = std::move(onClose);
    onClose.Clear();
    closing.Invoke();
    for (auto& object : createdObjects)
        if (object) engine::Destroy(object.Get());
    createdObjects.clear();
    // The first two layout elements stay. Each removal moves the following ones up, so index 2 is
    // the next to go every time.
    if (statsHolderLayout)
        while (statsHolderLayout->ElementCount() > 2) statsHolderLayout->RemoveElement(2);
    if (menuHolder) menuHolder->SetActive(false);
    if (popupAnimation) popupAnimation->Disable();
}

// Takes effect at once instead of queueing a row. Inside Open's build function this works because
// the old menu, title included, has already been closed.
void StatsMenu::DrawTitle(const std::string& text) {
    if (titleHolder) titleHolder->SetActive(true);
    if (titleText) titleText->SetText(text);
}

void StatsMenu::DrawText(std::int32_t priority, const std::string& text) {
    AddRow(
        priority,
        [this, text] {
            engine::SceneObject* row = CreateRowObject(*textTemplate);
            engine::TextLabel* label = Label(*row, "Text");
            label->SetText(text);
            // A description of any length wraps at the box's width, and its row grows to all its lines.
            label->SetWrap(true);
            engine::RectTransform* labelRect = label->rectTransform();
            auto* rowRect = row->GetComponent<engine::RectTransform>();
            if (labelRect && rowRect) {
                // The margin is taken before either size changes. With a row of 50 and a label of
                // 30 it is 20; text needing 90 then gives a label of 90 and a row of 110, while
                // shorter text keeps the label at 30.
                const float margin = rowRect->sizeDelta().y - labelRect->sizeDelta().y;
                const float height = std::max(labelRect->sizeDelta().y, label->preferredHeight());
                labelRect->SetSizeDelta({labelRect->sizeDelta().x, height});
                rowRect->SetSizeDelta({rowRect->sizeDelta().x, height + margin});
            }
        },
        false);
}

void StatsMenu::DrawStat(std::int32_t priority, const std::string& labelAndValue,
                         const std::optional<std::string>& valueSize_Optional) {
    DrawStat(priority, Fixed(labelAndValue), valueSize_Optional ? Fixed(*valueSize_Optional) : Text(), {},
             {});
}

// The size text has the same "label: value" form, and only its value part is used. `labelAndValue`
// is called once for each half on every refresh, so it should be cheap and free of side effects.
void StatsMenu::DrawStat(std::int32_t priority, Text labelAndValue, Text valueSize_Optional, Register reg,
                         Register unreg) {
    DrawStat_Separate(priority, Piece(labelAndValue, 0), Piece(labelAndValue, 1),
                      valueSize_Optional ? Piece(std::move(valueSize_Optional), 1) : Text(), std::move(reg),
                      std::move(unreg));
}

// `texts` is empty until the create action finds the labels in the new row. The final `true` marks
// a stat row, which Open places on a shared backing panel.
void StatsMenu::DrawStat_Separate(std::int32_t priority, Text label, Text value, Text valueSize_Optional,
                                  Register reg, Register unreg) {
    auto texts = std::make_shared<StatTexts>();
    AddRow(
        priority, [this, texts] { texts->Find(*CreateRowObject(*statTemplate)); },
        [texts, label, value, valueSize_Optional] { texts->Refresh(label, value, valueSize_Optional); },
        std::move(reg), std::move(unreg), true);
}

void StatsMenu::DrawSlider(std::int32_t priority, Text labelAndValue, Text valueSize_Optional,
                           std::function<float()> getFillPercent, SetFill setFillPercent, Register reg,
                           Register unreg) {
    DrawSlider_Separate(priority, Piece(labelAndValue, 0), Piece(labelAndValue, 1),
                        valueSize_Optional ? Piece(std::move(valueSize_Optional), 1) : Text(),
                        std::move(getFillPercent), std::move(setFillPercent), std::move(reg),
                        std::move(unreg));
}

void StatsMenu::DrawSlider_Separate(std::int32_t priority, Text labelText, Text valueText,
                                    Text valueSize_Optional, std::function<float()> getFillPercent,
                                    SetFill setFillPercent, Register reg, Register unreg) {
    // Per row: the unclamped fill of the drag, so that after passing an end the pointer has to come back
    // as far before the value moves again.
    struct Slider {
        StatTexts texts;
        engine::Ref<engine::Image> back, fill;
        float fillPercent = 0;
        // NaN equals nothing, so the first output of a row is sent even when it is 0.
        float lastOutput = std::numeric_limits<float>::quiet_NaN();
        // Set by a press and cleared by the first value sent, so the setter is told of a new slide
        // at most once per press.
        bool startedSlide = false;
    };
    auto slider = std::make_shared<Slider>();
    auto create = [this, slider, getFillPercent, setFillPercent] {
        engine::SceneObject* row = CreateRowObject(*sliderTemplate);
        slider->texts.Find(*row);
        slider->back = ComponentUtils::FindByName<engine::Image>(row->transform(), "Back");
        slider->fill = ComponentUtils::FindByName<engine::Image>(row->transform(), "Slider");
        slider->fillPercent = getFillPercent();
        auto* button = slider->back->GetComponent<Button>();
        if (!button) return;
        // The key is the address of the row's shared state. The handler also captures that state,
        // so the address cannot be reused while the handler lives.
        button->onDown +=
            engine::Handler<>::Keyed(engine::HandlerKey(slider.get()), [this, slider, getFillPercent] {
                // Starts from the real value on each press, as it may have changed by other means
                // since the last drag.
                RunIfAllowed([slider, getFillPercent] { slider->fillPercent = getFillPercent(); });
                slider->startedSlide = true;
            });
        button->onHold += engine::Handler<
            const InputStayData&>::Keyed(engine::HandlerKey(slider.get()), [this, slider,
                                                                            setFillPercent](
                                                                               const InputStayData& data) {
            if (!CanInteract() || !slider->back) return;
            auto* rect = slider->back->rectTransform();
            // The transformed width includes the scale of the parents, and the absolute value
            // covers a mirrored bar. A drag of 100 over a width of 400 adds 0.25 to the fill.
            const float width = std::fabs(rect->transform()->TransformVector({rect->rect().width, 0, 0}).x);
            if (width <= 0) return;
            slider->fillPercent += data.delta.deltaPixel.x / width;
            // Only the output is clamped: at a fill of 1.3, dragging back by 0.25 leaves 1.05, and
            // the output is still 1.
            const float output =
                std::clamp(MathUtility::RoundToStep(slider->fillPercent, kSliderStep), 0.0f, 1.0f);
            // Holding still or moving within one step sends nothing, so the setter runs per step
            // and not per frame.
            if (output == slider->lastOutput) return;
            slider->lastOutput = output;
            setFillPercent(output, slider->startedSlide);
            slider->startedSlide = false;
        });
    };
    auto refresh = [slider, labelText, valueText, valueSize_Optional, getFillPercent] {
        slider->texts.Refresh(labelText, valueText, valueSize_Optional);
        // The bar shows the value read back through the getter and not the drag's own fill, so a
        // change the setter refuses or limits is not displayed.
        if (slider->fill) slider->fill->transform()->SetLocalScale({getFillPercent(), 1, 1});
    };
    AddRow(priority, std::move(create), std::move(refresh), std::move(reg), std::move(unreg), false);
}

void StatsMenu::DrawToggle(std::int32_t priority, Text labelText, Action toggle,
                           std::function<bool()> getValue, Register reg, Register unreg) {
    struct Toggle {
        engine::Ref<engine::TextLabel> label;
        Action knob;
    };
    auto row = std::make_shared<Toggle>();
    auto create = [this, row, toggle, getValue] {
        engine::SceneObject* object = CreateRowObject(*toggleTemplate);
        engine::TextLabel* label = Label(*object, "Label Text");
        row->label = label;
        // Bind receives the shared row's `knob`, which refresh calls later; without a toggle
        // button in the template it stays empty and is skipped.
        if (auto* button = object->GetComponentInChildren<ToggleButton>(true))
            button->Bind([this, toggle] { RunIfAllowed(toggle); }, getValue, row->knob);
    };
    auto refresh = [row, labelText] {
        if (row->label) row->label->SetText(SpacesForLineBreaks(labelText()));
        if (row->knob) row->knob();
    };
    AddRow(priority, std::move(create), std::move(refresh), std::move(reg), std::move(unreg), false);
}

void StatsMenu::DrawButton(std::int32_t priority, const std::string& labelText, const std::string& buttonText,
                           Action buttonAction, bool enabled) {
    DrawButton(priority, Fixed(labelText), Fixed(buttonText), std::move(buttonAction),
               [enabled] { return enabled; }, {}, {});
}

void StatsMenu::DrawButton(std::int32_t priority, Text labelText, Text buttonText, Action buttonAction,
                           Condition enabled, Register reg, Register unreg) {
    struct ButtonRow {
        engine::Ref<engine::TextLabel> label, text;
        engine::Ref<Button> button;
    };
    auto row = std::make_shared<ButtonRow>();
    // Used by both refresh and the click handler, so a click updates the texts even when no change
    // event was registered for the row.
    auto texts = [row, labelText, buttonText] {
        if (row->label) row->label->SetText(labelText());
        if (row->text) row->text->SetText(buttonText());
    };
    auto create = [this, row, buttonAction, texts] {
        engine::SceneObject* object = CreateRowObject(*buttonTemplate);
        row->label = Label(*object, "Label Text");
        row->text = Label(*object, "Text");
        row->button = object->GetComponentInChildren<Button>(true);
        if (row->button)
            row->button->onClick +=
                engine::Handler<>::Keyed(engine::HandlerKey(row.get()), [this, buttonAction, texts] {
                    RunIfAllowed(buttonAction);
                    texts();
                });
    };
    auto refresh = [row, texts, enabled] {
        texts();
        // An empty condition counts as enabled. It is read on refresh only, so a click alone does
        // not update the enabled state.
        if (row->button) row->button->SetEnabled(!enabled || enabled());
    };
    AddRow(priority, std::move(create), std::move(refresh), std::move(reg), std::move(unreg), false);
}

void StatsMenu::DrawFullButton(std::int32_t priority, const std::string& buttonText, Action buttonAction,
                               bool enabled) {
    DrawFullButton(priority, Fixed(buttonText), std::move(buttonAction), [enabled] { return enabled; }, {},
                   {});
}

void StatsMenu::DrawFullButton(std::int32_t priority, Text buttonText, Action buttonAction, Condition enabled,
                               Register reg, Register unreg) {
    struct ButtonRow {
        engine::Ref<engine::TextLabel> text;
        engine::Ref<Button> button;
    };
    auto row = std::make_shared<ButtonRow>();
    auto create = [this, row, buttonAction] {
        engine::SceneObject* object = CreateRowObject(*fullButtonTemplate);
        row->text = Label(*object, "Text");
        row->button = object->GetComponentInChildren<Button>(true);
        // Unlike in the labelled button row, a click does not rewrite the text here; that waits
        // for the next refresh.
        if (row->button)
            row->button->onClick += engine::Handler<>::Keyed(
                engine::HandlerKey(row.get()), [this, buttonAction] { RunIfAllowed(buttonAction); });
    };
    auto refresh = [row, buttonText, enabled] {
        if (row->text) row->text->SetText(buttonText());
        if (row->button) row->button->SetEnabled(!enabled || enabled());
    };
    AddRow(priority, std::move(create), std::move(refresh), std::move(reg), std::move(unreg), false);
}

void StatsMenu::DrawSpace(std::int32_t priority, float height) {
    // Taking the last queued row's priority keeps the space right behind that row after sorting;
    // in an empty queue it becomes 0.
    if (priority == kPreviousPriority) priority = rows.empty() ? 0 : rows.back().priority;
    AddRow(
        priority,
        [this, height] {
            engine::SceneObject* row = CreateRowObject(*spaceTemplate);
            if (auto* rect = row->GetComponent<engine::RectTransform>())
                rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        },
        false);
}

void StatsMenu::AddRow(std::int32_t priority, Action createAction, bool isStat) {
    // The position in the queue serves as the tie-breaker when Open sorts.
    rows.push_back({priority, static_cast<std::int32_t>(rows.size()), std::move(createAction), isStat});
}

void StatsMenu::AddRow(std::int32_t priority, Action createAction, Action updateAction, Register reg,
                       Register unreg, bool isStat) {
    // Stays false until the widgets exist, so a refresh that arrives during registration does not
    // touch a row that is not built yet.
    auto exists = std::make_shared<bool>(false);
    // Registering and unregistering pass the same keyed handler, which lets the event find the
    // entry to remove.
    const engine::Handler<> refresh =
        engine::Handler<>::Keyed(engine::HandlerKey(exists.get()), [exists, updateAction] {
            if (*exists) updateAction();
        });
    const std::uint64_t closeKey = ++nextCloseKey_;
    AddRow(
        priority,
        [this, exists, refresh, createAction, reg, unreg, closeKey] {
            if (reg) reg(refresh);
            createAction();
            *exists = true;
            // Fills the row for the first time, whether or not the registration called the
            // handler.
            refresh();
            // Added only when the row is created, so a queued row that was never built has nothing
            // to unregister.
            onClose += engine::Handler<>::Keyed(engine::HandlerKey(this, closeKey), [unreg, refresh] {
                if (unreg) unreg(refresh);
            });
        },
        isStat);
}

// Returns the piece with the given index, or "ERROR" when there is no colon or no such piece.
// "Mass: 5" gives "Mass" and " 5", with the space kept. The full-width colon counts only in a text
// without a plain one.
std::string StatsMenu::SplitLabelValue(int index, const std::string& text) {
    std::string_view separator;
    if (text.find(kColon) != std::string::npos)
        separator = kColon;
    else if (text.find(kFullWidthColon) != std::string::npos)
        separator = kFullWidthColon;
    else
        return "ERROR";
    std::size_t start = 0;
    for (int piece = 0;; ++piece) {
        const std::size_t end = text.find(separator, start);
        if (piece == index)
            return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) return "ERROR";
        // Skips the separator by its length in bytes, since the full-width colon takes three in
        // UTF-8.
        start = end + separator.size();
    }
}

// The condition is asked at the moment of the input, so a row drawn while interaction was allowed
// can still refuse a later click.
void StatsMenu::RunIfAllowed(const Action& action) const {
    if (CanInteract() && action) action();
}

// Each copy is recorded for Close to destroy. Only copies with a LayoutElement join the holder's
// layout, and without a holder group they go under the menu itself.
engine::SceneObject* StatsMenu::CreateRowObject(const engine::SceneObject& rowTemplate) {
    engine::Transform* parent = statsHolderGroup ? statsHolderGroup->transform() : transform();
    engine::SceneObject* row = engine::CloneObject(rowTemplate, parent);
    row->SetActive(true);
    createdObjects.emplace_back(row);
    if (statsHolderLayout)
        if (auto* element = row->GetComponent<LayoutElement>()) statsHolderLayout->AddElement(element);
    return row;
}

}  // namespace Tavo
