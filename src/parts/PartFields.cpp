/*
 * Tells the engine's field registry which types of the part system can be built from data and
 * which of their members data may set, each under a text key. Register is the one way in; it runs
 * its body once and calls a function per subject. An entry ties a string to a member, names a base
 * whose entries the type shares, or names a method that can be called by its text. Within these
 * functions, bases, enums and small value types come before the types built on them, and new
 * entries should keep to that order.
 */
#include "src/parts/PartFields.h"

#include "src/app/ShellFields.h"
#include "src/audio/SoundEffect.h"
#include "src/parts/CannotClickModule.h"
#include "src/parts/Mass_Calculator.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/ResourceType.h"
#include "src/parts/CannotStageModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartDebugView.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartIconDisplay.h"
#include "src/parts/PickCategory.h"
#include "src/parts/RocketFlipper.h"
#include "src/parts/Variants.h"
#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/ColliderModule.h"
#include "src/parts/geometry/FramingColliderBounds.h"
#include "src/parts/geometry/FramingOverwrite.h"
#include "src/parts/geometry/LaunchColliderBounds.h"
#include "src/parts/geometry/MassModule.h"
#include "src/parts/geometry/PolygonCollider.h"
#include "src/parts/geometry/SurfaceCollider.h"
#include "src/parts/geometry/CopyPipe.h"
#include "src/parts/geometry/CurvePipe.h"
#include "src/parts/geometry/CustomPipe.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/parts/geometry/EdgePipe.h"
#include "src/parts/geometry/ModelPolygon.h"
#include "src/parts/geometry/ModelSurface.h"
#include "src/parts/geometry/PipeSurface.h"
#include "src/parts/geometry/SimplePipe.h"
#include "src/parts/modules/ActivationSequenceModule.h"
#include "src/parts/modules/ActivationZoneModule.h"
#include "src/parts/modules/ActiveModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/Flow.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/AdaptTriggerModule.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/parts/modules/WheelModule.h"
#include "src/parts/modules/AudioModule.h"
#include "src/parts/modules/FlameModule.h"
#include "src/parts/modules/FlameThrottleFeed.h"
#include "src/parts/modules/ParticleModule.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/DockingPortTrigger.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/parts/modules/ColorByScene.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/IsCoveredModule.h"
#include "src/parts/modules/ToggleModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/parts/modules/VariablesDrawer.h"
#include "src/parts/modules/EffectModule.h"
#include "src/parts/modules/FlameRandomizer.h"
#include "src/parts/modules/HeatInfoModule.h"
#include "src/parts/modules/HeatModule.h"
#include "src/parts/modules/InteriorModule.h"
#include "src/parts/modules/LinkModule.h"
#include "src/parts/modules/MaterialByScene.h"
#include "src/parts/modules/PositionModule.h"
#include "src/parts/modules/RotationModule.h"
#include "src/parts/modules/ScaleModule.h"
#include "src/parts/modules/SceneType.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/LES_Module.h"
#include "src/parts/modules/SeparatorPanel.h"
#include "src/parts/modules/SplitModule.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/parts/rendering/SortingSetter.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/rendering/ModelSetup.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartLooksFields.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/rendering/PartShowcasePanel.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/ui/widgets/ButtonPC.h"
#include "src/world/CameraStarfield.h"
#include "engine/render/Camera.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/EffectManager.h"
#include "src/world_base/WorldParticles.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The holders and row templates are all named by data, so the look of a statistics row can change
// without touching the code that draws it. A new kind of row needs its template member listed
// here, or the member stays at its default.
void RegisterStatsMenu() {
    // A mistyped member fails to compile, but a mistyped key compiles and merely stops matching
    // the data. A member can be renamed freely as long as its string stays; the string itself may
    // change only together with the data that uses it.
    FieldRegistry::Register<StatsMenu>()
        .Field("menuHolder", &StatsMenu::menuHolder)
        .Field("statsHolderGroup", &StatsMenu::statsHolderGroup)
        .Field("statsHolderLayout", &StatsMenu::statsHolderLayout)
        .Field("rootElement", &StatsMenu::rootElement)
        .Field("titleHolder", &StatsMenu::titleHolder)
        .Field("titleText", &StatsMenu::titleText)
        .Field("popupAnimation", &StatsMenu::popupAnimation)
        .Field("spaceTemplate", &StatsMenu::spaceTemplate)
        .Field("textTemplate", &StatsMenu::textTemplate)
        .Field("statTemplate", &StatsMenu::statTemplate)
        .Field("statBackTemplate", &StatsMenu::statBackTemplate)
        .Field("toggleTemplate", &StatsMenu::toggleTemplate)
        .Field("sliderTemplate", &StatsMenu::sliderTemplate)
        .Field("buttonTemplate", &StatsMenu::buttonTemplate)
        .Field("fullButtonTemplate", &StatsMenu::fullButtonTemplate)
        .Method("Close", &StatsMenu::Close);
}

