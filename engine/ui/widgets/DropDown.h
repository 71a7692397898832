#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/DropDownOption.h"
#include "engine/ui/widgets/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Image;
class RectTransform;
class SceneObject;
class TextLabel;

// A choice of one of a list of options. The caption shows the chosen option's text (and image, when
// there is a caption image). Pressing the drop-down opens the list below it (above, when there is more
// room there) on top of its canvas: one entry per option, the chosen one marked, drawn with the
// drop-down's own image and the caption's font. A list taller than the room on its side of the screen's
// safe area is cut to it and scrolls (wheel or drag); it is placed again when the screen changes. Pressing
// an entry chooses it and closes the list; pressing anywhere else closes it without a choice.
class DropDown final : public Selectable {
public:
    using Option = DropDownOption;

    ~DropDown() override;

    const std::vector<Option>& options() const { return options_; }
    void SetOptions(std::vector<Option> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // Index of the chosen option; kept inside the list of options.
    int value() const { return value_; }
    // onValueChanged runs when the value changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    HandlerList<int> onValueChanged;

    TextLabel* captionText() const { return caption_.Get(); }
    void SetCaptionText(TextLabel* caption);
    Image* captionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);
    // Height of one entry of the open list, in canvas units.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { itemHeight_ = height; }

    bool isOpen() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's rectangle, or null.
    RectTransform* openList() const;
    // The caption again from the options and the value.
    void RefreshShownValue();
    // How far the open list is scrolled: canvas units from its first entry at the top.
    float listScroll() const { return scroll_; }
    // Scrolls the open list by canvas units (positive shows later entries), kept inside the list.
    void ScrollList(float canvasUnits);

    void OnPointerClick(const PointerEvent&) override;
    void OnDeselect() override { Hide(); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    friend class UIFields;
    friend class DropDownItem;
    void Set(int value, bool notify);
    void Pick(int index);
    Canvas* RootCanvas() const;
    float ListHeight() const;
    // Size and place of the open list for the current screen.
    void Place();
    void ScrollTo(float offset);
    void ScrollByWheel(float notches);
    void ScrollByDrag(const PointerEvent& e);

    std::vector<Option> options_;
    int value_ = 0;
    Ref<TextLabel> caption_;
    Ref<Image> captionImage_;
    float itemHeight_ = 40;
    Ref<SceneObject> list_;
    Ref<RectTransform> content_;  // the entries, moved up as the list scrolls
    float scroll_ = 0;
};

}  // namespace engine
