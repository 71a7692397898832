/*
 * Once a frame, Update turns the current player's location into height and speed texts and a
 * rocket's ascent state into an angle text, then writes them to labels. The angle's row is placed
 * first, because whether it ends up stacked decides the wording of its text. The column on screen
 * decides whether labels may break, and both columns receive the same strings. FitColumn runs
 * after the texts are written and sizes the font from them, so its verdict on breaking labels
 * takes effect in the next frame. Placing and fitting remember their last inputs and stop early
 * while those are unchanged.
 */
#include "src/world/scene/hud/FlightInfoDrawer.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/input/ScreenTracker.h"
#include "src/parts/Units.h"
#include "src/translations/InjectedText.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Orbit.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/ReadoutWords.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/Planet.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/text/TextSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMeasure.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>

namespace Tavo::World {
namespace {

bool Portrait() {
    return Base::screenTracker && Base::screenTracker->Portrait();
}

// Null covers both a missing controller and a controller without a player, so callers need one
// check.
Player* CurrentPlayer() {
    return PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
}

// The navigation target's location when it is a rocket.
std::optional<Location> TargetRocketLocation() {
    MapNavigation* navigation = Map::navigation.Get();
    // Casting a null pointer gives null, so having no target and having one of another kind both
    // end in the nullopt below.
    auto* target = navigation ? dynamic_cast<MapRocket*>(navigation->target.Value().Get()) : nullptr;
    Rocket* rocket = target ? target->rocket.Get() : nullptr;
    if (!rocket || !rocket->location) return std::nullopt;
    return rocket->location->Value();
}

// Normal stands in until a world with settings is open, so GetAngleInfo has a height scale to ask
// for in any case.
Difficulty OpenDifficulty() {
    WorldBaseManager* world = Base::worldBase.Get();
    return world && world->settings ? world->settings->difficulty : Difficulty::Normal();
}

// The text with every digit as "0": texts of one shape measure alike but for a fraction (kerning, a font
// whose digits differ), which the fit leaves room for.
void ShapeOf(const std::string& text, std::string& shape) {
    shape = text;
    for (char& c : shape)
        if (c >= '0' && c <= '9') c = '0';
}
// Compares without building a second string, as this runs for both labels of both columns each
// frame. "12.5" and "99.9" both match the shape "00.0"; "100.0" is longer and leads to a new fit.
bool SameShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] >= '0' && text[i] <= '9' ? '0' : text[i]) != shape[i]) return false;
    return true;
}

// The widest run of the text where its lines do not break.
float WidestWord(std::string_view text, const engine::TextSettings& settings) {
    // Starting from 0 means a text without words adds nothing to the maximum that FitColumn takes.
    float widest = 0;
    ReadoutWords::ForEachWord(text, [&](std::string_view word) {
        widest = std::max(widest, engine::TextMeasure::current().Measure(word, settings).x);
    });
    return widest;
}

// The box of `rect` in the local space of `space`.
engine::Rect BoxIn(const engine::Transform& space, const engine::RectTransform& rect) {
    // Corners 0 and 2 are opposite each other, so two points are enough for the box. They are
    // sorted below because a mirrored scale between the two spaces would swap them.
    const auto corners = rect.GetWorldCorners();
    const engine::Vector3 a = space.InverseTransformPoint(corners[0]);
    const engine::Vector3 b = space.InverseTransformPoint(corners[2]);
    return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y));
}

// Moves and sizes `rect` to cover `box`, in its parent's space whose rectangle is `parent`, whatever its
// anchors and pivot.
void Occupy(engine::RectTransform& rect, const engine::Rect& box, const engine::Rect& parent) {
    // Anchors are fractions of the parent, so they are first turned into points in its space; the
    // size delta and the anchored position are both measured from those points.
    const engine::Vector2 anchorMin{parent.x + rect.anchorMin().x * parent.width,
                                    parent.y + rect.anchorMin().y * parent.height};
    const engine::Vector2 anchorMax{parent.x + rect.anchorMax().x * parent.width,
                                    parent.y + rect.anchorMax().y * parent.height};
    const engine::Vector2 pivot = rect.pivot();
    // Along one axis, take a parent from 0 to 100, anchors at 0 and 1, a pivot of 0.5 and a box
    // from 10 to 60. The size delta is 50 - 100 = -50, and the position is 35 - 50 = -15.
    rect.SetSizeDelta({box.width - (anchorMax.x - anchorMin.x), box.height - (anchorMax.y - anchorMin.y)});
    rect.SetAnchoredPosition(
        {box.x + pivot.x * box.width - (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
         box.y + pivot.y * box.height - (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)});
}

// Moves and sizes `rect` to cover `box`, given in the space of `space`, whichever object holds it.
void OccupyFrom(const engine::Transform& space, engine::RectTransform& rect, const engine::Rect& box) {
    engine::Transform* parent = rect.transform()->parent();
    engine::RectTransform* parentRect = parent ? engine::RectTransform::Of(parent) : nullptr;
    if (!parentRect) return;
    // The box is already in the parent's space here, so the trip through world space and its
    // rounding are avoided.
    if (parent == &space) return Occupy(rect, box, parentRect->rect());
    const engine::Vector3 a =
        parent->InverseTransformPoint(space.TransformPoint({box.xMin(), box.yMin(), 0}));
    const engine::Vector3 b =
        parent->InverseTransformPoint(space.TransformPoint({box.xMax(), box.yMax(), 0}));
    Occupy(rect,
           engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)),
           parentRect->rect());
}