// Works from the innermost values up to the part: orientation, variant variables, tags, single
// variants, sets of variants and then Part, which holds a list of those sets. A new value type
// used by one of them belongs above its user.
void RegisterPart() {
    // OrientationModule turns x and y into scale and z into rotation. With x = -1, y = 1, z = 0 a
    // part is mirrored along its local x axis and not turned; an x or y of 0 would flatten it.
    FieldRegistry::Register<Orientation>()
        .Field("x", &Orientation::x)
        .Field("y", &Orientation::y)
        .Field("z", &Orientation::z);
    // Data that leaves this key out keeps the member's default of 1, 1, 0, which is normal scale
    // and no turn. The value lives on this module; the orientation key of Part is a reference to
    // the module, not a second copy of the numbers.
    FieldRegistry::Register<OrientationModule>().Field("orientation", &OrientationModule::orientation);
    // Data spells enum values as these words. The numbers behind them may change without harm to
    // such data, but a word taken out of the table leaves its old uses without a value.
    FieldRegistry::Enum<VariantValueType>({{"Number", VariantValueType::Number},
                                           {"Toggle", VariantValueType::Toggle},
                                           {"Text", VariantValueType::Text}});
    // A variable has one slot per value type, and type says which of the three is meant: a Toggle
    // entry goes with toggleValue. A fourth value type needs a word in the table above as well as
    // a member and a key here.
    FieldRegistry::Register<VariantVariable>()
        .Field("name", &VariantVariable::name)
        .Field("type", &VariantVariable::type)
        .Field("numberValue", &VariantVariable::numberValue)
        .Field("toggleValue", &VariantVariable::toggleValue)
        .Field("textValue", &VariantVariable::textValue);
    // Picker categories are data records of their own ("*.record.json").
    FieldRegistry::Register<PickCategory>().Field("displayName", &PickCategory::displayName);
    // The priority belongs to this entry and not to the tag's text, so the same tag can carry one
    // priority in one place and another elsewhere.
    FieldRegistry::Register<PickTag>().Field("tag", &PickTag::tag).Field("priority", &PickTag::priority);
    // The cost sits on the single variant, so two variants of the same part can differ in cost
    // without being separate parts.
    FieldRegistry::Register<Variant>()
        .Field("changes", &Variant::changes)
        .Field("tags", &Variant::tags)
        .Field("cost", &Variant::cost);
    // Tags exist on two levels, here for a whole set and in Variant for a single choice. The
    // shared key is no clash, because keys are registered per type.
    FieldRegistry::Register<Variants>().Field("variants", &Variants::variants).Field("tags", &Variants::tags);
    // The heat state, the rocket, the burn mark and the two destruction events have no keys. They
    // belong to a living part and start from the defaults in the class, so a template cannot
    // create a part that is already hot or already owned by a rocket. Modules are not listed
    // either, since the part finds them on its object tree.
    FieldRegistry::Register<Part>()
        .Field("displayName", &Part::displayName)
        .Field("pickCategoryName", &Part::pickCategoryName)
        .Field("description", &Part::description)
        .Field("mass", &Part::mass)
        .Field("centerOfMass", &Part::centerOfMass)
        .Field("orientation", &Part::orientation)
        .Field("variablesModule", &Part::variablesModule)
        .Field("variants", &Part::variants)
        .Field("onPartUsed", &Part::onPartUsed)
        .Method("RegenerateMesh", &Part::RegenerateMesh);
    // This type and the three after it have no keys, yet they must be registered for data to put
    // them on an object. A component without settings can still matter, because parts are asked by
    // type whether they have a module.
    FieldRegistry::Register<PartHolder>();
    FieldRegistry::Register<RocketFlipper>();
    FieldRegistry::Register<CannotClickModule>();
    FieldRegistry::Register<CannotStageModule>();
    // Templates may carry these switches; nothing draws the overlays.
    FieldRegistry::Register<PartDebugView>()
        .Field("drag", &PartDebugView::drag)
        .Field("attachment", &PartDebugView::attachment)
        .Field("clickCollider", &PartDebugView::clickCollider)
        .Field("buildCollider", &PartDebugView::buildCollider)
        .Field("physicsCollider", &PartDebugView::physicsCollider)
        .Field("magnets", &PartDebugView::magnets)
        .Field("adaptTriggers", &PartDebugView::adaptTriggers)
        .Field("centerOfMass", &PartDebugView::centerOfMass)
        .Field("thrust", &PartDebugView::thrust);
    // Variants are nested two deep, as a part holds a list of Variants and each of those holds a
    // list of Variant. One index would therefore not be enough to point at a single variant, so
    // two go along with the part.
    FieldRegistry::Register<VariantRef>()
        .Field("part", &VariantRef::part)
        .Field("variantIndex_A", &VariantRef::variantIndex_A)
        .Field("variantIndex_B", &VariantRef::variantIndex_B);
    FieldRegistry::Register<PartIconDisplay>()
        .Field("partName", &PartIconDisplay::partName)
        .Field("partIcon", &PartIconDisplay::partIcon)
        .Field("partVariants", &PartIconDisplay::partVariants)
        .Field("center", &PartIconDisplay::center)
        .Field("customAspectRatio", &PartIconDisplay::customAspectRatio)
        .Field("maxAspectRatio", &PartIconDisplay::maxAspectRatio);
}

// The shape types form a chain: SurfaceData at the root, PolygonData on it, PipeData on that, and
// the concrete pipes at the end. Each level lists just its own members and takes the rest through
// Base, so a key added to a lower level reaches all types above it.
void RegisterShapes() {
    // These two keys give a shape its role and say nothing of its outline.
    // Part::GetAttachmentSurfacesWorld skips a shape whose Attachment() answers no, so a wrong
    // role shows up as a part that will not attach, not as a wrong picture.
    FieldRegistry::Register<SurfaceData>()
        .Field("attachmentSurfaces", &SurfaceData::attachmentSurfaces)
        .Field("dragSurfaces", &SurfaceData::dragSurfaces);
    // The outline itself, polygon, has no key: data describes a shape through the derived types.
    // Until an outline exists, Part::GetBuildColliderPolygons passes the module over. The
    // attachByOverlap key is read there too, as the filter for callers who want just the outlines
    // that attach by overlap.
    FieldRegistry::Register<PolygonData>()
        .Base<SurfaceData>()
        .Field("colliderArea", &PolygonData::colliderArea)
        .Field("attachByOverlap", &PolygonData::attachByOverlap)
        .Field("physicsCollider", &PolygonData::physicsCollider)
        .Field("clickArea", &PolygonData::clickArea)
        .Field("baseDepth", &PolygonData::baseDepth)
        .Field("composedBaseDepth", &PolygonData::composedBaseDepth)
        .Field("isComposedDepth", &PolygonData::isComposedDepth);
    // This type and the next two differ only in how data gives the outline: two points, a list of
    // vertices, or the points of a model. Collider, click and depth settings come from
    // PolygonData, so another outline type needs no more than its base and its own shape keys.
    FieldRegistry::Register<BoxPolygon>()
        .Base<PolygonData>()
        .Field("point_A", &BoxPolygon::point_A)
        .Field("point_B", &BoxPolygon::point_B);
    FieldRegistry::Register<CustomPolygon>().Base<PolygonData>().Field("polygonVertices",
                                                                       &CustomPolygon::polygonVertices);
    FieldRegistry::Register<ModelPolygon>().Base<PolygonData>().Field("points", &ModelPolygon::points);

    // A nested type needs an entry of its own just as a free one does. It stands ahead of
    // AdvancedCut, whose cuts are made of it.
    FieldRegistry::Register<AdvancedCut::Cut>()
        .Field("left", &AdvancedCut::Cut::left)
        .Field("right", &AdvancedCut::Cut::right);
    FieldRegistry::Register<AdvancedCut>().Field("cuts", &AdvancedCut::cuts);
    // Shared by the five pipe types that follow. The keys advancedCut, cut and advancedCutData are
    // close in spelling but tie to three different members, so one cannot stand in for another in
    // a template.
    FieldRegistry::Register<PipeData>()
        .Base<PolygonData>()
        .Field("depthMultiplier", &PipeData::depthMultiplier)
        .Field("advancedCut", &PipeData::advancedCut)
        .Field("cut", &PipeData::cut)
        .Field("advancedCutData", &PipeData::advancedCutData)
        .Field("reduceResolution", &PipeData::reduceResolution);
    // Shows how the chain adds up: a SimplePipe answers to 18 keys, of which 4 are listed here, 5
    // come from PipeData, 7 from PolygonData and 2 from SurfaceData.
    FieldRegistry::Register<SimplePipe>()
        .Base<PipeData>()
        .Field("width_a", &SimplePipe::width_a)
        .Field("width_b", &SimplePipe::width_b)
        .Field("height_a", &SimplePipe::height_a)
        .Field("height_b", &SimplePipe::height_b);
    // The keys edit, view and gridSize appear here, in CurvePipe and in CustomSurfaces. They are
    // repeated because the three types share no base that has them, so a change to one of these
    // keys has to be made in all three places.
    FieldRegistry::Register<CustomPipe>()
        .Base<PipeData>()
        .Field("composedShape", &CustomPipe::composedShape)
        .Field("edit", &CustomPipe::edit)
        .Field("view", &CustomPipe::view)
        .Field("gridSize", &CustomPipe::gridSize);
    // The word points is also a key of several other shapes, tied to a different member in each.
    // Data written for one of them does not fit another merely because the key matches.
    FieldRegistry::Register<CurvePipe>()
        .Base<PipeData>()
        .Field("points", &CurvePipe::points)
        .Field("pointCount", &CurvePipe::pointCount)
        .Field("scale", &CurvePipe::scale)
        .Field("edit", &CurvePipe::edit)
        .Field("view", &CurvePipe::view)
        .Field("gridSize", &CurvePipe::gridSize);
    // Has a single key of its own, input. Depth, cuts and resolution are still set on the copy
    // itself through PipeData, so they need not agree with those of the pipe it is given.
    FieldRegistry::Register<CopyPipe>().Base<PipeData>().Field("input", &CopyPipe::input);
    FieldRegistry::Register<EdgePipe>()
        .Base<PipeData>()
        .Field("surfaceData", &EdgePipe::surfaceData)
        .Field("width", &EdgePipe::width)
        .Field("flatStart", &EdgePipe::flatStart)
        .Field("flatEnd", &EdgePipe::flatEnd);

    // Builds on SurfaceData and not on PipeData: it reads a pipe but is not one. A lookup for
    // PolygonData therefore does not return it, and it adds nothing to a part's click areas or
    // build colliders. The four sides have separate keys, so each can be set by itself.
    FieldRegistry::Register<PipeSurface>()
        .Base<SurfaceData>()
        .Field("pipeData", &PipeSurface::pipeData)
        .Field("top", &PipeSurface::top)
        .Field("left", &PipeSurface::left)
        .Field("bottom", &PipeSurface::bottom)
        .Field("right", &PipeSurface::right);
    // A value type and not a module, so it has no base. It comes before CustomSurfaces, which
    // works with several chains of points.
    FieldRegistry::Register<ComposedSurfaces>()
        .Field("points", &ComposedSurfaces::points)
        .Field("loop", &ComposedSurfaces::loop);
    // Data can give chains in two ways: through pointsArray, or through points and loop directly
    // on the module. The second pair repeats the keys of ComposedSurfaces, one level higher, so
    // where points stands in the data decides which member it fills.
    FieldRegistry::Register<CustomSurfaces>()
        .Base<SurfaceData>()
        .Field("pointsArray", &CustomSurfaces::pointsArray)
        .Field("edit", &CustomSurfaces::edit)
        .Field("view", &CustomSurfaces::view)
        .Field("gridSize", &CustomSurfaces::gridSize)
        .Field("points", &CustomSurfaces::points)
        .Field("loop", &CustomSurfaces::loop);
    // This points belongs to one surface, while the points key of ModelSurface below belongs to
    // the whole module. The two are nested in data, the outer one around the inner.
    FieldRegistry::Register<ModelSurface::Surface>()
        .Field("points", &ModelSurface::Surface::points)
        .Field("loop", &ModelSurface::Surface::loop);
    FieldRegistry::Register<ModelSurface>().Base<SurfaceData>().Field("points", &ModelSurface::points);
}

