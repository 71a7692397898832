/*
 * Ties name strings to members of the world, flight and map types in the engine's FieldRegistry.
 * WorldFields::Register is the way in: it does its work once, runs the part registrations first,
 * then lists types itself and hands three groups to the local helpers. A Field or Method entry
 * pairs a string with a member pointer, and Base names a parent class. The compiler checks the
 * pointer but not the string, so a renamed member stops the build while a misspelled name does
 * not.
 */
#include "src/world/WorldFields.h"

#include "src/world/Arrowkeys.h"
#include "src/world/CameraRotationFollower.h"
#include "src/world/CameraStarfield.h"
#include "src/world/FixedWorldPosition.h"
#include "src/world/Physics.h"
#include "src/world/Player.h"
#include "src/parts/rendering/ModelSetup.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLoader.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/aero/AeroData.h"
#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world_base/WorldParticles.h"
#include "src/world/aero/AeroEffectMesh.h"
#include "src/world/aero/AeroFormulaHolder.h"
#include "src/world/aero/Aero_Astronaut.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/ChainMesh.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapLine.h"
#include "src/world/Physics.h"
#include "src/world/Arrowkeys.h"
#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/MoveModule.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/ResourceDrawer.h"
#include "src/world/scene/hud/ResourceTransferDrawer.h"
#include "src/world/scene/hud/RocketInfoMenu.h"
#include "src/world/scene/hud/TemperatureBarsDisplay.h"
#include "src/world/scene/hud/TransferGauge.h"
#include "src/world/scene/hud/TransferLine.h"
#include "src/world/scene/hud/VelocityArrowDrawer.h"
#include "src/world/scene/hud/TurnIndicator.h"
#include "src/world/scene/hud/ArrowkeysDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/ThrottleDrawer.h"
#include "src/world/terrain/TerrainColliderLoader.h"
#include "src/world/scene/CheatsIndicator.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/FlightScene.h"
#include "src/input/GameInputScreen.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world/scene/TeleportMenu.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/world/RocketManager.h"

#include "src/input/MenuScreen.h"
#include "src/parts/PartFields.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ProgressBar.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/parts/modules/AudioModule.h"
#include "src/parts/PartHolder.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/physics/RigidBody.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/parts/Mass_Calculator.h"
#include "src/world/RocketResources.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world/maps/MapFlag.h"
#include "src/world/maps/MapRocket.h"

