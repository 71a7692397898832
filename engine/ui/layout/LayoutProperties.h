/*
 * Holds six hand-set layout sizes and reports them to the layout as a LayoutSource. The setters
 * share one private path that stores a value and requests a rebuild only when it differs, while
 * the axis readers pick the width or the height field. Enabling or disabling the component
 * requests a rebuild too, because LayoutSizes::Of skips inactive sources and the result can change
 * without a field changing.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine {

// Layout sizes set by hand for its object, over what the object's graphics or groups report (it has a
// higher priority). A negative value leaves that size to the other sources.
class LayoutProperties final : public Behaviour, public LayoutSource {
public:
    float minWidth() const { return minWidth_; }
    void SetMinWidth(float value) { Set(minWidth_, value); }
    float minHeight() const { return minHeight_; }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }

    float minSize(Axis axis) const override { return axis == Axis::Horizontal ? minWidth_ : minHeight_; }
    float preferredSize(Axis axis) const override {
        return axis == Axis::Horizontal ? preferredWidth_ : preferredHeight_;
    }
    float flexibleSize(Axis axis) const override {
        return axis == Axis::Horizontal ? flexibleWidth_ : flexibleHeight_;
    }
    // Above LayoutSource's default of 0, so a non-negative size here wins even when another source
    // reports a larger one.
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    friend class UIFields;
    void Set(float& field, float value);
    void SetDirty();

    // A new component has no opinion on any size. Setting 0 is not the same: it is an opinion and
    // overrides lower priorities.
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

}  // namespace engine