// BaseMesh has to be known before PolygonMesh here and before PipeMesh in RegisterSeparators,
// which both name it as their base. That second use is why this function runs well ahead of the
// separators.
void RegisterRendering() {
    // Listed ahead of SortingSetter, which refers to it through its manager key.
    FieldRegistry::Register<RenderSortingManager>()
        .Field("layers", &RenderSortingManager::layers)
        .Field("dimmedLayers", &RenderSortingManager::dimmedLayers);
    // The underscores and capitals belong to the words. AbsoluteDepth_AndQueue and
    // RelativeDepth_AndQueue differ only in their first part, so data has to spell them out in
    // full.
    FieldRegistry::Enum<SortingMode>({{"DepthOnly", SortingMode::DepthOnly},
                                      {"AbsoluteDepth_AndQueue", SortingMode::AbsoluteDepth_AndQueue},
                                      {"RelativeDepth_AndQueue", SortingMode::RelativeDepth_AndQueue},
                                      {"QueueOnly", SortingMode::QueueOnly}});
    FieldRegistry::Register<SortingSetter>()
        .Field("sortingMode", &SortingSetter::sortingMode)
        .Field("depth", &SortingSetter::depth)
        .Field("selectedLayer", &SortingSetter::selectedLayer)
        .Field("manager", &SortingSetter::manager)
        .Field("renderQueue", &SortingSetter::renderQueue)
        .Field("setSharedMaterial", &SortingSetter::setSharedMaterial);
    // Data gives a mesh its first sorting layer. Part::SetSortingLayer can put another in its
    // place while the game runs, so this key must not be taken for the layer a part is drawn in at
    // a given moment.
    FieldRegistry::Register<BaseMesh>()
        .Field("renderQueueOffset", &BaseMesh::renderQueueOffset)
        .Field("sortingLayer", &BaseMesh::sortingLayer);
    // ColorType is declared inside PolygonMesh, but the registry needs it as an entry of its own,
    // ahead of the type key that uses its two words.
    FieldRegistry::Enum<PolygonMesh::ColorType>(
        {{"Module", PolygonMesh::ColorType::Module}, {"Local", PolygonMesh::ColorType::Local}});
    FieldRegistry::Register<PolygonMesh>()
        .Base<BaseMesh>()
        .Field("polygonModule", &PolygonMesh::polygonModule)
        .Field("bounds", &PolygonMesh::bounds)
        .Field("texture", &PolygonMesh::texture)
        .Field("type", &PolygonMesh::type)
        .Field("colorBasic", &PolygonMesh::colorBasic)
        .Field("colorModule", &PolygonMesh::colorModule);
    // Repeats renderQueueOffset and sortingLayer because ModelSetup does not have BaseMesh as its
    // base. For the same reason Part handles meshes and models in separate loops, and a setting
    // meant for both has to be registered twice.
    FieldRegistry::Register<ModelSetup>()
        .Field("meshRenderers", &ModelSetup::meshRenderers)
        .Field("colorTex", &ModelSetup::colorTex)
        .Field("normalTex", &ModelSetup::normalTex)
        .Field("renderQueueOffset", &ModelSetup::renderQueueOffset)
        .Field("useNormals", &ModelSetup::useNormals)
        .Field("dontSetMaterial", &ModelSetup::dontSetMaterial)
        .Field("sortingLayer", &ModelSetup::sortingLayer)
        .Field("depthOffset", &ModelSetup::depthOffset);
}

// Shapes come first because meshes refer to them: PolygonMesh names a polygon module, and
// PipeMesh, registered later, names pipe data. The crew types are also registered here, not in
// RegisterModules where one might look for them.
void RegisterGeometryAndLooks() {
    RegisterShapes();
    RegisterRendering();
    FieldRegistry::Register<BurnMark>();
    FieldRegistry::Register<PartIconRenderer>().Field("camera", &PartIconRenderer::camera);
    // One seat of a crew module. It is a value held in the seats list of CrewModule and not a
    // component, so it precedes that type, and each seat has its own hatch position, model and
    // resources.
    FieldRegistry::Register<Seat>()
        .Field("astronaut", &Seat::astronaut)
        .Field("hatchPosition", &Seat::hatchPosition)
        .Field("externalSeat", &Seat::externalSeat)
        .Field("astronautModel", &Seat::astronautModel)
        .Field("resources", &Seat::resources);
    // In the build and world views Part::DrawPartStats hands over to the first of these modules a
    // part has. Their baseMass is thus a setting of the module, apart from the mass that Part
    // shows for other parts.
    FieldRegistry::Register<CrewModule>()
        .Field("baseMass", &CrewModule::baseMass)
        .Field("hasControl", &CrewModule::hasControl)
        .Field("needsCrewForControl", &CrewModule::needsCrewForControl)
        .Field("seats", &CrewModule::seats)
        .Field("interior", &CrewModule::interior)
        .Field("hatch", &CrewModule::hatch);
}