namespace Tavo {
namespace {

// Covers more than drag: the astronaut, its map marker, the temperature bars, the flight menu
// layout and the throttle and arrow-key drawers are listed here too. The using-directive reaches
// only into World::Drag, so types directly in World keep their prefix. There is no guard against a
// second run in here; the flag in WorldFields::Register provides it.
void RegisterAero() {
    using engine::FieldRegistry;
    using namespace World::Drag;
    // Each Field is called on the result of the call before it, so a type's entries go in from top
    // to bottom. A new entry goes inside the chain, before the semicolon.
    FieldRegistry::Register<AeroFormula>()
        .Field("velPow", &AeroFormula::velPow)
        .Field("densityPow", &AeroFormula::densityPow)
        .Field("tempOffset", &AeroFormula::tempOffset)
        .Field("m", &AeroFormula::m);
    // Point is nested in ReentryData, so both the type and its members need the outer class's
    // name. It is registered ahead of the class that has the points entry.
    FieldRegistry::Register<ReentryData::Point>()
        .Field("height", &ReentryData::Point::height)
        .Field("velocity", &ReentryData::Point::velocity)
        .Field("velocity_Y", &ReentryData::Point::velocity_Y)
        .Field("density", &ReentryData::Point::density);
    // These are ReentryData's own three members; what one point holds is listed under Point above
    // and not repeated.
    FieldRegistry::Register<ReentryData>()
        .Field("points", &ReentryData::points)
        .Field("startHeatingVelocityMultiplier", &ReentryData::startHeatingVelocityMultiplier)
        .Field("shockwaveM", &ReentryData::shockwaveM);
    FieldRegistry::Register<AeroFormulaHolder>()
        .Field("recordings", &AeroFormulaHolder::recordings)
        .Field("formula", &AeroFormulaHolder::formula);
    // The settings shared by the straight and the curved mesh are in this one list, which both
    // refer to through Base. A setting added to BasicMeshData needs one entry here, not one in
    // each mesh's list.
    FieldRegistry::Register<BasicMeshData>()
        .Field("top_Move", &BasicMeshData::top_Move)
        .Field("top_Fade", &BasicMeshData::top_Fade)
        .Field("extend", &BasicMeshData::extend)
        .Field("side_FadeX", &BasicMeshData::side_FadeX)
        .Field("side_FadeM", &BasicMeshData::side_FadeM)
        .Field("textureWidth", &BasicMeshData::textureWidth)
        .Field("randomizeHorizontalUV", &BasicMeshData::randomizeHorizontalUV)
        .Field("startTexAfterTopFade", &BasicMeshData::startTexAfterTopFade)
        .Field("skipSurfaces", &BasicMeshData::skipSurfaces)
        .Field("reduceIfBelow", &BasicMeshData::reduceIfBelow)
        .Field("tail_Resolution", &BasicMeshData::tail_Resolution);
    // Its own list is just size; the other settings come by way of BasicMeshData.
    FieldRegistry::Register<StraightMesh>().Base<BasicMeshData>().Field("size", &StraightMesh::size);
    // Only the tail's motion and scale belong to the curved mesh. tail_Resolution is in the base
    // list despite its prefix, so the straight mesh has it as well.
    FieldRegistry::Register<CurvedMesh>()
        .Base<BasicMeshData>()
        .Field("tail_InitialSlope", &CurvedMesh::tail_InitialSlope)
        .Field("tail_InitialVelocity", &CurvedMesh::tail_InitialVelocity)
        .Field("tail_Acceleration", &CurvedMesh::tail_Acceleration)
        .Field("tail_Scale", &CurvedMesh::tail_Scale);
    // The shock and reentry entries come in edge and outer pairs. Aero has four members that match
    // them but spells them without the underscore: shock_Edge here, shockEdge there. Each string
    // follows its own class's spelling, so entries cannot be copied from one list to the other
    // unchanged.
    FieldRegistry::Register<AeroData>()
        .Field("testShock", &AeroData::testShock)
        .Field("shockOpacity", &AeroData::shockOpacity)
        .Field("testReentry", &AeroData::testReentry)
        .Field("reentryPercent", &AeroData::reentryPercent)
        .Field("shock_Edge", &AeroData::shock_Edge)
        .Field("shock_Outer", &AeroData::shock_Outer)
        .Field("reentry_Edge", &AeroData::reentry_Edge)
        .Field("reentry_Outer", &AeroData::reentry_Outer)
        .Field("formulaHolder", &AeroData::formulaHolder);
    // The leading underscore of _drawDebug is part of the registered name, just as it is part of
    // the member's.
    FieldRegistry::Register<AeroEffectMesh>()
        .Field("meshFilter", &AeroEffectMesh::meshFilter)
        .Field("meshRenderer", &AeroEffectMesh::meshRenderer)
        .Field("_drawDebug", &AeroEffectMesh::_drawDebug);
    // Has the same two names as AeroEffectMesh. Names repeat freely between types in this file;
    // the member pointer settles which class's field is meant.
    FieldRegistry::Register<ChainMesh>()
        .Field("meshFilter", &ChainMesh::meshFilter)
        .Field("meshRenderer", &ChainMesh::meshRenderer);
    // No entry follows, so none of this type's own members gets a name here.
    FieldRegistry::Register<HeatManager>();
    // Belongs to the part rendering code but is registered among the aero types, just ahead of
    // Aero, which has a burnManager entry.
    FieldRegistry::Register<BurnMarkManager>().Field("partHolder", &BurnMarkManager::partHolder);
    // Holds what the rocket and the astronaut versions have in common: managers, effect meshes and
    // sounds. The two lines that follow take it in through Base and add one field each, the rocket
    // or the astronaut, so a new shared effect is entered once, here.
    FieldRegistry::Register<Aero>()
        .Field("heatManager", &Aero::heatManager)
        .Field("burnManager", &Aero::burnManager)
        .Field("shockEdge", &Aero::shockEdge)
        .Field("shockOuter", &Aero::shockOuter)
        .Field("reentryEdge", &Aero::reentryEdge)
        .Field("reentryOuter", &Aero::reentryOuter)
        .Field("airflowSound", &Aero::airflowSound)
        .Field("burnSound", &Aero::burnSound);
    FieldRegistry::Register<Aero_Rocket>().Base<Aero>().Field("rocket", &Aero_Rocket::rocket);
    FieldRegistry::Register<Aero_Astronaut>().Base<Aero>().Field("astronaut", &Aero_Astronaut::astronaut);
    // Fuel_DeltaV starts with a capital where its neighbours do not, and the string repeats that.
    // Changing the case on one side alone would either fail to build or give the field another
    // name.
    FieldRegistry::Register<World::Astronaut_Resources>()
        .Field("astronaut", &World::Astronaut_Resources::astronaut)
        .Field("Fuel_DeltaV", &World::Astronaut_Resources::Fuel_DeltaV)
        .Field("fuelPercent", &World::Astronaut_Resources::fuelPercent)
        .Field("temperature", &World::Astronaut_Resources::temperature);
    // Links to the astronaut's other components come first, then the movement settings, then the
    // thrusters. The six thrusters are single fields and not a list, so another one would need a
    // member and an entry of its own.
    FieldRegistry::Register<World::Astronaut_EVA>()
        .Field("location", &World::Astronaut_EVA::location)
        .Field("mapPlayer", &World::Astronaut_EVA::mapPlayer)
        .Field("resources", &World::Astronaut_EVA::resources)
        .Field("physics", &World::Astronaut_EVA::physics)
        .Field("arrowkeys", &World::Astronaut_EVA::arrowkeys)
        .Field("aero", &World::Astronaut_EVA::aero)
        .Field("mapIcon", &World::Astronaut_EVA::mapIcon)
        .Field("stats", &World::Astronaut_EVA::stats)
        .Field("jumpVelocity", &World::Astronaut_EVA::jumpVelocity)
        .Field("maxSpeed", &World::Astronaut_EVA::maxSpeed)
        .Field("runAcceleration", &World::Astronaut_EVA::runAcceleration)
        .Field("stopAcceleration", &World::Astronaut_EVA::stopAcceleration)
        .Field("thruster_Left", &World::Astronaut_EVA::thruster_Left)
        .Field("thruster_Right", &World::Astronaut_EVA::thruster_Right)
        .Field("thruster_Up_Left", &World::Astronaut_EVA::thruster_Up_Left)
        .Field("thruster_Up_Right", &World::Astronaut_EVA::thruster_Up_Right)
        .Field("thruster_Down_Left", &World::Astronaut_EVA::thruster_Down_Left)
        .Field("thruster_Down_Right", &World::Astronaut_EVA::thruster_Down_Right)
        .Field("collisions", &World::Astronaut_EVA::collisions)
        .Field("sprite", &World::Astronaut_EVA::sprite)
        .Field("rb2d", &World::Astronaut_EVA::rb2d);
    // MapAstronaut, MapRocket and MapFlag share one shape: a field for the object shown and one
    // for its mapIcon. The other two are registered in WorldFields::Register, so a change to that
    // shape has to be made in both places.
    FieldRegistry::Register<MapAstronaut>()
        .Field("astronaut", &MapAstronaut::astronaut)
        .Field("mapIcon", &MapAstronaut::mapIcon);
    // A bar is a type of its own, registered ahead of the display that has the bars entry. Its
    // holders and the display's holder differ by one letter, and a mix-up in the string alone
    // would still compile.
    FieldRegistry::Register<World::TemperatureBar>()
        .Field("holders", &World::TemperatureBar::holders)
        .Field("bar", &World::TemperatureBar::bar)
        .Field("temperatureText", &World::TemperatureBar::temperatureText)
        .Field("temperatureDegree", &World::TemperatureBar::temperatureDegree);
    FieldRegistry::Register<World::TemperatureBarsDisplay>()
        .Field("bars", &World::TemperatureBarsDisplay::bars)
        .Field("holder", &World::TemperatureBarsDisplay::holder)
        .Field("attachPoint", &World::TemperatureBarsDisplay::attachPoint);
    // Four of the names come in Below and Side pairs: the location text, the buttons that open and
    // close staging, and the use-stage button. The halves are separate members, so both need an
    // entry. UpdateLayout goes in through Method because it is a function.
    FieldRegistry::Register<World::FlightMenuLayout>()
        .Field("locationTextBelow", &World::FlightMenuLayout::locationTextBelow)
        .Field("locationTextSide", &World::FlightMenuLayout::locationTextSide)
        .Field("stagingDrawer", &World::FlightMenuLayout::stagingDrawer)
        .Field("throttleDrawer", &World::FlightMenuLayout::throttleDrawer)
        .Field("openStagingBelow", &World::FlightMenuLayout::openStagingBelow)
        .Field("openStagingSide", &World::FlightMenuLayout::openStagingSide)
        .Field("closeStagingBelow", &World::FlightMenuLayout::closeStagingBelow)
        .Field("closeStagingSide", &World::FlightMenuLayout::closeStagingSide)
        .Field("useStageButtonBelow", &World::FlightMenuLayout::useStageButtonBelow)
        .Field("useStageButtonSide", &World::FlightMenuLayout::useStageButtonSide)
        .Field("bottomRightArea", &World::FlightMenuLayout::bottomRightArea)
        .Field("throttleWindow", &World::FlightMenuLayout::throttleWindow)
        .Field("stagingArea", &World::FlightMenuLayout::stagingArea)
        .Field("stagingWindow", &World::FlightMenuLayout::stagingWindow)
        .Method("UpdateLayout", &World::FlightMenuLayout::UpdateLayout);
    // The entry throttlePercentText is the drawer's label; the level itself is throttlePercent on
    // Throttle, registered separately. ToggleThrottle is a function, while toggleThrottleButton is
    // a field.
    FieldRegistry::Register<World::ThrottleDrawer>()
        .Field("menuHolder", &World::ThrottleDrawer::menuHolder)
        .Field("throttleEnableText", &World::ThrottleDrawer::throttleEnableText)
        .Field("throttlePercentText", &World::ThrottleDrawer::throttlePercentText)
        .Field("toggleThrottleButton", &World::ThrottleDrawer::toggleThrottleButton)
        .Field("throttleSlider", &World::ThrottleDrawer::throttleSlider)
        .Method("ToggleThrottle", &World::ThrottleDrawer::ToggleThrottle);
    // turnLeft and turnRight are members apart from left and right, so turning and moving sideways
    // have separate entries. rcsButton and ToggleRcs belong to the drawer, but the rcs value is a
    // member of Arrowkeys and is listed with that type.
    FieldRegistry::Register<World::ArrowkeysDrawer>()
        .Field("menuHolder", &World::ArrowkeysDrawer::menuHolder)
        .Field("turnkeysAnimation", &World::ArrowkeysDrawer::turnkeysAnimation)
        .Field("arrowkeysAnimation", &World::ArrowkeysDrawer::arrowkeysAnimation)
        .Field("turnLeft", &World::ArrowkeysDrawer::turnLeft)
        .Field("turnRight", &World::ArrowkeysDrawer::turnRight)
        .Field("left", &World::ArrowkeysDrawer::left)
        .Field("right", &World::ArrowkeysDrawer::right)
        .Field("up", &World::ArrowkeysDrawer::up)
        .Field("down", &World::ArrowkeysDrawer::down)
        .Field("rcsButton", &World::ArrowkeysDrawer::rcsButton)
        .Field("moveKeys", &World::ArrowkeysDrawer::moveKeys)
        .Method("ToggleRcs", &World::ArrowkeysDrawer::ToggleRcs);
}

// The flight HUD's readouts and resource panel.
void RegisterHudReadouts() {
    using engine::FieldRegistry;
    // Height and velocity have a second text each, ending in Side, while the angle has one text. A
    // further readout that is shown in both places would need two entries.
    FieldRegistry::Register<World::FlightInfoDrawer>()
        .Field("heightText", &World::FlightInfoDrawer::heightText)
        .Field("velocityText", &World::FlightInfoDrawer::velocityText)
        .Field("heightTextSide", &World::FlightInfoDrawer::heightTextSide)
        .Field("velocityTextSide", &World::FlightInfoDrawer::velocityTextSide)
        .Field("angleText", &World::FlightInfoDrawer::angleText)
        .Field("heightTitle", &World::FlightInfoDrawer::heightTitle)
        .Field("velocityTitle", &World::FlightInfoDrawer::velocityTitle)
        .Field("turnIndicator", &World::FlightInfoDrawer::turnIndicator)
        .Field("stackedAngleRowSize", &World::FlightInfoDrawer::stackedAngleRowSize);
    // The type name and FlightInfoDrawer's turnIndicator field differ only in the case of the
    // first letter; the field is entered above and the members of the type here.
    FieldRegistry::Register<World::TurnIndicator>()
        .Field("rocket", &World::TurnIndicator::rocket)
        .Field("targetAngle", &World::TurnIndicator::targetAngle)
        .Field("canvasGroup", &World::TurnIndicator::canvasGroup);
    // The thrust-to-weight ratio has a text of its own beside mass and thrust, so three labels are
    // affected when either quantity changes.
    FieldRegistry::Register<World::RocketInfoMenu>()
        .Field("timewarpText", &World::RocketInfoMenu::timewarpText)
        .Field("massText", &World::RocketInfoMenu::massText)
        .Field("thrustText", &World::RocketInfoMenu::thrustText)
        .Field("thrustToWeightText", &World::RocketInfoMenu::thrustToWeightText)
        .Field("partCountText", &World::RocketInfoMenu::partCountText)
        .Field("menuHolder", &World::RocketInfoMenu::menuHolder);
    // The temperature part has its own attach point and holder here. TemperatureBarsDisplay also
    // has a holder and an attachPoint, but those are members of that class and are registered with
    // it.
    FieldRegistry::Register<World::ResourceDrawer>()
        .Field("resourcesHolder", &World::ResourceDrawer::resourcesHolder)
        .Field("titleRowTemplate", &World::ResourceDrawer::titleRowTemplate)
        .Field("barTemplate", &World::ResourceDrawer::barTemplate)
        .Field("temperatureMenuAttachPoint", &World::ResourceDrawer::temperatureMenuAttachPoint)
        .Field("temperatureHolder", &World::ResourceDrawer::temperatureHolder)
        .Field("combinedMenuHolder", &World::ResourceDrawer::combinedMenuHolder)
        .Field("plantFlagButton", &World::ResourceDrawer::plantFlagButton);
}

// The flight HUD's transfer gauges and velocity arrows.
void RegisterHudOverlays() {
    using engine::FieldRegistry;
    // The gauge and the line are registered ahead of ResourceTransferDrawer, whose gaugeTemplate
    // and lineTemplate entries follow below.
    FieldRegistry::Register<World::TransferGauge>()
        .Field("holder", &World::TransferGauge::holder)
        .Field("resourceBar", &World::TransferGauge::resourceBar)
        .Field("percentText", &World::TransferGauge::percentText);
    FieldRegistry::Register<World::TransferLine>()
        .Field("holder", &World::TransferLine::holder)
        .Field("transferAnimation", &World::TransferLine::transferAnimation);
    FieldRegistry::Register<World::ResourceTransferDrawer>()
        .Field("transferHolder", &World::ResourceTransferDrawer::transferHolder)
        .Field("gaugeTemplate", &World::ResourceTransferDrawer::gaugeTemplate)
        .Field("lineTemplate", &World::ResourceTransferDrawer::lineTemplate);
    // The three pieces of an arrow, holder, line and text, each have a twin ending in _Shadow,
    // which makes six entries. A new piece with a shadow needs both halves, or the shadow has no
    // name here.
    FieldRegistry::Register<World::Arrow>()
        .Field("holder", &World::Arrow::holder)
        .Field("holder_Shadow", &World::Arrow::holder_Shadow)
        .Field("line", &World::Arrow::line)
        .Field("line_Shadow", &World::Arrow::line_Shadow)
        .Field("text", &World::Arrow::text)
        .Field("text_Shadow", &World::Arrow::text_Shadow);
    // The two directions are separate fields. The pieces that make up one arrow are listed once,
    // under Arrow, and not again for X and Y.
    FieldRegistry::Register<World::VelocityArrowDrawer>()
        .Field("safeArea", &World::VelocityArrowDrawer::safeArea)
        .Field("velocity_X", &World::VelocityArrowDrawer::velocity_X)
        .Field("velocity_Y", &World::VelocityArrowDrawer::velocity_Y);
}

}  // namespace

// Repeat calls return at once, so a caller need not know whether the names are already in. The
// first call goes through the types in the order written, with the helpers' types in the middle.
void WorldFields::Register() {
    // A function-local static keeps its value between calls for the rest of the run. Nothing here
    // sets it back, so the work cannot be started again. It is a plain bool with no lock, which
    // means first calls must not overlap on two threads.
    static bool done = false;
    if (done) return;
    // Set before the work and not after it, so a call that comes back here while registration is
    // under way returns instead of starting over.
    done = true;

    // Comes after the flag, so this path runs the part registrations once, and ahead of every
    // world type listed below.
    PartFields::Register();

    using engine::FieldRegistry;
    // Each cheat has a toggle of its own, nine in all, so a new cheat needs a new member and a new
    // entry. Base names MenuScreen here, as it does for TeleportMenu and EndMissionMenu, and this
    // list keeps to the members named through CheatsMenu.
    FieldRegistry::Register<World::CheatsMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &World::CheatsMenu::menuHolder)
        .Field("infiniteFuelToggle", &World::CheatsMenu::infiniteFuelToggle)
        .Field("noAtmosphericDragToggle", &World::CheatsMenu::noAtmosphericDragToggle)
        .Field("unbreakablePartsToggle", &World::CheatsMenu::unbreakablePartsToggle)
        .Field("noGravityToggle", &World::CheatsMenu::noGravityToggle)
        .Field("noHeatDamageToggle", &World::CheatsMenu::noHeatDamageToggle)
        .Field("noBurnMarksToggle", &World::CheatsMenu::noBurnMarksToggle)
        .Field("infiniteBuildAreaToggle", &World::CheatsMenu::infiniteBuildAreaToggle)
        .Field("partClippingToggle", &World::CheatsMenu::partClippingToggle)
        .Field("infiniteOxygenToggle", &World::CheatsMenu::infiniteOxygenToggle)
        .Field("teleportButton", &World::CheatsMenu::teleportButton)
        .Field("refillButton", &World::CheatsMenu::refillButton)
        .Field("unlockCheatsButton", &World::CheatsMenu::unlockCheatsButton)
        .Field("buildAreaOverlay", &World::CheatsMenu::buildAreaOverlay)
        .Field("cheatsOverlay", &World::CheatsMenu::cheatsOverlay);
    // The flag has a loader entry directly. The lists of Rocket and Astronaut_EVA have physics
    // instead, and it is Physics that has a loader entry there.
    FieldRegistry::Register<World::PlantedFlag>()
        .Field("holder", &World::PlantedFlag::holder)
        .Field("direction", &World::PlantedFlag::direction)
        .Field("mapIcon", &World::PlantedFlag::mapIcon)
        .Field("loader", &World::PlantedFlag::loader)
        .Field("location", &World::PlantedFlag::location)
        .Field("mapPlayer", &World::PlantedFlag::mapPlayer);
    FieldRegistry::Register<World::CheatsIndicator>().Field("text", &World::CheatsIndicator::text);
    // Five entries begin with planet, and some are close to each other, such as planetSelector and
    // planetSelectDropdown. Read the string and the pointer together when editing, since a swap
    // between two of them still compiles. The modes are four separate fields: prograde and
    // retrograde, surface and orbit.
    FieldRegistry::Register<World::TeleportMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &World::TeleportMenu::menuHolder)
        .Field("planetSelectButton", &World::TeleportMenu::planetSelectButton)
        .Field("planetSelectDropdown", &World::TeleportMenu::planetSelectDropdown)
        .Field("planetSelector", &World::TeleportMenu::planetSelector)
        .Field("planetScrollElement", &World::TeleportMenu::planetScrollElement)
        .Field("spacerTemplate", &World::TeleportMenu::spacerTemplate)
        .Field("planetButtonTemplate", &World::TeleportMenu::planetButtonTemplate)
        .Field("orbitTypeSelector", &World::TeleportMenu::orbitTypeSelector)
        .Field("progradeMode", &World::TeleportMenu::progradeMode)
        .Field("retrogradeMode", &World::TeleportMenu::retrogradeMode)
        .Field("surfaceMode", &World::TeleportMenu::surfaceMode)
        .Field("orbitMode", &World::TeleportMenu::orbitMode)
        .Field("longitudeHolder", &World::TeleportMenu::longitudeHolder)
        .Field("longitudeInput", &World::TeleportMenu::longitudeInput)
        .Field("heightText", &World::TeleportMenu::heightText)
        .Field("heightInput", &World::TeleportMenu::heightInput)
        .Field("teleportButton", &World::TeleportMenu::teleportButton)
        .Field("closeButton", &World::TeleportMenu::closeButton);
    // The log and the challenges each have a row template, a holder and a menu. The spelling is
    // not uniform: challengeRowTemplate and challengeHolder are singular, challengesMenu is
    // plural. The next and back buttons appear as a text field plus a method each.
    FieldRegistry::Register<World::EndMissionMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &World::EndMissionMenu::menuHolder)
        .Field("logRowTemplate", &World::EndMissionMenu::logRowTemplate)
        .Field("logHolder", &World::EndMissionMenu::logHolder)
        .Field("logText", &World::EndMissionMenu::logText)
        .Field("challengeRowTemplate", &World::EndMissionMenu::challengeRowTemplate)
        .Field("challengeHolder", &World::EndMissionMenu::challengeHolder)
        .Field("noNewChallengesText", &World::EndMissionMenu::noNewChallengesText)
        .Field("titleText", &World::EndMissionMenu::titleText)
        .Field("challengesMenu", &World::EndMissionMenu::challengesMenu)
        .Field("logMenu", &World::EndMissionMenu::logMenu)
        .Field("backButtonText", &World::EndMissionMenu::backButtonText)
        .Field("nextButtonText", &World::EndMissionMenu::nextButtonText)
        .Method("OnNextButton", &World::EndMissionMenu::OnNextButton)
        .Method("OnBackButton", &World::EndMissionMenu::OnBackButton);
    // Five button fields stand beside five methods, navigateButton with Navigate and so on.
    // Nothing in this list links a button to its method; they are independent entries, so a new
    // action needs both. Unlike the three menus above, this type names no MenuScreen base.
    FieldRegistry::Register<World::SelectionMenu>()
        .Field("menuHolder", &World::SelectionMenu::menuHolder)
        .Field("selectedName", &World::SelectionMenu::selectedName)
        .Field("navigateButton", &World::SelectionMenu::navigateButton)
        .Field("focusButton", &World::SelectionMenu::focusButton)
        .Field("switchButton", &World::SelectionMenu::switchButton)
        .Field("renameButton", &World::SelectionMenu::renameButton)
        .Field("endMissionButton", &World::SelectionMenu::endMissionButton)
        .Method("Navigate", &World::SelectionMenu::Navigate)
        .Method("Focus", &World::SelectionMenu::Focus)
        .Method("Switch", &World::SelectionMenu::Switch)
        .Method("Rename", &World::SelectionMenu::Rename)
        .Method("EndMission", &World::SelectionMenu::EndMission);
    // Some types, such as this one, FixedWorldPosition and BranchManager, are registered without
    // entries. When a member of one has to be known by name, its Field is chained on to the
    // existing call.
    FieldRegistry::Register<Cameras::CameraStarfield>();
    // Cameras sits directly under Tavo, as World does, so this prefix is enough inside the Tavo
    // namespace.
    FieldRegistry::Register<Cameras::CameraRotationFollower>()
        .Field("listBased", &Cameras::CameraRotationFollower::listBased)
        .Field("toRotate", &Cameras::CameraRotationFollower::toRotate);
    FieldRegistry::Register<FixedWorldPosition>();
    FieldRegistry::Register<Physics>()
        .Field("location", &Physics::location)
        .Field("loader", &Physics::loader);
    // Loaded is the one name in this file that differs from its member, loaded_. The class is also
    // asked through a call to Loaded(), and C++ does not let a data member and a function share a
    // name, so the member cannot simply be renamed to match.
    FieldRegistry::Register<WorldLoader>()
        .Field("location", &WorldLoader::location)
        .Field("holder", &WorldLoader::holder)
        .Field("loadDistance", &WorldLoader::loadDistance)
        .Field("Loaded", &WorldLoader::loaded_);
    // The loader and the picture's ground point have no entry because they are filled in by code:
    // OnStart looks the loader up on the same object, and StandPictureOn stores the point.
    FieldRegistry::Register<SpaceCenterBuilding>()
        .Field("location", &SpaceCenterBuilding::location)
        .Field("picture", &SpaceCenterBuilding::picture);
    // The type and its single field differ only in case, and SpaceCenter below has a plural
    // buildings entry. These are three different things with nearly the same name.
    FieldRegistry::Register<Building>().Field("building", &Building::building);
    FieldRegistry::Register<SpaceCenter>()
        .Field("vab", &SpaceCenter::vab)
        .Field("launchPad", &SpaceCenter::launchPad)
        .Field("buildings", &SpaceCenter::buildings);
    FieldRegistry::Register<TerrainColliderLoader>()
        .Field("player", &TerrainColliderLoader::player)
        .Field("loader", &TerrainColliderLoader::loader);
    // The three helpers are called from here and nowhere else, so the flag at the top of this
    // function covers them too. A new helper has to be added here, or its types stay unregistered.
    RegisterAero();
    RegisterHudReadouts();
    RegisterHudOverlays();
    // The world and the map have an input field each, spelled with an underscore in the same way
    // as world_Camera and map_Camera in WorldCameras.
    FieldRegistry::Register<World::FlightGameManager>()
        .Field("environment", &World::FlightGameManager::environment)
        .Field("world_Input", &World::FlightGameManager::world_Input)
        .Field("map_Input", &World::FlightGameManager::map_Input)
        .Field("aeroData", &World::FlightGameManager::aeroData);
    // Only functions are named. The time state itself has no entry here, so through these names it
    // can be stepped up or down but not set directly.
    FieldRegistry::Register<World::FlightWorldTime>()
        .Method("AccelerateTime", &World::FlightWorldTime::AccelerateTime)
        .Method("DecelerateTime", &World::FlightWorldTime::DecelerateTime);

    // output_Throttle is left out because it is derived: UpdateOutputThrottle works it out from
    // these two fields. A value put into it from outside would be replaced at the next change of
    // switch or level.
    FieldRegistry::Register<Throttle>()
        .Field("throttleOn", &Throttle::throttleOn)
        .Field("throttlePercent", &Throttle::throttlePercent);
    FieldRegistry::Register<Arrowkeys>().Field("rcs", &Arrowkeys::rcs).Field("hasTurn", &Arrowkeys::hasTurn);
    // The edit mode belongs to Staging, but the ToggleEditMode method is registered under
    // StagingDrawer, so the value and the function with that name are on different types.
    FieldRegistry::Register<Staging>()
        .Field("editMode", &Staging::editMode)
        .Field("rocket", &Staging::rocket);
    // stagesGroup, stagesWindow and stagesHolder are three separate members with similar names,
    // and reorderingGroup is a fourth. The add button also exists twice, as _Attached and _Fixed,
    // and each version has its own entry.
    FieldRegistry::Register<StagingDrawer>()
        .Field("addStageButton_Attached", &StagingDrawer::addStageButton_Attached)
        .Field("addStageButton_Fixed", &StagingDrawer::addStageButton_Fixed)
        .Field("useStageButtons", &StagingDrawer::useStageButtons)
        .Field("scroller", &StagingDrawer::scroller)
        .Field("menuHolder", &StagingDrawer::menuHolder)
        .Field("stagesGroup", &StagingDrawer::stagesGroup)
        .Field("stagesWindow", &StagingDrawer::stagesWindow)
        .Field("stagesHolder", &StagingDrawer::stagesHolder)
        .Field("reorderingGroup", &StagingDrawer::reorderingGroup)
        .Field("stageUITemplate", &StagingDrawer::stageUITemplate)
        .Field("outlineColor", &StagingDrawer::outlineColor)
        .Field("outlineWidth", &StagingDrawer::outlineWidth)
        .Method("ToggleEditMode", &StagingDrawer::ToggleEditMode);
    // The button holders exist for two directions on two sides, and 2 times 2 gives the four
    // entries. The remove, duplicate and use entries are plural, while button is a single field.
    FieldRegistry::Register<StageUI>()
        .Field("button", &StageUI::button)
        .Field("removeButtons", &StageUI::removeButtons)
        .Field("duplicateButtons", &StageUI::duplicateButtons)
        .Field("useButtons", &StageUI::useButtons)
        .Field("selectedMark", &StageUI::selectedMark)
        .Field("horizontalButtonsHolder_Right", &StageUI::horizontalButtonsHolder_Right)
        .Field("verticalButtonsHolder_Right", &StageUI::verticalButtonsHolder_Right)
        .Field("horizontalButtonsHolder_Left", &StageUI::horizontalButtonsHolder_Left)
        .Field("verticalButtonsHolder_Left", &StageUI::verticalButtonsHolder_Left)
        .Field("elementOrderModule", &StageUI::elementOrderModule)
        .Field("iconTemplate", &StageUI::iconTemplate)
        .Field("iconsHolder", &StageUI::iconsHolder)
        .Field("stageIdText", &StageUI::stageIdText);
    FieldRegistry::Register<AtmosphereMesh>();
    // rockTemplates is plural, while the chunk and the atmosphere have one template each.
    // AtmosphereMesh, registered just above, has no named fields of its own.
    FieldRegistry::Register<EnvironmentManager>()
        .Field("chunkTemplate", &EnvironmentManager::chunkTemplate)
        .Field("rockTemplates", &EnvironmentManager::rockTemplates)
        .Field("atmosphereTemplate", &EnvironmentManager::atmosphereTemplate)
        .Field("particle", &EnvironmentManager::particle);

    // Many types here have a location entry, but that names the member of the type that has it.
    // The position and planet inside a WorldLocation get no name from this call.
    FieldRegistry::Register<WorldLocation>();
    // The class has a field with its own name in lower case. The mapIcon entries of Rocket,
    // MapRocket and others are members of those classes, not this one.
    FieldRegistry::Register<MapIcon>()
        .Field("mapIcon", &MapIcon::mapIcon)
        .Field("location", &MapIcon::location)
        .Field("shake", &MapIcon::shake);
    FieldRegistry::Register<MapLine>()
        .Field("lineTemplate", &MapLine::lineTemplate)
        .Field("lineWidth", &MapLine::lineWidth)
        .Field("tileSize", &MapLine::tileSize)
        .Field("lineTextureMode", &MapLine::lineTextureMode)
        .Field("lineTexture", &MapLine::lineTexture);
    FieldRegistry::Register<RocketResources>();
    // The recorder's own two fields. Rocket and Astronaut_EVA each have a separate stats entry in
    // their own lists.
    FieldRegistry::Register<StatsRecorder>()
        .Field("location", &StatsRecorder::location)
        .Field("player", &StatsRecorder::player);
    FieldRegistry::Register<BranchManager>();
    FieldRegistry::Register<MapFlag>().Field("flag", &MapFlag::flag).Field("mapIcon", &MapFlag::mapIcon);
    FieldRegistry::Register<MapRocket>()
        .Field("rocket", &MapRocket::rocket)
        .Field("mapIcon", &MapRocket::mapIcon);
    // The entries name the rocket's links to its components, not what those contain. The fields of
    // Throttle, Staging and Arrowkeys are listed under those types earlier in this function, and
    // those of Aero in RegisterAero, so a new throttle setting is entered there and not here.
    FieldRegistry::Register<Rocket>()
        .Field("location", &Rocket::location)
        .Field("mapPlayer", &Rocket::mapPlayer)
        .Field("physics", &Rocket::physics)
        .Field("mass", &Rocket::mass)
        .Field("rb2d", &Rocket::rb2d)
        .Field("partHolder", &Rocket::partHolder)
        .Field("mapIcon", &Rocket::mapIcon)
        .Field("arrowkeys", &Rocket::arrowkeys)
        .Field("throttle", &Rocket::throttle)
        .Field("staging", &Rocket::staging)
        .Field("resources", &Rocket::resources)
        .Field("aero", &Rocket::aero)
        .Field("stats", &Rocket::stats);
    FieldRegistry::Register<RocketManager>().Field("rocketTemplateObject",
                                                   &RocketManager::rocketTemplateObject);
    // FlightScene registers through a static function of its own. It comes last, so the types
    // above are already in when it runs, and the flag at the top keeps this call to once as well.
    World::FlightScene::RegisterFields();
}

}  // namespace Tavo