// Shows `rect` over `box` (in the space of `space`) at `scale`: it keeps its own `size`, scaled about its
// pivot, so its picture or text shrinks with it.
void OccupyScaled(const engine::Transform& space, engine::RectTransform& rect, const engine::Rect& box,
                  engine::Vector2 size, float scale) {
    const engine::Vector3 was = rect.transform()->localScale();
    // Depth scale is kept, and the scale is written only when it differs.
    if (was.x != scale || was.y != scale) rect.transform()->SetLocalScale({scale, scale, was.z});
    const engine::Vector2 pivot = rect.pivot();
    // The unscaled rectangle is set so that its pivot lies at the same fraction of itself as of
    // the box. With a box from 0 to 50, a size of 100, scale 0.5 and pivot 0.5, it runs from -25
    // to 75; halved about 25, it covers 0 to 50.
    OccupyFrom(
        space, rect,
        {box.x + pivot.x * (box.width - size.x), box.y + pivot.y * (box.height - size.y), size.x, size.y});
}

}  // namespace

FlightInfoDrawer::Readouts FlightInfoDrawer::ReadoutsFor(const Location& location, const Location* target,
                                                         bool portrait) {
    Readouts out;
    ReadoutsFor(location, target, portrait, out);
    return out;
}

void FlightInfoDrawer::ReadoutsFor(const Location& location, const Location* target, bool portrait,
                                   Readouts& out) {
    Tavo_Translation& texts = TranslationState::current();
    // The range is exclusive: at exactly 10000 m the absolute readouts return. Inside it, speed is
    // the length of the velocity difference, so two rockets flying side by side read close to 0
    // however fast they move.
    if (target && (location.position - target->position).magnitude() < kRelativeRange) {
        // Update later passes the finished text and this value together to LabelOverValue, so the
        // string injected and the string kept in `out` have to be the same one.
        out.speedValue = ReadoutWords::KeepWhole(
            Units::FormatSpeed((location.velocity - target->velocity).magnitude(), true, false));
        out.heightValue = ReadoutWords::KeepWhole(
            Units::FormatDistance((location.position - target->position).magnitude(), true));
        (portrait ? texts.Velocity_Relative_Vertical() : texts.Velocity_Relative_Horizontal())
            .InjectTextInto(out.speed, out.speedValue, "speed");
        (portrait ? texts.Distance_Relative_Vertical() : texts.Distance_Relative_Horizontal())
            .InjectTextInto(out.height, out.heightValue, "distance");
        return;
    }
    out.speedValue = ReadoutWords::KeepWhole(Units::FormatSpeed(location.velocity.magnitude(), true, false));
    (portrait ? texts.Velocity_Vertical() : texts.Velocity_Horizontal())
        .InjectTextInto(out.speed, out.speedValue, "speed");
    const double terrainHeight = location.TerrainHeight();
    const double height = location.Height();
    // One flag picks both the number and the wording, so they cannot disagree. At 4000 m over the
    // radius and 1500 m over the terrain, the terrain height shows; at 4000 and 3000, the height
    // over the radius does.
    const bool overTerrain = UsesTerrainHeight(terrainHeight, height);
    out.heightValue =
        ReadoutWords::KeepWhole(Units::FormatDistance(overTerrain ? terrainHeight : height, true));
    (overTerrain ? (portrait ? texts.Height_Terrain_Vertical() : texts.Height_Terrain_Horizontal())
                 : (portrait ? texts.Height_Vertical() : texts.Height_Horizontal()))
        .InjectTextInto(out.height, out.heightValue, "height");
}