// SceneType stands at the top because both ColorByScene and MaterialByScene use it. Another kind
// of scene needs one more word in this table to be usable by both.
void RegisterModules() {
    FieldRegistry::Enum<SceneType>({{"Build", SceneType::Build}, {"World", SceneType::World}});
    FieldRegistry::Enum<InteriorModule::LayerType>({{"Interior", InteriorModule::LayerType::Interior},
                                                    {"Exterior", InteriorModule::LayerType::Exterior}});

    // Data picks a level by name and never a temperature; the degrees behind a level come from
    // Aero::GetHeatTolerance. Part itself is fixed at Low, so Mid and High enter a part only
    // through modules such as HeatModule.
    FieldRegistry::Enum<World::Drag::HeatTolerance>({{"Low", World::Drag::HeatTolerance::Low},
                                                     {"Mid", World::Drag::HeatTolerance::Mid},
                                                     {"High", World::Drag::HeatTolerance::High}});
    // The temperature has a key here, while Part keeps its own temperature out of data. A module
    // that reports itself as a heat shield makes Part::OnOverheat destroy the part, where another
    // module heated by air would first cost it a joint.
    FieldRegistry::Register<HeatModule>()
        .Field("heatTolerance", &HeatModule::heatTolerance)
        .Field("isHeatShield", &HeatModule::isHeatShield)
        .Field("useCustomName", &HeatModule::useCustomName)
        .Field("customName", &HeatModule::customName)
        .Field("temperature", &HeatModule::temperature);
    FieldRegistry::Register<HeatInfoModule>();
    // A zone pairs a group of polygons with its own event, so different areas of one part can do
    // different things when used.
    FieldRegistry::Register<ActivationZoneModule::Zone>()
        .Field("polygons", &ActivationZoneModule::Zone::polygons)
        .Field("onPartUsed", &ActivationZoneModule::Zone::onPartUsed);
    // Besides the events of its zones, the module has one default event and one for staging. The
    // method OnPartUsed differs from the zone's onPartUsed key in its first letter alone: the
    // former is called, the latter is an event to be filled in.
    FieldRegistry::Register<ActivationZoneModule>()
        .Field("activationZones", &ActivationZoneModule::activationZones)
        .Field("onPartUsed_Default", &ActivationZoneModule::onPartUsed_Default)
        .Field("overwriteOnStage", &ActivationZoneModule::overwriteOnStage)
        .Field("onPartUsed_Staging", &ActivationZoneModule::onPartUsed_Staging)
        .Method("OnPartUsed", &ActivationZoneModule::OnPartUsed);
    // Both the list of steps and the state are open to data, so a template can set where the
    // sequence stands to begin with. Activate is listed as a method so that an event can name it.
    FieldRegistry::Register<ActivationSequenceModule>()
        .Field("state", &ActivationSequenceModule::state)
        .Field("steps", &ActivationSequenceModule::steps)
        .Method("Activate", &ActivationSequenceModule::Activate);
    FieldRegistry::Register<ActiveModule>()
        .Field("active", &ActiveModule::active)
        .Field("invert", &ActiveModule::invert);
    // Scale, position and rotation are separate modules with one key each. An object that has to
    // change in two of these ways carries two modules, and each can follow a different value.
    FieldRegistry::Register<ScaleModule>().Field("scale", &ScaleModule::scale);
    FieldRegistry::Register<PositionModule>().Field("position", &PositionModule::position);
    FieldRegistry::Register<RotationModule>().Field("rotation", &RotationModule::rotation);
    FieldRegistry::Register<LinkModule>()
        .Field("input", &LinkModule::input)
        .Field("output", &LinkModule::output);
    FieldRegistry::Register<ColorByScene>()
        .Field("sceneType", &ColorByScene::sceneType)
        .Field("color", &ColorByScene::color)
        .Field("graphic", &ColorByScene::graphic);
    // The material is set by code: materials are not assets templates can name.
    FieldRegistry::Register<MaterialByScene>()
        .Field("sceneType", &MaterialByScene::sceneType)
        .Field("graphic", &MaterialByScene::graphic);
    FieldRegistry::Register<InteriorModule>().Field("layerType", &InteriorModule::layerType);
    // Spawn is also the name of a method of ParticleModule. The two do not collide, because a
    // method is registered for its own type, but an event has to name the right module along with
    // the word.
    FieldRegistry::Register<EffectModule>()
        .Field("effectTemplate", &EffectModule::effectTemplate)
        .Field("attach", &EffectModule::attach)
        .Field("lifetime", &EffectModule::lifetime)
        .Method("Spawn", &EffectModule::Spawn);
    FieldRegistry::Register<FlameRandomizer>()
        .Field("min", &FlameRandomizer::min)
        .Field("max", &FlameRandomizer::max);
}

// These records and loaders come before the modules that refer to resource types, such as
// ResourceModule, Flow and BoosterModule. Keeping one shared record per resource matters beyond
// tidiness: Part groups resource rows by the record's address, so a second record with the same
// content would start a group of its own.
void RegisterPartData() {
    // Data records ("*.record.json").
    FieldRegistry::Register<ResourceType>()
        .Field("displayName", &ResourceType::displayName)
        .Field("resourceUnit", &ResourceType::resourceUnit)
        .Field("resourceMass", &ResourceType::resourceMass)
        .Field("transferRate", &ResourceType::transferRate);
    // Has no keys, so data can place the loader but not configure it.
    FieldRegistry::Register<PartsLoader>();
    // The holder is given by data, so the calculator works on the parts of whichever PartHolder it
    // is pointed at.
    FieldRegistry::Register<Mass_Calculator>().Field("partHolder", &Mass_Calculator::partHolder);
}

