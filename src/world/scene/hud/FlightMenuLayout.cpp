/*
 * Arranges the flight HUD's corner of throttle, staging, location text and Recover button for the
 * screen's shape. UpdateLayout does the full pass: it sets the corner's edges, measures what room
 * is left, scales the throttle into it and then places the staging area and buttons. It runs on
 * orientation and size changes and when stages appear or run out, while Update moves the staging
 * area by itself during editing. The staging's edit mode decides whether throttle or staging
 * shows, and OnPlayerChange moves that subscription from one rocket to the next. MakeCorner builds
 * the corner from templates, and OnStart connects the events.
 */
#include "src/world/scene/hud/FlightMenuLayout.h"

#include "src/world/scene/hud/RecoverButton.h"
#include "src/world/scene/hud/ThrottleDrawer.h"

#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"

#include "src/app/Base.h"
#include "src/app/TemplateCopy.h"
#include "src/app/services/WorldTime.h"
#include "src/input/ScreenTracker.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {
namespace {

float HeightOf(const engine::RectTransform* rect) {
    return rect ? rect->rect().height : 0.0f;
}

// The bottom edge stays put, so this changes the height that HeightOf reports next; UpdateLayout
// relies on that when it measures between calls.
void SetTop(engine::RectTransform* rect, float top) {
    if (rect) rect->SetOffsetMax({rect->offsetMax().x, top});
}

// Moves the rectangle sideways, its width kept.
void SetRight(engine::RectTransform* rect, float right) {
    if (!rect) return;
    // Both side edges move by the same amount. Offsets of -200 and -20 with a new right of -50
    // shift by -30, to -230 and -50, still 180 apart.
    const float shift = right - rect->offsetMax().x;
    rect->SetOffsetMin({rect->offsetMin().x + shift, rect->offsetMin().y});
    rect->SetOffsetMax({right, rect->offsetMax().y});
}

void SetShown(engine::SceneObject* object, bool shown) {
    // Skips objects already in the wanted state, as UpdateLayout repeats these calls on each pass.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

bool Shown(const engine::SceneObject* object) {
    return object && object->activeSelf();
}

bool Portrait() {
    const ScreenTracker* tracker = Base::screenTracker.Get();
    return tracker && tracker->Portrait();
}

Staging* StagingOf(Player* player) {
    // A player that is not a rocket counts as having no staging, which Editing reads as not
    // editing.
    auto* rocket = dynamic_cast<Rocket*>(player);
    return rocket ? rocket->staging.Get() : nullptr;
}

// Takes corners 0 and 2 as lowest and highest without sorting them, so it expects a rectangle that
// is neither turned nor mirrored on screen.
engine::Rect PixelBox(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// The labels are gathered into a kept list: this runs every frame while a toast shows.
void AddShownTexts(const engine::SceneObject* holder, std::vector<engine::Rect>& boxes) {
    if (!holder || !holder->activeInHierarchy()) return;
    // The list is shared by all calls and cleared first, so it keeps its storage but nothing from
    // an earlier holder.
    static std::vector<engine::TextLabel*> labels;
    labels.clear();
    holder->GetComponentsInChildren(labels, false);
    for (const engine::TextLabel* label : labels)
        if (!label->text().empty()) boxes.push_back(label->drawnWorldRect());
}

void AddShown(const engine::SceneObject* object, std::vector<engine::Rect>& boxes) {
    // Hidden objects add nothing, so callers can pass both the lower and the side variant of a
    // button without checking which one is in use.
    if (!object || !object->activeInHierarchy()) return;
    if (const engine::RectTransform* rect = engine::RectTransform::Of(*object))
        boxes.push_back(PixelBox(*rect));
}

}  // namespace

float FlightMenuLayout::ThrottleScale(float areaHeight, float windowHeight, float reserve) {
    const float room = windowHeight - reserve;
    if (!(room > 0.0f)) return 1.0f;
    // With an area of 300, a window of 700 and a reserve of 100, the scale is 300 / 600 = 0.5. An
    // area of 900 would give 1.5, which is cut to 1: the throttle shrinks but does not grow.
    const float scale = areaHeight / room;
    // NaN has to be caught first, since std::clamp would pass it through.
    return std::isnan(scale) ? 1.0f : std::clamp(scale, 0.0f, 1.0f);
}

bool FlightMenuLayout::IsCramped(float areaHeight, float windowHeight) {
    // The area is measured with its top at 0, so adding the landscape top offset gives the height
    // it will have once the top is set there. The ratio is left unclamped, as it is compared and
    // not used as a scale.
    return (areaHeight - -kLandscapeTop) / (windowHeight - kThrottleReserve) < kCrampedRatio;
}

void FlightMenuLayout::UpdateLayout() {
    const bool portrait = Portrait();
    engine::RectTransform* area = bottomRightArea.Get();
    engine::RectTransform* window = throttleWindow.Get();

    SetRight(area, portrait ? kPortraitRight : kLandscapeRight);
    SetRight(stagingArea.Get(), portrait ? kPortraitRight : kLandscapeRight);

    // Measured with the corner reaching the top, before it is cut down again below.
    SetTop(area, 0.0f);
    const bool cramped = !portrait && IsCramped(HeightOf(area), HeightOf(window));

    const RecoverButton* recover = RecoverButton::main.Get();
    // Uses the state in the whole hierarchy, so a button under a hidden parent takes no room.
    const bool recoverShown = recover && recover->button && recover->button->activeInHierarchy();
    SetShown(locationTextBelow.Get(), !cramped);
    // In a cramped corner the text moves to the side, unless Recover is shown, in which case
    // neither text is.
    SetShown(locationTextSide.Get(), cramped && !recoverShown);

    const float top = portrait ? kPortraitTop : cramped ? kCrampedTop : kLandscapeTop;
    // Lowered under a shown Recover only while the throttle keeps a usable size.
    SetTop(area, portrait ? top : std::min(top, RecoverTop(recoverShown)));
    // In portrait the use-stage button below takes the place the reserve would keep.
    const float reserve = portrait && Shown(useStageButtonBelow.Get()) ? 0.0f : kThrottleReserve;
    // Judged with the corner already lowered under Recover. If the throttle would then be too
    // small, the corner goes back up and PlaceRecoverButton puts the button beside it instead.
    const bool besideCorner = !portrait && recoverShown &&
                              ThrottleScale(HeightOf(area), HeightOf(window), reserve) < kMinThrottleScale;
    // Restored before the scale is worked out below, so the throttle gets the full height back.
    if (besideCorner) SetTop(area, top);

    SetShown(openStagingBelow.Get(), portrait);
    SetShown(closeStagingBelow.Get(), portrait);
    SetShown(openStagingSide.Get(), !portrait);
    SetShown(closeStagingSide.Get(), !portrait);

    if (window) {
        const float scale = ThrottleScale(HeightOf(area), HeightOf(window), reserve);
        // Measured again, because the corner's top may have changed since the test for
        // `besideCorner`.
        window->transform()->SetLocalScale({scale, scale, scale});
        // The reserve shrinks with the window, so the offset is scaled too. With a window of 700,
        // a reserve of 100 and a scale of 0.5, the window takes 350 and moves down by 50, and the
        // remaining 300 matches the area.
        window->transform()->SetLocalPosition({0.0f, -reserve * scale, 0.0f});
    }

    // Comes after the location texts were switched, since a hidden one no longer pushes the
    // staging area up.
    PlaceStagingArea(portrait);
    PlaceRecoverButton(portrait, besideCorner);
    PlaceStagingButtonsBelow(portrait);
}

void FlightMenuLayout::PlaceStagingButtonsBelow(bool portrait) {
    engine::RectTransform* open = openStagingBelow ? engine::RectTransform::Of(*openStagingBelow) : nullptr;
    engine::RectTransform* close =
        closeStagingBelow ? engine::RectTransform::Of(*closeStagingBelow) : nullptr;
    const engine::RectTransform* root = engine::RectTransform::Of(transform());
    if (!open || !close || !root) return;
    // The template's places are remembered on the first pass. Later passes start from them, so
    // moves and scales do not add up.
    if (!openBelowPlace_) openBelowPlace_ = open->anchoredPosition();
    if (!closeBelowPlace_) closeBelowPlace_ = close->anchoredPosition();
    // The row from the close button's left edge to the use-stage button's right edge, which keeps the
    // corner's right inset. Without stages that button is hidden: the row ends at the open button, and
    // only where that leaves too little room does it reach into the hidden button's place.
    const bool useStageShown = Shown(useStageButtonBelow.Get());
    // Adds the part of the width to the right of the pivot, which gives the open button's right
    // edge for whatever pivot it has.
    const float openRight = openBelowPlace_->x + (1.0f - open->pivot().x) * open->rect().width;
    const float rowEnd = useStageShown ? kPortraitRight : openRight;
    // Subtracting the close button's full width treats its anchored position as its right edge.
    const float rowWidth = rowEnd - (closeBelowPlace_->x - close->rect().width);
    float scale = 1.0f, rowRight = rowEnd;
    if (const engine::RectTransform* controls = bottomLeftControls.Get();
        portrait && controls && rowWidth > 0.0f) {
        const auto corners = controls->GetWorldCorners();
        // Taken relative to this object's right edge, so it can be compared with the row's
        // positions, which count from there as well.
        const float controlsRight = transform()->InverseTransformPoint(corners[2]).x - root->rect().xMax();
        const float rowLeft = controlsRight + kGap;
        if (std::isfinite(rowLeft) && rowEnd - rowWidth < rowLeft) {
            // Say the right limit is -20, the row ends at -120 and is 300 wide. If it may start at
            // -360, there is room for 340, so it keeps its size and slides to end at -60. If it
            // may start at -260, there is room for 240, so it shrinks to 0.8 and ends at -20.
            scale = std::clamp((kPortraitRight - rowLeft) / rowWidth, kMinStagingButtonScale, 1.0f);
            // When the smallest scale is reached, the right limit wins over the gap to the
            // controls on the left.
            rowRight = std::min(kPortraitRight, rowLeft + rowWidth * scale);
        }
    }
    for (const auto& [button, place] :
         {std::pair{open, *openBelowPlace_}, std::pair{close, *closeBelowPlace_}}) {
        const engine::Vector3 was = button->transform()->localScale();
        if (was.x != scale || was.y != scale) button->transform()->SetLocalScale({scale, scale, was.z});
        // Distances from the row's end shrink with the buttons, which keeps the gaps in
        // proportion. With scale 1 and the row's end unmoved, as in landscape, this gives back the
        // remembered place exactly.
        button->SetAnchoredPosition({rowRight + (place.x - rowEnd) * scale, place.y});
    }
}

void FlightMenuLayout::PlaceStagingArea(bool portrait) {
    engine::RectTransform* area = stagingArea.Get();
    if (!area) return;
    float bottom = portrait ? kPortraitStagingBottom : kLandscapeStagingBottom;
    const engine::RectTransform* parent = engine::RectTransform::Of(area->transform()->parent());
    // Kept between calls for its storage, as this runs each frame during editing; cleared before
    // use.
    static std::vector<engine::Rect> texts;
    texts.clear();
    AddShownTexts(locationTextBelow.Get(), texts);
    if (parent && parent->rect().height > 0.0f && !texts.empty()) {
        const engine::Rect frame = PixelBox(*parent);
        // Screen pixels per unit of the parent. If the frame is 1080 pixels high and the parent
        // 540 units, this is 2, and a text ending 200 pixels above the frame's bottom raises the
        // area to 100 plus the gap.
        const float pixels = frame.height / parent->rect().height;
        const engine::Rect room = PixelBox(*area);
        // Texts entirely to the left or right of the area are ignored; among the others the
        // highest one decides.
        for (const engine::Rect& text : texts)
            if (text.xMax() > room.xMin() && text.xMin() < room.xMax())
                bottom = std::max(bottom, (text.yMax() - frame.yMin()) / pixels + kGap);
    }
    // Differences of up to half a unit are left alone, so rounding does not cause a new layout
    // each frame.
    if (std::abs(area->offsetMin().y - bottom) > 0.5f) area->SetOffsetMin({area->offsetMin().x, bottom});
    if (engine::RectTransform* staging = stagingWindow.Get()) {
        // The window is scaled, so its own height must be larger to fill the area: 300 at scale
        // 0.5 needs 600. A scale of 0 gives no finite height and leaves the window as it is.
        const float height = HeightOf(area) / staging->transform()->localScale().y;
        if (std::isfinite(height) && std::abs(HeightOf(staging) - height) > 0.5f)
            staging->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

void FlightMenuLayout::PlaceRecoverButton(bool portrait, bool besideCorner) {
    const RecoverButton* recover = RecoverButton::main.Get();
    engine::RectTransform* rect =
        recover && recover->button ? engine::RectTransform::Of(*recover->button) : nullptr;
    if (!rect) return;
    const engine::RectTransform* area = bottomRightArea.Get();
    if (besideCorner && area) {
        // Sits to the left of the corner by the corner's width and a gap, at the height of the map
        // button's inset.
        rect->SetAnchoredPosition({kLandscapeRight - area->rect().width - kGap, -kMapButtonInset});
        return;
    }
    // In landscape the button stands to the left of the map button, one gap away.
    rect->SetAnchoredPosition(
        portrait ? kRecoverPortrait
                 : engine::Vector2{-kMapButtonInset - kMapButtonSize - kGap, -kMapButtonInset});
}

float FlightMenuLayout::RecoverTop(bool shown) {
    const RecoverButton* recover = RecoverButton::main.Get();
    const engine::RectTransform* rect =
        recover && recover->button ? engine::RectTransform::Of(*recover->button) : nullptr;
    // For a hidden button 0 is returned, and the std::min in UpdateLayout then keeps any top at or
    // below 0.
    if (!shown || !rect) return 0.0f;
    return -kMapButtonInset - rect->rect().height - kGap;
}

void FlightMenuLayout::ToastKeepClear(std::vector<engine::Rect>& boxes) const {
    // Boxes are appended to whatever the caller already has in the list.
    if (const ThrottleDrawer* throttle = throttleDrawer.Get()) AddShown(throttle->menuHolder.Get(), boxes);
    if (const StagingDrawer* staging = stagingDrawer.Get();
        staging && staging->menuHolder && staging->menuHolder->sceneObject()->activeInHierarchy()) {
        // The stages and add buttons are listed separately from the holder, so parts of them that
        // reach outside its rectangle are covered too.
        AddShown(staging->menuHolder->sceneObject(), boxes);
        if (staging->stagesHolder) AddShown(staging->stagesHolder->sceneObject(), boxes);
        for (const engine::Ref<Button>& add :
             {staging->addStageButton_Attached, staging->addStageButton_Fixed})
            if (add) AddShown(add->sceneObject(), boxes);
    }
    for (const engine::Ref<engine::SceneObject>& button :
         {openStagingBelow, openStagingSide, closeStagingBelow, closeStagingSide, useStageButtonBelow,
          useStageButtonSide})
        AddShown(button.Get(), boxes);
    if (const RecoverButton* recover = RecoverButton::main.Get()) AddShown(recover->button.Get(), boxes);
    AddShownTexts(locationTextBelow.Get(), boxes);
    AddShownTexts(locationTextSide.Get(), boxes);
}

bool FlightMenuLayout::Editing() const {
    const PlayerController* controller = PlayerController::main.Get();
    // Asks the controller's current player each time, so no copy of the edit state has to be kept
    // up to date here.
    const Staging* staging = controller ? StagingOf(controller->player.Value().Get()) : nullptr;
    return staging && staging->editMode.Value();
}

void FlightMenuLayout::ApplyStagingEditMode() {
    const bool editing = Editing();
    // Throttle and staging get opposite values from one reading, so they are not both asked to
    // show.
    if (ThrottleDrawer* throttle = throttleDrawer.Get()) throttle->shown.SetValue(!editing);
    if (StagingDrawer* staging = stagingDrawer.Get()) staging->shown.SetValue(editing);
    // Placed at once on opening; Update carries on from there while editing lasts.
    if (editing) PlaceStagingArea(Portrait());
}

void FlightMenuLayout::OnPlayerChange(Player_Local::Arg old, Player_Local::Arg next) {
    // One handler serves both removing and adding, so what is taken off the old staging is the
    // same binding that was put on it.
    const auto apply = engine::Handler<>::Bind(this, &FlightMenuLayout::ApplyStagingEditMode);
    if (Staging* before = StagingOf(old.Get())) before->editMode -= apply;
    // A player without staging has no edit mode to listen to, so the throttle or staging choice is
    // applied directly.
    if (Staging* now = StagingOf(next.Get()))
        now->editMode += apply;
    else
        ApplyStagingEditMode();
}

void FlightMenuLayout::Attach(ThrottleDrawer* throttle, StagingDrawer* staging) {
    throttleDrawer = throttle;
    stagingDrawer = staging;
    // The layout works without a staging drawer; both pointers are stored first, so the throttle
    // is still connected.
    if (!staging) return;
    // A window already set in the template is kept.
    if (!stagingWindow && staging->menuHolder)
        stagingWindow = engine::RectTransform::Of(staging->menuHolder.Get());
    // Each call appends the buttons to the staging drawer's list, so attaching the same drawer
    // twice would list them twice.
    for (const engine::Ref<engine::SceneObject>& object : {useStageButtonBelow, useStageButtonSide})
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            staging->useStageButtons.emplace_back(button);
}

FlightMenuLayout* FlightMenuLayout::MakeCorner(engine::Transform* parent, StagingDrawer* staging) {
    engine::SceneObject* copy = TemplateCopy::Make("Flight Menu Layout", parent, "Flight HUD");
    auto* layout = copy ? copy->GetComponent<FlightMenuLayout>() : nullptr;
    // Null tells the caller that no corner was made, and the staging drawer has not been moved at
    // this point.
    if (!layout) return nullptr;
    ThrottleDrawer* throttle = nullptr;
    if (layout->throttleWindow)
        if (engine::SceneObject* drawer =
                TemplateCopy::Make("Throttle Drawer", layout->throttleWindow->transform(), "Flight HUD"))
            throttle = drawer->GetComponent<ThrottleDrawer>();
    // Filling the staging area, whatever the staging drawer stood in before.
    if (staging && layout->stagingArea)
        staging->transform()->SetParent(layout->stagingArea->transform(), false);
    // Done last, when the throttle copy exists and the staging drawer has its new parent.
    // `throttle` may still be null here, which the users of throttleDrawer check for.
    layout->Attach(throttle, staging);
    return layout;
}

// The staging drawer offers a toggle, so testing Editing first keeps a second press from closing
// it again.
void FlightMenuLayout::OpenStaging() {
    if (!Editing())
        if (StagingDrawer* staging = stagingDrawer.Get()) staging->ToggleEditMode();
}

// The mirror of OpenStaging: pressing it outside edit mode does nothing.
void FlightMenuLayout::CloseStaging() {
    if (Editing())
        if (StagingDrawer* staging = stagingDrawer.Get()) staging->ToggleEditMode();
}

void FlightMenuLayout::OnStart() {
    for (const engine::Ref<engine::SceneObject>& object : {openStagingBelow, openStagingSide})
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick += engine::Handler<>::Bind(this, &FlightMenuLayout::OpenStaging);
    for (const engine::Ref<engine::SceneObject>& object : {closeStagingBelow, closeStagingSide})
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick += engine::Handler<>::Bind(this, &FlightMenuLayout::CloseStaging);

    if (ScreenTracker* tracker = Base::screenTracker.Get()) {
        tracker->orientation += engine::Handler<>::Bind(this, &FlightMenuLayout::UpdateLayout);
        // A wide window resized stays wide: the corner's room changes all the same.
        tracker->size += engine::Handler<>::Bind(this, &FlightMenuLayout::UpdateLayout);
        // Remembered so that OnDestroy removes handlers only if they were added.
        subscribed_ = true;
    } else {
        // Without a tracker there are no screen events, so the layout is run directly once.
        UpdateLayout();
    }
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player += engine::Handler<Player_Local::Arg, Player_Local::Arg>::Bind(
            this, &FlightMenuLayout::OnPlayerChange);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics += engine::Handler<>::Bind(this, &FlightMenuLayout::ApplyStagingEditMode);
    // The hook is shared by all toasts and may be called when this layout is gone, so it holds a
    // Ref and tests it rather than using a bare `this`.
    MsgDrawer::keepClearOf = [self = engine::Ref<FlightMenuLayout>(this)](std::vector<engine::Rect>& boxes) {
        if (self) self->ToastKeepClear(boxes);
    };
}

void FlightMenuLayout::Update() {
    const StagingDrawer* staging = stagingDrawer.Get();
    // The location text changes with every number it shows.
    if (Editing()) PlaceStagingArea(Portrait());
    const bool hasStages = staging && staging->HasStages();
    // The lower button's state stands for both, as they are switched together. Nothing further
    // happens until the stages appear or run out.
    if (!useStageButtonBelow || Shown(useStageButtonBelow.Get()) == hasStages) return;
    SetShown(useStageButtonBelow.Get(), hasStages);
    SetShown(useStageButtonSide.Get(), hasStages);
    // The full layout is needed because the button's visibility changes both the throttle's
    // reserve in portrait and where the row of staging buttons ends.
    UpdateLayout();
}

void FlightMenuLayout::OnDestroy() {
    // The toast outlives the flight: its news and the HUD it kept clear of end here.
    MsgDrawer::keepClearOf = nullptr;
    if (MsgDrawer* toast = MsgDrawer::main.Get()) toast->DropWaiting();
    // The return comes after the toast is released, since OnStart sets its hook whether or not
    // there was a tracker.
    if (!subscribed_) return;
    if (ScreenTracker* tracker = Base::screenTracker.Get())
        tracker->orientation -= engine::Handler<>::Bind(this, &FlightMenuLayout::UpdateLayout);
    if (ScreenTracker* tracker = Base::screenTracker.Get())
        tracker->size -= engine::Handler<>::Bind(this, &FlightMenuLayout::UpdateLayout);
    subscribed_ = false;
}

}  // namespace Tavo::World
