#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class DropDown;

// One entry of an open drop-down list: pressing it chooses its option. It leaves the focus with the
// drop-down, so the list stays open until the choice is made.
class DropDownItem final : public Selectable {
public:
    DropDownItem() = default;
    DropDownItem(DropDown* owner, int index) : owner_(owner), index_(index) {}

    DropDown* owner() const { return owner_.Get(); }
    int index() const { return index_; }

    // A press that dragged the list along is a scroll, not a choice.
    void OnPointerClick(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e, float delta) override;
    bool takesFocus() const override { return false; }

private:
    friend class UIFields;
    Ref<DropDown> owner_;
    int index_ = 0;
};

}  // namespace engine