// Adaptation has two sides: trigger points, which other parts can adapt to, and adapt points,
// which do the adapting. Both are plain values held in lists by their modules, so they are
// registered ahead of AdaptTriggerModule and AdaptModule. Magnets and parachutes share this
// function but none of these types.
void RegisterAdaptationAndMagnets() {
    // Fuselage and Fairing are the kinds of connection. The type key of trigger points, extra
    // types and adapt points draws on such words, so data on both sides has to use the same
    // spelling to mean the same kind.
    FieldRegistry::Enum<AdaptType>({{"Fuselage", AdaptType::Fuselage}, {"Fairing", AdaptType::Fairing}});
    FieldRegistry::Enum<AdaptReceiverType>(
        {{"Point", AdaptReceiverType::Point}, {"Area", AdaptReceiverType::Area}});
    // Says how one candidate is preferred when there are several. Two words go by distance and
    // three by value, so MinDistance and MinValue are not interchangeable: with candidates at
    // distance 1 with value 5 and distance 2 with value 3, the first picks the former and the
    // second the latter.
    FieldRegistry::Enum<AdaptPriority>({{"MinDistance", AdaptPriority::MinDistance},
                                        {"MaxDistance", AdaptPriority::MaxDistance},
                                        {"MinValue", AdaptPriority::MinValue},
                                        {"MaxValue", AdaptPriority::MaxValue},
                                        {"ClosestValue", AdaptPriority::ClosestValue}});
    // The keys toggle and enabled are separate members, and so are shareIsOccupied and shareIndex.
    // Setting one of such a pair leaves the other at its default.
    FieldRegistry::Register<AdaptTriggerPoint>()
        .Field("toggle", &AdaptTriggerPoint::toggle)
        .Field("enabled", &AdaptTriggerPoint::enabled)
        .Field("position", &AdaptTriggerPoint::position)
        .Field("normal", &AdaptTriggerPoint::normal)
        .Field("type", &AdaptTriggerPoint::type)
        .Field("output", &AdaptTriggerPoint::output)
        .Field("outputOffset", &AdaptTriggerPoint::outputOffset)
        .Field("shareIsOccupied", &AdaptTriggerPoint::shareIsOccupied)
        .Field("shareIndex", &AdaptTriggerPoint::shareIndex);
    FieldRegistry::Register<AdaptTriggerModule>().Field("points", &AdaptTriggerModule::points);
    // Stands before AdaptPoint, whose extraTypes list holds these entries. Each has its own
    // outputOffset, so a point can use one offset for its main type and another for an extra one.
    FieldRegistry::Register<AdaptExtraType>()
        .Field("apply", &AdaptExtraType::apply)
        .Field("type", &AdaptExtraType::type)
        .Field("outputOffset", &AdaptExtraType::outputOffset);
    // The key reciverType has to stay exactly as spelled, since data refers to it by this string.
    // Apart from settings, the point also exposes results such as output, isOccupied, differenceX
    // and differenceY, through which its outcome can be tied to other values of the part.
    FieldRegistry::Register<AdaptPoint>()
        .Field("reciverType", &AdaptPoint::reciverType)
        .Field("position", &AdaptPoint::position)
        .Field("normal", &AdaptPoint::normal)
        .Field("adaptRange", &AdaptPoint::adaptRange)
        .Field("type", &AdaptPoint::type)
        .Field("extraTypes", &AdaptPoint::extraTypes)
        .Field("priority", &AdaptPoint::priority)
        .Field("inputArea", &AdaptPoint::inputArea)
        .Field("defaultOutput", &AdaptPoint::defaultOutput)
        .Field("outputOffset", &AdaptPoint::outputOffset)
        .Field("output", &AdaptPoint::output)
        .Field("isOccupied", &AdaptPoint::isOccupied)
        .Field("differenceX", &AdaptPoint::differenceX)
        .Field("differenceY", &AdaptPoint::differenceY);
    // The three switches from ignoreOccupied to applyFairingConeFix hold for the module as a
    // whole, while ranges, priorities and offsets are set per point in AdaptPoint.
    FieldRegistry::Register<AdaptModule>()
        .Field("adaptPoints", &AdaptModule::adaptPoints)
        .Field("ignoreOccupied", &AdaptModule::ignoreOccupied)
        .Field("applySeparatorFix", &AdaptModule::applySeparatorFix)
        .Field("applyFairingConeFix", &AdaptModule::applyFairingConeFix)
        .Field("original", &AdaptModule::original)
        .Field("width", &AdaptModule::width);
    // A magnet point has a position and nothing else. It is still a type of its own, not a bare
    // position, so it can gain keys later without changing the layout of existing lists.
    FieldRegistry::Register<MagnetPoint>().Field("position", &MagnetPoint::position);
    FieldRegistry::Register<MagnetModule>().Field("points", &MagnetModule::points);
    // Both state and targetState have keys: one is where the parachute is, the other where it is
    // heading. A template that changes just one of them describes a parachute in the middle of a
    // move. DeployParachute is the method that events name to start it.
    FieldRegistry::Register<ParachuteModule>()
        .Field("maxDeployHeight", &ParachuteModule::maxDeployHeight)
        .Field("maxDeployVelocity", &ParachuteModule::maxDeployVelocity)
        .Field("drag", &ParachuteModule::drag)
        .Field("parachute", &ParachuteModule::parachute)
        .Field("state", &ParachuteModule::state)
        .Field("targetState", &ParachuteModule::targetState)
        .Field("onDeploy", &ParachuteModule::onDeploy)
        .Method("DeployParachute", &ParachuteModule::DeployParachute);
}

// The port and its trigger refer to each other, through trigger on one side and dockingPort on the
// other. Data sets both ends, and a port copied in a template needs its trigger pointed back at
// the copy.
void RegisterDockingPorts() {
    // Two distances are set separately: one for docking and one for pulling. The pull has a base
    // force and a multiplier as two keys, so the multiplier can change while the force of the
    // template stays as it is.
    FieldRegistry::Register<DockingPortModule>()
        .Field("trigger", &DockingPortModule::trigger)
        .Field("occupationSurface", &DockingPortModule::occupationSurface)
        .Field("dockDistance", &DockingPortModule::dockDistance)
        .Field("pullDistance", &DockingPortModule::pullDistance)
        .Field("pullForce", &DockingPortModule::pullForce)
        .Field("forceMultiplier", &DockingPortModule::forceMultiplier);
    // The trigger names its own rigid body and circle collider, so these are the engine's physics
    // components on the object and not values the trigger makes up.
    FieldRegistry::Register<DockingPortTrigger>()
        .Field("dockingPort", &DockingPortTrigger::dockingPort)
        .Field("rb2d", &DockingPortTrigger::rb2d)
        .Field("circleCollider", &DockingPortTrigger::circleCollider);
}

// Colliders, mass and camera framing have no part in each other's registration. The one order to
// keep here is ColliderModule before the two colliders built on it.
void RegisterCollidersAndMass() {
    // Wheel is a level of its own beside Low, Medium and High, so wheels can be tuned without
    // moving the three general levels.
    FieldRegistry::Enum<ImpactTolerance>({{"Low", ImpactTolerance::Low},
                                          {"Medium", ImpactTolerance::Medium},
                                          {"High", ImpactTolerance::High},
                                          {"Wheel", ImpactTolerance::Wheel}});
    // The tolerance is set per collider and not per part, so one part can have a tough side and a
    // weak one. PolygonCollider and SurfaceCollider each add a single key that says where their
    // shape comes from.
    FieldRegistry::Register<ColliderModule>()
        .Field("impactTolerance", &ColliderModule::impactTolerance)
        .Field("ownEngineNozzle", &ColliderModule::ownEngineNozzle);
    FieldRegistry::Register<PolygonCollider>().Base<ColliderModule>().Field("polygon",
                                                                            &PolygonCollider::polygon);
    FieldRegistry::Register<SurfaceCollider>().Base<ColliderModule>().Field("surfaces",
                                                                            &SurfaceCollider::surfaces);
    // The mass is a key next to the polygon and the density it belongs with, which lets data tie
    // the result to another value of the part.
    FieldRegistry::Register<MassModule>()
        .Field("polygonModule", &MassModule::polygonModule)
        .Field("density", &MassModule::density)
        .Field("mass", &MassModule::mass);
    FieldRegistry::Register<FramingOverwrite>()
        .Field("a", &FramingOverwrite::a)
        .Field("b", &FramingOverwrite::b);
    // Framing and launch bounds have the same single key but are different types, so a part can
    // show one shape to the camera and use another at launch, and a lookup for one never returns
    // the other.
    FieldRegistry::Register<FramingColliderBounds>().Field("shape", &FramingColliderBounds::shape);
    FieldRegistry::Register<LaunchColliderBounds>().Field("shape", &LaunchColliderBounds::shape);
}