double FlightInfoDrawer::TargetAngle(double scaledHeight, double heightScale) {
    struct Row {
        double below;  // m, before the scale
        double angle;  // degrees
    };
    static constexpr std::array<Row, 7> kRows{
        {{300, 0}, {1000, 5}, {2500, 10}, {4500, 20}, {7500, 30}, {12000, 45}, {20000, 60}}};
    // Rows must stay in ascending order, since the first limit above the height wins. A limit
    // itself belongs to the next row: at scale 1, 999 gives 5 degrees and 1000 gives 10. At scale
    // 2 the limits double, so 1000 gives 5 again.
    for (const Row& row : kRows)
        if (scaledHeight < row.below * heightScale) return row.angle;
    return 75;
}

AngleInfo FlightInfoDrawer::AngleFor(const Planet& planet, double apoapsis, const Location& location,
                                     double rotation, double heightScale) {
    // The early returns hand back an AngleInfo left at its defaults, which is how callers learn
    // that no ascent readout applies.
    if (planet.codeName != "Earth") return {};
    // The apoapsis counts from the planet's centre, so the radius is taken off before it is
    // compared with the atmosphere's height. Writing the test below in negated form also turns
    // away a NaN.
    const double apoapsisHeight = apoapsis - planet.Radius();
    // Only while the apoapsis is still inside the atmosphere; a planet without one never qualifies.
    if (!(apoapsisHeight <= planet.AtmosphereHeightPhysics())) return {};
    // Turning the velocity by this angle brings the direction from the planet's centre to the
    // rocket onto the y axis. Its y part is then the climb speed, wherever around the planet the
    // rocket is.
    const Double2 upright =
        location.velocity.Rotate(std::numbers::pi / 2.0 - location.position.AngleRadians());
    if (!(upright.y >= kMinClimbSpeed)) return {};

    AngleInfo info;
    info.hasAngle = true;
    // A rotation of 90 degrees becomes 0 and one of 100 becomes -10. The loops bring the result
    // into -180 to 180: a rotation of 300 gives -210, which wraps to 150.
    info.angle = 90.0 - rotation;
    while (info.angle < -180.0) info.angle += 360.0;
    while (info.angle > 180.0) info.angle -= 360.0;
    // An apoapsis 11000 m up is looked up as 10000 m, which at scale 1 falls under the 12000 row
    // and suggests 45 degrees.
    info.targetAngle = TargetAngle(apoapsisHeight / 1.1, heightScale);
    // The table holds positive angles, so the suggestion takes the side the rocket already leans
    // to. This has to come before the snap, which compares signed angles.
    if (info.angle < 0) info.targetAngle = -info.targetAngle;
    // With a suggestion of -45, a rocket at -43 is 2 degrees off and reads exactly -45; at -42 it
    // is 3 off and keeps its own number.
    if (std::abs(info.angle - info.targetAngle) < kSnapAngle) info.angle = info.targetAngle;
    return info;
}

AngleInfo FlightInfoDrawer::GetAngleInfo() {
    auto* rocket = dynamic_cast<Rocket*>(CurrentPlayer());
    if (!rocket || !rocket->physics || !rocket->location) return {};
    // Only the first path's planet and apoapsis are read: in physics mode that orbit is built in place
    // each frame instead of a whole trajectory, on rails the kept one is read.
    const Physics& physics = *rocket->physics;
    const Orbit* orbit = nullptr;
    // Declared outside the branch because `orbit` may point into it until the function returns.
    std::optional<Orbit> built;
    if (physics.PhysicsMode()) {
        if (Orbit::TryCreateOrbitInPlace(physics.TrajectoryStartLocation(), true, false, built))
            orbit = &*built;
    } else if (physics.trajectory && !physics.trajectory->paths.empty()) {
        orbit = dynamic_cast<const Orbit*>(physics.trajectory->paths.front().get());
    }
    // A failed build, an empty trajectory and a first path that is not an Orbit all leave `orbit`
    // null and end here without a readout.
    const Planet* planet = orbit ? orbit->Planet().Get() : nullptr;
    if (!planet) return {};
    return AngleFor(*planet, orbit->apoapsis, rocket->location->Value(), rocket->GetRotation(),
                    OpenDifficulty().GetAtmosphereHeightScale(planet->data));
}

std::string FlightInfoDrawer::AngleText(const AngleInfo& info, bool stacked) {
    std::string out;
    AngleText(info, stacked, out);
    return out;
}

