#include "src/ui/widgets/MsgDrawer.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/input/MenuScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo {
namespace {

// A menu opened over the scene's own first screen (the flight's view, or the home and hub menus).
bool MenuOpen() {
    const ScreenManager* screens = ScreenManager::main.Get();
    return screens && screens->GetStackCount() > 1 &&
           dynamic_cast<const MenuScreen*>(screens->CurrentScreen());
}

// Boxes that share more than an edge.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

// News of a scene that is going does not belong to the next one.
bool SceneChanging() {
    const SceneLoader* loader = Base::sceneLoader.Get();
    return loader && (loader->isUnloading || loader->isLoading);
}

}  // namespace

MsgLogger& MsgDrawer::MainOrNone() {
    static NoLogger dropped;
    if (MsgDrawer* drawer = main.Get()) return *drawer;
    return dropped;
}

void MsgDrawer::OnCreate() {
    main = this;
}

void MsgDrawer::Log(std::string_view message) {
    Log(message, false);
}

void MsgDrawer::Log(std::string_view message, bool big) {
    if (text) text->SetText(std::string(message));
    big_ = big;
    startTime = engine::Time::unscaledTime();
    SetEnabled(true);
    if (text) text->sceneObject()->SetActive(true);
    Place();
    Step();
}

void MsgDrawer::LogWhenInView(std::string_view message, bool big) {
    if (SceneChanging()) return;
    if (MenuOpen() || !waiting_.empty()) {
        if (waiting_.empty() || waiting_.back() != std::pair{std::string(message), big})
            waiting_.emplace_back(std::string(message), big);
        SetEnabled(true);
        return;
    }
    // A plain toast goes through the logger's own entry, which another logger may take over.
    if (big)
        Log(message, true);
    else
        Log(message);
}

void MsgDrawer::Hide() {
    startTime = engine::Time::unscaledTime() - currentAnimation().Length();
    Step();
}

void MsgDrawer::Update() {
    if (SceneChanging()) waiting_.clear();
    if (!waiting_.empty() && !MenuOpen() && !Showing()) {
        const auto [message, big] = std::move(waiting_.front());
        waiting_.pop_front();
        if (big)
            Log(message, true);
        else
            Log(message);
        return;
    }
    // A shown toast stays where it is while what it avoids leaves it clear: no sliding with the numbers.
    if (!StillClear()) Place();
    Step();
}

const std::vector<engine::Rect>& MsgDrawer::KeepClear() const {
    keepClear_.clear();
    if (keepClearOf) keepClearOf(keepClear_);
    return keepClear_;
}

bool MsgDrawer::StillClear() const {
    if (!placed_) return false;
    const engine::RectTransform* area = engine::RectTransform::Of(transform());
    if (!area) return false;
    const auto corners = area->GetWorldCorners();
    if (engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y) != placedArea_)
        return false;
    if (!keepClearOf) return true;
    const std::vector<engine::Rect>& boxes = KeepClear();
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const engine::Rect& box) { return Meet(box, *placed_); });
}