// Boosters, wheels and thrusters take their resource types, flows and enums from functions that
// ran before this one. Engines are not here but in RegisterFlowModules.
void RegisterPropulsion() {
    // A booster carries its own propellant, so it has mass and fuel keys much like those of
    // ResourceModule besides its thrust keys. It shares ISP, thrustPosition, throttle_Out, heatOn
    // and heatHolder with EngineModule, but the two have no registered base in common, so a change
    // to a shared key has to be made in both. Fire and Fire_Instantly are two separate entry
    // points, and an event picks one by name.
    FieldRegistry::Register<BoosterModule>()
        .Field("showDescription", &BoosterModule::showDescription)
        .Field("surfaceForCover", &BoosterModule::surfaceForCover)
        .Field("resourceType", &BoosterModule::resourceType)
        .Field("ISP", &BoosterModule::ISP)
        .Field("thrustVector", &BoosterModule::thrustVector)
        .Field("thrustPosition", &BoosterModule::thrustPosition)
        .Field("wetMass", &BoosterModule::wetMass)
        .Field("dryMassPercent", &BoosterModule::dryMassPercent)
        .Field("fuelPercent", &BoosterModule::fuelPercent)
        .Field("boosterPrimed", &BoosterModule::boosterPrimed)
        .Field("throttle_Out", &BoosterModule::throttle_Out)
        .Field("mass_Out", &BoosterModule::mass_Out)
        .Field("heatOn", &BoosterModule::heatOn)
        .Field("heatHolder", &BoosterModule::heatHolder)
        .Method("Fire", &BoosterModule::Fire)
        .Method("Fire_Instantly", &BoosterModule::Fire_Instantly);
    // The switch on and the method ToggleEnabled belong together: data sets the starting state
    // with the key, and an event flips it with the method.
    FieldRegistry::Register<WheelModule>()
        .Field("power", &WheelModule::power)
        .Field("traction", &WheelModule::traction)
        .Field("maxAngularVelocity", &WheelModule::maxAngularVelocity)
        .Field("wheelSize", &WheelModule::wheelSize)
        .Field("on", &WheelModule::on)
        .Method("ToggleEnabled", &WheelModule::ToggleEnabled);
    // A thruster has just a direction and an effect. Thrust, ISP and source are set once on the
    // module, so thrusters that need different strengths have to sit in different modules.
    FieldRegistry::Register<RcsModule::Thruster>()
        .Field("thrustNormal", &RcsModule::Thruster::thrustNormal)
        .Field("effect", &RcsModule::Thruster::effect);
    // Turning and moving have separate angle thresholds, so a thruster can count for one and not
    // for the other.
    FieldRegistry::Register<RcsModule>()
        .Field("directionAngleThreshold", &RcsModule::directionAngleThreshold)
        .Field("torqueAngleThreshold", &RcsModule::torqueAngleThreshold)
        .Field("thrust", &RcsModule::thrust)
        .Field("ISP", &RcsModule::ISP)
        .Field("thrusters", &RcsModule::thrusters)
        .Field("source", &RcsModule::source)
        .Field("thrustPosition", &RcsModule::thrustPosition)
        .Method("ToggleRCS", &RcsModule::ToggleRCS);
}

// Starts with storage, goes on to the flows that draw from it, and ends with engines, which need a
// flow as their source.
void RegisterFlowModules() {
    // Part::DrawPartStats uses showDescription as its filter for resource rows, so a module with
    // it off still stores its resource but is left out of those rows. The setMass switch and the
    // mass key are separate: one decides, the other receives.
    FieldRegistry::Register<ResourceModule>()
        .Field("resourceType", &ResourceModule::resourceType)
        .Field("wetMass", &ResourceModule::wetMass)
        .Field("dryMassPercent", &ResourceModule::dryMassPercent)
        .Field("resourcePercent", &ResourceModule::resourcePercent)
        .Field("setMass", &ResourceModule::setMass)
        .Field("mass", &ResourceModule::mass)
        .Field("showDescription", &ResourceModule::showDescription)
        .Method("ToggleTransfer", &ResourceModule::ToggleTransfer);
    // Says where a flow looks for its resource. Surfaces is the mode that has a use for the
    // surface key of Flow; with Global or Local the search does not go by that key.
    FieldRegistry::Enum<SourceSearchMode>({{"Global", SourceSearchMode::Global},
                                           {"Surfaces", SourceSearchMode::Surfaces},
                                           {"Local", SourceSearchMode::Local}});
    // The direction is a word, so flowRate can stay a plain amount and data need not encode the
    // direction in its sign.
    FieldRegistry::Enum<FlowType>({{"Negative", FlowType::Negative}, {"Positive", FlowType::Positive}});
    // A flow is a value inside a module and not a component. FlowModule holds them in its sources
    // list, so one module can draw on several resources at once, each with its own rate and search
    // mode.
    FieldRegistry::Register<Flow>()
        .Field("resourceType", &Flow::resourceType)
        .Field("flowPercent", &Flow::flowPercent)
        .Field("sourceSearchMode", &Flow::sourceSearchMode)
        .Field("surface", &Flow::surface)
        .Field("flowType", &Flow::flowType)
        .Field("flowRate", &Flow::flowRate);
    FieldRegistry::Register<FlowModule>().Field("sources", &FlowModule::sources);
    // In and out are two keys because a fuel pipe has a direction: exchanging the two surfaces in
    // data reverses it.
    FieldRegistry::Register<FuelPipeModule>()
        .Field("surface_In", &FuelPipeModule::surface_In)
        .Field("surface_Out", &FuelPipeModule::surface_Out);
    // hasGimbal and gimbalOn are different questions: whether the engine can swivel at all, and
    // whether swivelling is switched on now. The engine's on state and throttle are open to data
    // as well, which lets other modules of the template follow them, as a flame does with the
    // throttle.
    FieldRegistry::Register<EngineModule>()
        .Field("thrust", &EngineModule::thrust)
        .Field("thrustNormal", &EngineModule::thrustNormal)
        .Field("ISP", &EngineModule::ISP)
        .Field("thrustPosition", &EngineModule::thrustPosition)
        .Field("source", &EngineModule::source)
        .Field("hasGimbal", &EngineModule::hasGimbal)
        .Field("gimbalOn", &EngineModule::gimbalOn)
        .Field("gimbal", &EngineModule::gimbal)
        .Field("engineOn", &EngineModule::engineOn)
        .Field("throttle_Out", &EngineModule::throttle_Out)
        .Field("heatOn", &EngineModule::heatOn)
        .Field("heatHolder", &EngineModule::heatHolder)
        .Field("oldMass", &EngineModule::oldMass)
        .Method("ToggleEngine", &EngineModule::ToggleEngine);
}

