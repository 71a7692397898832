#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/text/TextSettings.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

namespace uitest {

// Every character is half the font size wide and every line one font size high, so sizes are exact.
class FixedMeasure final : public engine::TextMeasure {
public:
    engine::Vector2 Measure(std::string_view text, const engine::TextSettings& settings,
                            float wrapWidth) const override {
        const float advance = settings.fontSize * 0.5f;
        float widest = 0, line = 0;
        int lines = text.empty() ? 0 : 1;
        for (char c : text) {
            if (c == '\n' || (std::isfinite(wrapWidth) && line + advance > wrapWidth && line > 0)) {
                widest = std::max(widest, line);
                line = 0;
                ++lines;
                if (c == '\n') continue;
            }
            line += advance;
        }
        widest = std::max(widest, line);
        return {widest, static_cast<float>(lines) * settings.fontSize};
    }
};

// Installs FixedMeasure for the scope of a test.
struct UseFixedMeasure {
    FixedMeasure measure;
    UseFixedMeasure() { engine::TextMeasure::Use(&measure); }
    ~UseFixedMeasure() { engine::TextMeasure::Use(nullptr); }
};

// A screen of a chosen size for the scope of a test.
struct ScreenSize {
    ScreenSize(int width, int height) { engine::Display::SetSize(width, height); }
    ~ScreenSize() { engine::Display::Reset(); }
};

inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name,
                                       engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                       engine::Vector2 pivot, engine::Vector2 anchoredPosition,
                                       engine::Vector2 sizeDelta) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

// A fixed-size rect with point anchors at the parent's centre.
inline engine::RectTransform* MakeBox(engine::Transform* parent, const std::string& name,
                                      engine::Vector2 size, engine::Vector2 position = {0, 0}) {
    return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// An overlay canvas over the whole screen at scale 1.
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    return object->AddComponent<engine::Canvas>();
}

inline std::string Describe(engine::Vector2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

inline std::string Describe(engine::Rect r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.y << " " << r.width << " x " << r.height << "]";
    return s.str();
}

}  // namespace uitest