void FlightInfoDrawer::AngleText(const AngleInfo& info, bool stacked, std::string& out) {
    Tavo_Translation& texts = TranslationState::current();
    (stacked ? texts.Angle_Vertical() : texts.Angle_Horizontal())
        .InjectTextInto(out, Units::FormatNumber(info.angle, 1, true), "angle");
    // The first injection fills `out` from the translation, and this one works on that result, so
    // the two cannot change places.
    InjectedText::InjectInto(out, Units::FormatNumber(info.targetAngle, 1, true), "targetAngle");
}

void FlightInfoDrawer::Write(TextAdapter* text, const std::string& value) {
    if (text) text->SetText(value);
}

void FlightInfoDrawer::KeepAngleReadoutClear() {
    engine::Transform* space = transform();
    engine::RectTransform* area = engine::RectTransform::Of(space);
    engine::RectTransform* picture = turnIndicator.Get();
    engine::Transform* rowObject = angleText ? angleText->transform()->parent() : nullptr;
    engine::RectTransform* row = rowObject ? engine::RectTransform::Of(rowObject) : nullptr;
    if (!area || !picture || !row) return;
    const engine::Rect bounds = area->rect();
    // Measured once, before the first placing moves the picture and resizes the row. Reading them
    // later would feed the layout its own results instead of the template's sizes and top gap.
    if (!angleSizes_)
        angleSizes_ = AngleReadoutLayout::Sizes{picture->size(), row->size(), stackedAngleRowSize,
                                                bounds.yMax() - BoxIn(*space, *picture).yMax()};
    neighbours_.clear();
    // Unset neighbours are skipped, but an inactive one still counts with its box, so hiding a
    // panel does not by itself move the readout.
    for (const engine::Ref<engine::RectTransform>& neighbour : angleReadoutNeighbours)
        if (neighbour) neighbours_.push_back(BoxIn(*space, *neighbour));
    // The comparison uses boxes in this object's own space, so panels moving together with it do
    // not cause a new placing.
    if (bounds == placedArea_ && neighbours_ == placedNeighbours_) return;
    placedArea_ = bounds;
    placedNeighbours_ = neighbours_;
    const AngleReadoutLayout place = AngleReadoutLayout::Place(bounds, neighbours_, *angleSizes_);
    OccupyScaled(*space, *picture, place.picture, angleSizes_->picture, place.scale);
    // The row's unscaled size depends on the arrangement, while picture and row share one scale.
    // The arrangement is kept afterwards for the wording of the angle text.
    OccupyScaled(*space, *row, place.row, place.stacked ? angleSizes_->stackedRow : angleSizes_->wideRow,
                 place.scale);
    angleRowStacked_ = place.stacked;
}

void FlightInfoDrawer::HeightLabels(bool portrait, bool whole) {
    Tavo_Translation& texts = TranslationState::current();
    // Index 0 is the height over the radius and index 1 the height over the terrain.
    const TranslationField* fields[2] = {
        &(portrait ? texts.Height_Vertical() : texts.Height_Horizontal()),
        &(portrait ? texts.Height_Terrain_Vertical() : texts.Height_Terrain_Horizontal())};
    for (int i = 0; i < 2; ++i) {
        // Injecting an empty value leaves just the label's words. Blanks and line breaks that
        // stood before the number are then trimmed from the end.
        fields[i]->InjectTextInto(scratch_, "", "height");
        while (!scratch_.empty() && (scratch_.back() == ' ' || scratch_.back() == '\n')) scratch_.pop_back();
        heightLabels_[i].clear();
        if (whole)
            ReadoutWords::AppendWhole(scratch_, heightLabels_[i]);
        else
            ReadoutWords::AppendBreakable(scratch_, heightLabels_[i]);
    }
}