void MsgDrawer::Place() {
    placed_.reset();
    if (!text) return;
    engine::RectTransform* rect = engine::RectTransform::Of(text->sceneObject()->transform());
    engine::RectTransform* area = engine::RectTransform::Of(transform());
    if (!rect || !area) return;
    if (!templateSize_) templateSize_ = rect->sizeDelta();
    if (!templateRise_) templateRise_ = area->anchoredPosition().y;
    const engine::Vector2 base = *templateSize_;
    area->SetAnchoredPosition({area->anchoredPosition().x, *templateRise_});
    const auto corners = area->GetWorldCorners();
    const float left = corners[0].x, right = corners[2].x;
    const float pixels = (right - left) / area->rect().width;
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) return;
    const float middleX = (left + right) / 2, middleY = (corners[0].y + corners[2].y) / 2;

    const ToastClip& clip = currentAnimation();
    // Room for the clip's largest size and its whole travel: a pop past the final size must fit too.
    const ToastClip::Reach reach = clip.Extremes();
    const float scale = reach.scale > 0.0f ? reach.scale : 1.0f;
    const float rise0 = reach.lowest, rise1 = reach.highest;
    const std::vector<engine::Rect>& keepClear = KeepClear();
    const auto* label = text->sceneObject()->GetComponent<engine::TextLabel>();
    const float outerFrom = left + kMargin * pixels, outerTo = right - kMargin * pixels;
    // A short text gets a box just around it, not a wide band with the words lost in its middle.
    const float textWidth = label ? std::ceil(label->preferredWidth()) : base.x;
    const float widest = std::min({base.x, textWidth, (outerTo - outerFrom) / (scale * pixels)});

    // The screen box the toast covers over its clip, for a size, a sideways place and a raise.
    const auto cover = [&](engine::Vector2 size, float x, float lift) {
        const float half = size.y * scale / 2, halfWidth = size.x * scale / 2 * pixels;
        const float centre = middleX + x * pixels;
        return engine::Rect::MinMaxRect(
            centre - halfWidth, middleY + (lift + std::min(rise0, rise1) - half) * pixels, centre + halfWidth,
            middleY + (lift + std::max(rise0, rise1) + half) * pixels);
    };
    const auto wrapped = [&](engine::Vector2 size) {
        rect->SetSizeDelta(size);
        if (label) size.y = std::max(base.y, label->preferredHeight());
        rect->SetSizeDelta(size);
        return size;
    };
    const auto clear = [&](const engine::Rect& box) {
        return std::none_of(keepClear.begin(), keepClear.end(),
                            [&](const engine::Rect& other) { return Meet(other, box); });
    };

    // The height follows the width (the text wraps) and the height decides what lies beside the toast:
    // a few passes settle both. A taller toast grows upwards, its lower edge where it was.
    engine::Vector2 size{widest, base.y};
    float x = 0.0f, lift = 0.0f;
    bool fits = false;
    for (int pass = 0; pass < 4; ++pass) {
        lift = (size.y - base.y) * scale / 2;
        const engine::Rect band = cover(size, 0.0f, lift);
        float from = outerFrom, to = outerTo;
        for (const engine::Rect& box : keepClear) {
            if (box.yMax() <= band.yMin() || box.yMin() >= band.yMax() || box.xMax() <= from ||
                box.xMin() >= to)
                continue;
            if (box.center().x >= middleX)
                to = std::min(to, box.xMin() - kGap * pixels);
            else
                from = std::max(from, box.xMax() + kGap * pixels);
        }
        const float span = (to - from) / (scale * pixels);
        fits = span >= std::min(kMinWidth, widest);
        const engine::Vector2 next = wrapped({std::clamp(span, std::min(kMinWidth, widest), widest), size.y});
        x = ((from + to) / 2 - middleX) / pixels;
        const bool settled = std::abs(next.x - size.x) < 0.5f && std::abs(next.y - size.y) < 0.5f;
        size = next;
        if (settled) break;
    }
    lift = (size.y - base.y) * scale / 2;
    // Kept on the screen whatever lies beside it.
    const float halfWidth = size.x * scale / 2;
    x = std::clamp(x, (outerFrom - middleX) / pixels + halfWidth, (outerTo - middleX) / pixels - halfWidth);
    if (!fits || !clear(cover(size, x, lift))) {
        // No room beside what it avoids: full width, above everything low on the screen.
        size = wrapped({widest, base.y});
        x = 0.0f;
        lift = (size.y - base.y) * scale / 2;
        // Raised over each box it meets in turn, until it meets none or would leave the screen's top.
        for (std::size_t step = 0; step <= keepClear.size(); ++step) {
            const engine::Rect band = cover(size, 0.0f, lift);
            float raiseTo = band.yMin();
            for (const engine::Rect& box : keepClear)
                if (box.yMin() < band.yMax() && box.yMax() > band.yMin())
                    raiseTo = std::max(raiseTo, box.yMax() + kGap * pixels);
            if (raiseTo <= band.yMin()) break;
            const float raised = lift + (raiseTo - band.yMin()) / pixels;
            if (cover(size, 0.0f, raised).yMax() > corners[2].y - kMargin * pixels) break;
            lift = raised;
        }
    }
    area->SetAnchoredPosition({area->anchoredPosition().x, *templateRise_ + lift});
    const engine::Vector3 at = rect->transform()->localPosition();
    rect->transform()->SetLocalPosition({x, at.y, at.z});
    placed_ = cover(size, x, lift);
    placedArea_ = engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

bool MsgDrawer::Showing() const {
    return engine::Time::unscaledTime() - startTime < currentAnimation().Length();
}

void MsgDrawer::Step() {
    const ToastClip& clip = currentAnimation();
    const float elapsed = engine::Time::unscaledTime() - startTime;
    if (elapsed < clip.Length()) {
        if (text) clip.Sample(*text->sceneObject(), elapsed);
        return;
    }
    if (text) text->sceneObject()->SetActive(false);
    if (waiting_.empty()) SetEnabled(false);
}

}  // namespace Tavo