// The alias keeps the entries for DrawElement readable. The three enums come first because the
// element's type and draw keys use their words, and the drawer comes last because it holds a list
// of elements.
void RegisterDrawerAndUseModules() {
    using Element = VariablesDrawer::DrawElement;
    FieldRegistry::Enum<VariablesDrawer::VariableType>({{"Float", VariablesDrawer::VariableType::Float},
                                                        {"String", VariablesDrawer::VariableType::String},
                                                        {"Bool", VariablesDrawer::VariableType::Bool}});
    // Stat is a word in this table and in the one for strings. They are separate enums, so each
    // key looks its word up in its own table, and Slider is not valid for a string.
    FieldRegistry::Enum<VariablesDrawer::FloatDrawType>(
        {{"Stat", VariablesDrawer::FloatDrawType::Stat}, {"Slider", VariablesDrawer::FloatDrawType::Slider}});
    FieldRegistry::Enum<VariablesDrawer::StringDrawType>(
        {{"Text", VariablesDrawer::StringDrawType::Text}, {"Stat", VariablesDrawer::StringDrawType::Stat}});
    // An element has a reference for each variable type but is meant to use the one that
    // variableType names: a Float element goes with floatReference and floatDrawType. There is no
    // draw key for Bool, so a bool has one way of being drawn.
    FieldRegistry::Register<Element>()
        .Field("priority", &Element::priority)
        .Field("label", &Element::label)
        .Field("variableType", &Element::variableType)
        .Field("floatReference", &Element::floatReference)
        .Field("boolReference", &Element::boolReference)
        .Field("stringReference", &Element::stringReference)
        .Field("floatDrawType", &Element::floatDrawType)
        .Field("stringDrawType", &Element::stringDrawType)
        .Field("units", &Element::units)
        .Field("minValue", &Element::minValue)
        .Field("maxValue", &Element::maxValue);
    // The order of rows does not rest on the order of this list alone, because each element has a
    // priority of its own.
    FieldRegistry::Register<VariablesDrawer>().Field("elements", &VariablesDrawer::elements);
    // Part groups toggles by the module's GroupKey and not by a registered key, so a change to
    // that function alters the grouping without any change here.
    FieldRegistry::Register<ToggleModule>()
        .Field("label", &ToggleModule::label)
        .Field("state", &ToggleModule::state);
    // The method Activate and the event onPartUsed let this module sit between a use and its
    // effect: something calls Activate, and the module passes the use on through its own event.
    // The message is for the case that the surface is covered.
    FieldRegistry::Register<IsCoveredModule>()
        .Field("surface", &IsCoveredModule::surface)
        .Field("onCoveredMsg", &IsCoveredModule::onCoveredMsg)
        .Field("onPartUsed", &IsCoveredModule::onPartUsed)
        .Method("Activate", &IsCoveredModule::Activate);
    // CrewModule has a hasControl key too. They are different members of different modules, so a
    // template has to set the one on the module it carries.
    FieldRegistry::Register<ControlModule>().Field("hasControl", &ControlModule::hasControl);
    FieldRegistry::Register<TorqueModule>()
        .Field("enabled", &TorqueModule::enabled)
        .Field("torque", &TorqueModule::torque)
        .Field("showDescription", &TorqueModule::showDescription);
}

// Brings in two other registration sets along the way, each just before the first type here that
// depends on it. Moving either call down would let a module be registered before the types it
// names.
void RegisterSoundsParticlesAndFlames() {
    // The sound effects audio modules name are the shell's records.
    ShellFields::Register();
    // Volume and pitch are set per module and not on the sound effect, so several modules can
    // share one effect at different strengths. A sound starts either by itself through playOnStart
    // or when an event names Play.
    FieldRegistry::Register<AudioModule>()
        .Field("soundEffect", &AudioModule::soundEffect)
        .Field("volume", &AudioModule::volume)
        .Field("pitch", &AudioModule::pitch)
        .Field("playOnStart", &AudioModule::playOnStart)
        .Field("loop", &AudioModule::loop)
        .Method("Play", &AudioModule::Play);
    // A template (an object with a ParticleSystem) that particle modules name.
    engine::RenderFields::Register();
    // Refers to a particle effect from the render fields registered just above, and adds how the
    // world acts on it. ParticleModule then names such an object through its particle key.
    FieldRegistry::Register<World::WorldParticles>()
        .Field("effect", &World::WorldParticles::effect)
        .Field("drag", &World::WorldParticles::drag)
        .Field("gas", &World::WorldParticles::gas);
    // Like the audio module, it can act at the start or on request: atStart covers the first case
    // and the method Spawn the second.
    FieldRegistry::Register<ParticleModule>()
        .Field("particle", &ParticleModule::particle)
        .Field("velocityRange", &ParticleModule::velocityRange)
        .Field("particleCount", &ParticleModule::particleCount)
        .Field("atStart", &ParticleModule::atStart)
        .Method("Spawn", &ParticleModule::Spawn);
    // Ground and vacuum looks are given side by side, as ground and vac for one setting and
    // scaleGround and scaleVac for another. The key vacuum is a different member from vac, so the
    // two must not be mixed up in a template.
    FieldRegistry::Register<FlameModule>()
        .Field("throttle", &FlameModule::throttle)
        .Field("vacuum", &FlameModule::vacuum)
        .Field("startWidth", &FlameModule::startWidth)
        .Field("ground", &FlameModule::ground)
        .Field("vac", &FlameModule::vac)
        .Field("scaleGround", &FlameModule::scaleGround)
        .Field("scaleVac", &FlameModule::scaleVac)
        .Field("edgeFixed", &FlameModule::edgeFixed)
        .Field("edgePercent", &FlameModule::edgePercent)
        .Field("textureAmount", &FlameModule::textureAmount)
        .Field("opacityPower", &FlameModule::opacityPower)
        .Field("count", &FlameModule::count);
    // Connects a throttle value to a flame, so the flame need not know which module the throttle
    // comes from. It follows FlameModule, which it names.
    FieldRegistry::Register<FlameThrottleFeed>()
        .Field("flame", &FlameThrottleFeed::flame)
        .Field("throttle", &FlameThrottleFeed::throttle);
}

// Covers what surrounds the parts: the interior view, the star background, the showcase panel and
// the effects. None of these types is a base for others, so the only order to keep is DisplayPart
// before the panel that lists it.
void RegisterScene() {
    // The looks for enabled and disabled are two keys, so both are supplied by data and neither is
    // derived from the other.
    FieldRegistry::Register<InteriorView>()
        .Field("toggleButton", &InteriorView::toggleButton)
        .Field("interiorViewDisabled", &InteriorView::interiorViewDisabled)
        .Field("interiorViewEnabled", &InteriorView::interiorViewEnabled)
        .Method("ToggleInteriorView", &InteriorView::ToggleInteriorView);
    FieldRegistry::Register<PostProcessing>().Field("stars", &PostProcessing::stars);
    // One part on show, with a place for the closed panel and one for the expanded panel. The
    // panel holds a list of these, so each part moves between its own two positions.
    FieldRegistry::Register<DisplayPart>()
        .Field("part", &DisplayPart::part)
        .Field("defaultPosition", &DisplayPart::defaultPosition)
        .Field("expandedPosition", &DisplayPart::expandedPosition);
    // Many keys come in pairs for the two ends of the opening motion: height_Default with
    // height_Expanded, or back_Pos_A with back_Pos_B. Changing one end alone changes the whole
    // path between them. The time, targetTime and initialized keys expose the panel's progress,
    // not its layout, and a template normally has no reason to alter them.
    FieldRegistry::Register<PartShowcasePanel>()
        .Field("displayParts", &PartShowcasePanel::displayParts)
        .Field("frameBounds_A", &PartShowcasePanel::frameBounds_A)
        .Field("frameBounds_B", &PartShowcasePanel::frameBounds_B)
        .Field("mainCamera", &PartShowcasePanel::mainCamera)
        .Field("expandedBounds_A", &PartShowcasePanel::expandedBounds_A)
        .Field("expandedBounds_B", &PartShowcasePanel::expandedBounds_B)
        .Field("pivot", &PartShowcasePanel::pivot)
        .Field("holder", &PartShowcasePanel::holder)
        .Field("time", &PartShowcasePanel::time)
        .Field("targetTime", &PartShowcasePanel::targetTime)
        .Field("contentFrame", &PartShowcasePanel::contentFrame)
        .Field("spriteRenderer", &PartShowcasePanel::spriteRenderer)
        .Field("back_Pos_A", &PartShowcasePanel::back_Pos_A)
        .Field("back_Pos_B", &PartShowcasePanel::back_Pos_B)
        .Field("back_Size_A", &PartShowcasePanel::back_Size_A)
        .Field("back_Size_B", &PartShowcasePanel::back_Size_B)
        .Field("height_Default", &PartShowcasePanel::height_Default)
        .Field("height_Expanded", &PartShowcasePanel::height_Expanded)
        .Field("initialized", &PartShowcasePanel::initialized)
        .Method("Toggle", &PartShowcasePanel::Toggle);
    // Part::DestroyPart and Part::OnOverheat ask this manager for their effects. Picture and sound
    // of an explosion are two templates, so each can be exchanged without the other.
    FieldRegistry::Register<World::EffectManager>()
        .Field("explosionTemplate", &World::EffectManager::explosionTemplate)
        .Field("explosionSoundTemplate", &World::EffectManager::explosionSoundTemplate);
}

