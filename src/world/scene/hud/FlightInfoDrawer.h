#pragma once
#include "src/world/Location.h"
#include "src/world/scene/hud/AngleInfo.h"
#include "src/world/scene/hud/AngleReadoutLayout.h"
#include "src/world/scene/hud/ColumnFontFit.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Font;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Tavo {
class Planet;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The height (or distance to a nearby target rocket) and speed readouts beside the throttle, and during an
// ascent from Earth the pitch with a suggested gravity-turn angle. Refreshed every frame.
class FlightInfoDrawer : public engine::Behaviour {
public:
    static inline engine::Ref<FlightInfoDrawer> main;
    static constexpr double kRelativeRange = 10000.0;  // m: a nearer target rocket gives relative readouts
    static constexpr double kTerrainHeightBelow = 2000.0;  // m over the terrain
    static constexpr double kSeaHeightBelow = 500.0;       // m over the radius
    static constexpr double kMinClimbSpeed = 5.0;          // m/s upwards for the ascent readout
    static constexpr double kSnapAngle = 2.5;              // degrees
    // Letters of the readouts no smaller than this, in pixels: a label that would need smaller ones to
    // stay on one line breaks between its words instead.
    static constexpr float kMinLetterPixels = 16;

    // The two copies always carry the same string: one below the throttle, one beside it.
    engine::Ref<TextAdapter> heightText, velocityText, heightTextSide, velocityTextSide;
    engine::Ref<TextAdapter> angleText;                   // its parent shows only while an angle applies
    engine::Ref<TextAdapter> heightTitle, velocityTitle;  // not written here
    // The ascent readout's picture, placed with the angle's row clear of the neighbouring panels.
    engine::Ref<engine::RectTransform> turnIndicator;
    // The panels the ascent readout keeps clear of, wherever they are.
    std::vector<engine::Ref<engine::RectTransform>> angleReadoutNeighbours;
    // The angle's row when it goes under the picture; beside it, the row keeps its own size.
    engine::Vector2 stackedAngleRowSize;
    // Replaced every frame; empty before the first.
    std::optional<AngleInfo> currentAngleInfo;

    struct Readouts {
        std::string height;  // or the distance to the target
        std::string speed;
        // The numbers with their units inside the two texts.
        std::string heightValue, speedValue;
    };
    // The texts for `location`, relative to `target` when it is given and nearer than the range.
    static Readouts ReadoutsFor(const Location& location, const Location* target, bool portrait);
    // The same into kept texts, reusing their storage.
    static void ReadoutsFor(const Location& location, const Location* target, bool portrait, Readouts& out);
    // Near the ground the readout gives the height over the terrain instead of over the radius.
    static bool UsesTerrainHeight(double terrainHeight, double height) {
        return terrainHeight < kTerrainHeightBelow || height < kSeaHeightBelow;
    }
    // The ascent computation for the current player.
    static AngleInfo GetAngleInfo();
    // The ascent rule for a rocket leaning `rotation` degrees (its map heading) at `location` on a path
    // around `planet` reaching `apoapsis` m from the centre; `heightScale` is the difficulty's atmosphere
    // height scale for that planet.
    static AngleInfo AngleFor(const Planet& planet, double apoapsis, const Location& location,
                              double rotation, double heightScale);
    // The suggestion for a scaled apoapsis height (m over the radius, divided by 1.1).
    static double TargetAngle(double scaledHeight, double heightScale);
    // `stacked`: the row under the picture, the angle's name above its numbers.
    static std::string AngleText(const AngleInfo& info, bool stacked);
    static void AngleText(const AngleInfo& info, bool stacked, std::string& out);
    // Whether the angle's row is placed under the picture for the current screen.
    bool AngleRowStacked() const { return angleRowStacked_; }

protected:
    void OnCreate() override { main = this; }
    void Update() override;

private:
    // One column of the two readouts (below the throttle or beside it) and how its font was last fitted.
    struct Column {
        engine::Ref<engine::TextLabel> labels[2];
        float fullSize = 0;  // the font size the column was made with
        ColumnFontFit fit;
        float fittedWidth = -1;
        float fittedScale = 0;
        std::shared_ptr<engine::Font> fittedFont;
        std::string fittedShapes[2];
        // Labels on one line, unless that left the letters too small to read; tried again on a resize.
        bool labelsWhole = true;
    };

    static void Write(TextAdapter* text, const std::string& value);
    // Places the picture and the angle's row again when the screen or a neighbour moved.
    void KeepAngleReadoutClear();
    // Sizes the column's font so that its widest word, a value with its unit above all, fits the column's
    // width: the texts then break only between words. Fitted again only when a text's shape, the width,
    // the pixel scale or the font changes.
    // `labels`: the height's labels in both wordings, fitted whichever shows, so the size holds while the
    // height swings between them.
    static void FitColumn(Column& column, TextAdapter* height, TextAdapter* velocity,
                          const std::string (&heightLabels)[2]);
    // The height's two labels for the screen's orientation, each kept on one line when `whole`.
    void HeightLabels(bool portrait, bool whole);

    // Refilled every frame; the shown texts read as label over value.
    Readouts readouts_;
    std::string shownHeight_, shownSpeed_;
    std::string heightLabels_[2], scratch_;
    std::string angleText_;
    bool angleRowStacked_ = false;
    // What the readout was last placed for, and the template's sizes read before the first placing.
    std::optional<AngleReadoutLayout::Sizes> angleSizes_;
    engine::Rect placedArea_;
    std::vector<engine::Rect> placedNeighbours_, neighbours_;
    Column below_, side_;
};

}  // namespace Tavo::World