void FlightInfoDrawer::FitColumn(Column& column, TextAdapter* height, TextAdapter* velocity,
                                 const std::string (&heightLabels)[2]) {
    TextAdapter* texts[2] = {height, velocity};
    // Labels are looked up until found and then kept, which saves a component search in later
    // frames.
    for (int i = 0; i < 2; ++i)
        if (!column.labels[i] && texts[i]) column.labels[i] = texts[i]->GetComponent<engine::TextLabel>();
    engine::TextLabel* labels[2] = {column.labels[0].Get(), column.labels[1].Get()};
    engine::RectTransform* rect = labels[0] ? labels[0]->rectTransform() : nullptr;
    if (!rect || !labels[1]) return;
    // Read before the first SetFontSize below; afterwards the label reports a fitted size, and
    // fitting from that could shrink the text further each time.
    if (column.fullSize == 0) column.fullSize = labels[0]->fontSize();
    const float width = rect->size().x;
    engine::TextSettings settings = labels[0]->settings();
    if (width != column.fittedWidth || settings.pixelScale != column.fittedScale ||
        settings.font != column.fittedFont) {
        column.fit.Reset();
        column.fittedWidth = width;
        column.fittedScale = settings.pixelScale;
        column.fittedFont = settings.font;
        column.fittedShapes[0].clear();
        column.fittedShapes[1].clear();
        // A new width, pixel scale or font gives unbroken labels another chance. Otherwise the
        // flag stays down once lowered, so the labels do not switch back and forth.
        column.labelsWhole = true;
    } else if (SameShape(labels[0]->text(), column.fittedShapes[0]) &&
               SameShape(labels[1]->text(), column.fittedShapes[1])) {
        return;
    }
    // Recorded even when the column has no width yet, so such a column returns early until its
    // width or its texts change.
    for (int i = 0; i < 2; ++i) ShapeOf(labels[i]->text(), column.fittedShapes[i]);
    if (width <= 0) return;
    // `settings` is a local copy, so sizes can be tried without touching the labels. One size
    // comes out for both labels, taken from the widest word of either text or of the two height
    // wordings.
    const float size = column.fit.Fit(column.fullSize, width, [&](float at) {
        settings.fontSize = at;
        return std::max({WidestWord(labels[0]->text(), settings), WidestWord(labels[1]->text(), settings),
                         WidestWord(heightLabels[0], settings), WidestWord(heightLabels[1], settings)});
    });
    for (engine::TextLabel* label : labels)
        if (label->fontSize() != size) label->SetFontSize(size);
    // Breaking is allowed only if the full size itself reaches the limit. With a full size of 30
    // at pixel scale 1, a fit of 12 lowers the flag; with a full size of 14, shorter lines could
    // not reach 16 either, so the labels stay whole.
    if (column.labelsWhole && size * settings.pixelScale < kMinLetterPixels &&
        column.fullSize * settings.pixelScale >= kMinLetterPixels)
        column.labelsWhole = false;
}

void FlightInfoDrawer::Update() {
    const bool portrait = Portrait();
    KeepAngleReadoutClear();
    Location location;
    if (Player* player = CurrentPlayer(); player && player->location)
        location = player->location->Value();
    else if (WorldView::main)
        location = WorldView::main->ViewLocation();
    // Worked out even without a planet in `location`, so the published info does not stay at an
    // earlier frame's value.
    const AngleInfo info = GetAngleInfo();
    currentAngleInfo = info;

    // Before the world has a place to look at there are no heights to read.
    if (location.planet) {
        const std::optional<Location> target = TargetRocketLocation();
        ReadoutsFor(location, target ? &*target : nullptr, portrait, readouts_);
        // Both copies carry the same string, as the shown column wants it.
        const bool below = heightText && heightText->sceneObject()->activeInHierarchy();
        // An inactive column still gets texts and a fit, but the flag comes from the one on
        // screen, or from the side column when the lower height text is unset or inactive.
        const bool whole = (below ? below_ : side_).labelsWhole;
        ReadoutWords::LabelOverValue(readouts_.height, readouts_.heightValue, shownHeight_, whole);
        ReadoutWords::LabelOverValue(readouts_.speed, readouts_.speedValue, shownSpeed_, whole);
        Write(heightText.Get(), shownHeight_);
        Write(heightTextSide.Get(), shownHeight_);
        Write(velocityText.Get(), shownSpeed_);
        Write(velocityTextSide.Get(), shownSpeed_);
        // Has to run before both fits, which measure these labels, and with the same `whole` as
        // the texts just written.
        HeightLabels(portrait, whole);
        FitColumn(below_, heightText.Get(), velocityText.Get(), heightLabels_);
        FitColumn(side_, heightTextSide.Get(), velocityTextSide.Get(), heightLabels_);
    }
    // Without an angle the old text stays in place; the row holding it is switched off below.
    if (info.hasAngle) {
        AngleText(info, angleRowStacked_, angleText_);
        Write(angleText.Get(), angleText_);
    }
    // The parent is switched rather than the text, so whatever else stands in the row goes with
    // it.
    if (TextAdapter* text = angleText.Get())
        if (engine::Transform* parent = text->transform()->parent()) {
            engine::SceneObject* row = parent->sceneObject();
            if (row && row->activeSelf() != info.hasAngle) row->SetActive(info.hasAngle);
        }
}

}  // namespace Tavo::World