// Starts with the pipe mesh because SeparatorPanel refers to one. Its base, BaseMesh, comes from
// RegisterRendering, so this function has to run after RegisterGeometryAndLooks.
void RegisterSeparators() {
    // Each of the three covers has its own key, and textures and colors are references to other
    // modules or values and not settings of the mesh. Sorting keys are inherited from BaseMesh.
    FieldRegistry::Register<PipeMesh>()
        .Base<BaseMesh>()
        .Field("pipeData", &PipeMesh::pipeData)
        .Field("textures", &PipeMesh::textures)
        .Field("colors", &PipeMesh::colors)
        .Field("leftCover", &PipeMesh::leftCover)
        .Field("centerCover", &PipeMesh::centerCover)
        .Field("rightCover", &PipeMesh::rightCover)
        .Field("separatorRing", &PipeMesh::separatorRing)
        .Field("smoothShading", &PipeMesh::smoothShading);
    // Part::RegenerateMesh turns these panels after it has rebuilt the meshes, and only those on
    // active objects, so a panel that data leaves inactive keeps its old side until a later
    // rebuild.
    FieldRegistry::Register<SeparatorPanel>()
        .Field("height", &SeparatorPanel::height)
        .Field("panel", &SeparatorPanel::panel)
        .Field("arrow", &SeparatorPanel::arrow)
        .Field("pipeMesh", &SeparatorPanel::pipeMesh)
        .Field("defaultTexture", &SeparatorPanel::defaultTexture);
    // Has no keys of its own but must be registered before the two separators that name it as
    // their base. It is also the type by which Part finds them for the statistics, so a new
    // separator built on it joins that group without a change in Part.
    FieldRegistry::Register<SeparatorBase>();
    // showForceMultiplier and useForceMultiplierEvenIfNotShown are separate, so a multiplier can
    // be hidden from the player and still count. The same holds for the covered case:
    // cannotDetachIfSurfaceCovered switches the rule on, and surfaceForCover says which surface it
    // looks at.
    FieldRegistry::Register<DetachModule>()
        .Base<SeparatorBase>()
        .Field("separationSurface", &DetachModule::separationSurface)
        .Field("separationForce", &DetachModule::separationForce)
        .Field("showDescription", &DetachModule::showDescription)
        .Field("showForceMultiplier", &DetachModule::showForceMultiplier)
        .Field("useForceMultiplierEvenIfNotShown", &DetachModule::useForceMultiplierEvenIfNotShown)
        .Field("forceMultiplier", &DetachModule::forceMultiplier)
        .Field("cannotDetachIfSurfaceCovered", &DetachModule::cannotDetachIfSurfaceCovered)
        .Field("surfaceForCover", &DetachModule::surfaceForCover)
        .Field("activatedByLES", &DetachModule::activatedByLES)
        .Field("onDetach", &DetachModule::onDetach)
        .Method("Detach", &DetachModule::Detach);
    // A fragment lists what to switch on and what to switch off, so the whole part and its pieces
    // can live in one template and a split merely selects among them. Each fragment has its own
    // force, so pieces can fly apart unevenly.
    FieldRegistry::Register<SplitModule::Fragment>()
        .Field("fragmentName", &SplitModule::Fragment::fragmentName)
        .Field("toEnable", &SplitModule::Fragment::toEnable)
        .Field("toDisable", &SplitModule::Fragment::toDisable)
        .Field("attachmentSurfaces", &SplitModule::Fragment::attachmentSurfaces)
        .Field("separationForce", &SplitModule::Fragment::separationForce);
    // The key fragmentName occurs here and in Fragment. Here it says which piece this module now
    // stands for, there it names a piece in the list, so the two have to be spelled alike to
    // match. The description and multiplier keys repeat those of DetachModule because
    // SeparatorBase does not carry them.
    FieldRegistry::Register<SplitModule>()
        .Base<SeparatorBase>()
        .Field("templateModule", &SplitModule::templateModule)
        .Field("fragments", &SplitModule::fragments)
        .Field("showDescription", &SplitModule::showDescription)
        .Field("showForceMultiplier", &SplitModule::showForceMultiplier)
        .Field("forceMultiplier", &SplitModule::forceMultiplier)
        .Field("fairing", &SplitModule::fairing)
        .Field("detachEdges", &SplitModule::detachEdges)
        .Field("fragmentName", &SplitModule::fragmentName)
        .Field("onDeploy", &SplitModule::onDeploy)
        .Method("Split", &SplitModule::Split);
    // Works together with the activatedByLES key of DetachModule: autoDetach is set on this side,
    // and each separator says for itself whether it responds.
    FieldRegistry::Register<LES_Module>()
        .Field("autoDetach", &LES_Module::autoDetach)
        .Method("Activate", &LES_Module::Activate);
}

}  // namespace

// Can be called from several places, since later calls return at once. The order of the calls
// below is part of the contract: a function that names a base from another has to come after it.
void PartFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work and not after it, so a call that comes back here while registration is
    // under way also returns at once and does not start a second round.
    done = true;

    // Comes first because the statistics menu, registered next, names interface types such as
    // layout elements, text and popup animations.
    InterfaceFields::Register();
    RegisterStatsMenu();
    RegisterPart();
    // Has to stay ahead of RegisterSeparators, whose PipeMesh builds on the BaseMesh registered in
    // here.
    RegisterGeometryAndLooks();
    RegisterModules();
    RegisterScene();
    // Resource types are registered here, ahead of the flow and propulsion modules that refer to
    // them by key.
    RegisterPartData();
    PartLooksFields::Register();
    RegisterAdaptationAndMagnets();
    RegisterFlowModules();
    RegisterDrawerAndUseModules();
    RegisterSoundsParticlesAndFlames();
    RegisterDockingPorts();
    // Depends on the meshes from RegisterGeometryAndLooks; among the calls from here on, none
    // relies on the separators.
    RegisterSeparators();
    RegisterCollidersAndMass();
    RegisterPropulsion();
}

}  // namespace Tavo
