/*
 * Checks that splitting a part replaces it with its fragments, joins or frees them, and pushes
 * them apart. Two part templates are loaded from text into a parts loader, and SeparatorRig
 * supplies rockets, view and player and records the camera calls. Split changes the parts and
 * rockets at once, the pushes and shakes wait until onAllUsed is invoked, and the old parts
 * disappear with the next driver step. Tests that look at a split part must do so before that
 * step.
 */
#include "src/parts/modules/SplitModule.h"

#include "src/app/Base.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/modules/SeparatorRig.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::SeparatorRig;

// A fairing piece 2 m wide and 1 m high: its halves carry their own bottom and top surfaces and are pushed
// 2 kN outwards (at the slider's middle).
constexpr const char* kFairingPiece = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "doubleVariables": {"saves": [{"name": "forceMultiplier", "save": true, "data": 0.5}]},
        "boolVariables": {"saves": [{"name": "detachEdges", "save": true, "data": true}]},
        "stringVariables": {"saves": [{"name": "fragmentName", "save": true, "data": ""}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "SplitModule", "fields": {"templateModule": "", "fairing": true, "showForceMultiplier": true,
        "forceMultiplier": {"variableName": "forceMultiplier"}, "detachEdges": {"variableName": "detachEdges"},
        "fragmentName": {"variableName": "fragmentName"},
        "fragments": [
            {"fragmentName": "Left", "toEnable": ["Left"], "toDisable": ["Right"], "attachmentSurfaces": ["Left"],
             "separationForce": {"x": "-2", "y": "0"}},
            {"fragmentName": "Right", "toEnable": ["Right"], "toDisable": ["Left"], "attachmentSurfaces": ["Right"],
             "separationForce": {"x": "2", "y": "0"}}]}}],
  "children": [
    {"name": "Left", "components": [{"type": "CustomSurfaces", "fields": {"pointsArray": [
        {"points": [{"x": "-1", "y": "0"}, {"x": "0", "y": "0"}]}, {"points": [{"x": "-1", "y": "1"}, {"x": "0", "y": "1"}]}]}}]},
    {"name": "Right", "components": [{"type": "CustomSurfaces", "fields": {"pointsArray": [
        {"points": [{"x": "0", "y": "0"}, {"x": "1", "y": "0"}]}, {"points": [{"x": "0", "y": "1"}, {"x": "1", "y": "1"}]}]}}]}]})";

// A block that crumbles into three pieces, each pushed up by 1, 2 and 3 kN; no slider.
constexpr const char* kBlock = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "stringVariables": {"saves": [{"name": "fragmentName", "save": true, "data": ""}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "SplitModule", "fields": {"fragmentName": {"variableName": "fragmentName"}, "fragments": [
        {"fragmentName": "A", "separationForce": {"x": "0", "y": "1"}},
        {"fragmentName": "B", "separationForce": {"x": "0", "y": "2"}},
        {"fragmentName": "C", "separationForce": {"x": "0", "y": "3"}}]}}]})";

// The driver is declared before the rig and so outlives it. The destructor body runs before either
// of them goes, clearing the global loader while the scene still stands.
class SplitModuleTest : public ::testing::Test {
protected:
    SplitModuleTest() {
        PartFields::Register();
        loader = SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        // Emptied so that just the two templates below can be found by name.
        loader->parts.clear();
        loader->partVariants.clear();
        for (const auto& [name, text] :
             {std::pair{"Fairing Piece", kFairingPiece}, std::pair{"Block", kBlock}}) {
            // The loaded objects serve as templates: the loader keeps their Part under the name
            // that the saves refer to in "n", and Make builds new parts from it.
            SceneObject* root = engine::TemplateLoader::LoadText(text, name, name);
            loader->parts[name] = root->GetComponent<Part>();
        }
        Base::partsLoader = loader;
    }
    ~SplitModuleTest() override { Base::partsLoader = nullptr; }

    // The text must parse, as the result is dereferenced directly, and it describes one part, the
    // only one taken from the result.
    Part* Make(const std::string& save) {
        return loader
            ->CreateParts({*JsonFiles::FromJson<PartSave>(save)}, nullptr, "Default", PartCreationMode::Allow)
            .first.front();
    }
    Part* Piece(float y) {
        return Make(R"({"n": "Fairing Piece", "p": {"x": 0, "y": )" + std::to_string(y) + "}}");
    }
    // Needs a part with a SplitModule, since it takes the first of the list; callers with mixed
    // parts ask HasModule before.
    static SplitModule* Module(Part* part) { return part->GetModules<SplitModule>().front(); }
    // Gives names in the rocket's part order: the fragment name for parts that can split, the
    // object name for others such as the adapter.
    static std::vector<std::string> FragmentNames(const Rocket* rocket) {
        std::vector<std::string> names;
        for (Part* part : rocket->jointsGroup.parts)
            names.push_back(part->HasModule<SplitModule>() ? Module(part)->FragmentName()
                                                           : part->sceneObject()->name());
        return names;
    }

    // An adapter under three stacked fairing pieces and a payload on the adapter, inside them.
    Rocket* Fairing() {
        // At y = -1 with its surface 1 m up, the adapter meets the lowest piece at y = 0. The
        // surface spans x from -1 to 1, so it touches both halves of that piece.
        adapter = SeparatorRig::MakePart("Adapter", {0, -1});
        SeparatorRig::AddSurface(*adapter, {{-1, 1}, {1, 1}});
        pieces = {Piece(0), Piece(1), Piece(2)};
        payload = SeparatorRig::MakePart("Payload", {0, 0});
        SeparatorRig::AddSurface(*payload, {{-0.5f, 0}, {0.5f, 0}});
        // Joints run up the stack, adapter to piece 0 to 1 to 2, and the payload hangs on the
        // adapter alone. No joint links payload and fairing, so opening the fairing leaves the
        // payload in place.
        return rig.MakeRocket({adapter, pieces[0], pieces[1], pieces[2], payload},
                              {{0, 1}, {1, 2}, {2, 3}, {0, 4}});
    }

    engine::HeadlessDriver driver{0.02f};
    SeparatorRig rig;
    PartsLoader* loader = nullptr;
    Part* adapter = nullptr;
    Part* payload = nullptr;
    std::vector<Part*> pieces;
};

TEST_F(SplitModuleTest, StackedFairingPiecesOpenTogetherAndTheirHalvesFlyOffAsTwoRockets) {
    Rocket* rocket = Fairing();
    int deployed = 0;
    for (Part* piece : pieces)
        Module(piece)->onDeploy += engine::Handler<>::Keyed(engine::HandlerKey(piece), [&] { ++deployed; });
    UsePartData data = SeparatorRig::Use();
    // Starts from the middle to show that the opening spreads both up and down the stack: all
    // three pieces report onDeploy.
    Module(pieces[1])->Split(data);  // the middle one

    EXPECT_EQ(deployed, 3);
    EXPECT_EQ(FragmentNames(rocket), (std::vector<std::string>{"Adapter", "Payload"}));
    // Rocket 0 is the original; the new ones follow in fragment order, left before right.
    ASSERT_EQ(rig.rockets.rockets.size(), 3u) << "the left and the right halves";
    const Rocket* left = rig.rockets.rockets[1];
    const Rocket* right = rig.rockets.rockets[2];
    EXPECT_EQ(FragmentNames(left), (std::vector<std::string>(3, "Left")));
    EXPECT_EQ(FragmentNames(right), (std::vector<std::string>(3, "Right")));
    EXPECT_EQ(left->jointsGroup.joints.size(), 2u) << "each half joined to the halves above and below";
    EXPECT_EQ(right->jointsGroup.joints.size(), 2u);
    EXPECT_TRUE(rocket->jointsGroup.GetJoints(adapter).size() == 1u)
        << "only the payload stays on the adapter";

    // Stands in for the end of the staging. The pushes are hooked onto this event, so the bodies
    // get their velocities only now.
    data.shared->onAllUsed.Invoke();
    // 3 x -2 kN on a body of 1 t gives -6.
    EXPECT_NEAR(left->rb2d->velocity().x, -6.0f, 1e-4f) << "three halves of 2 kN each";
    EXPECT_NEAR(right->rb2d->velocity().x, 6.0f, 1e-4f);
    EXPECT_NEAR(rocket->rb2d->velocity().x, 0.0f, 1e-6f) << "no opposite push";
    ASSERT_EQ(rig.view.shakes.size(), 6u);
    // One shake for each of the six halves, its intensity the force of that half over 200.
    EXPECT_FLOAT_EQ(rig.view.shakes[0].intensity, 2.0f / 200.0f);

    // The references are taken before the step because they turn null when their part is
    // destroyed, which a plain pointer would not show.
    const std::vector<engine::Ref<Part>> split(pieces.begin(), pieces.end());
    driver.Step();
    for (const engine::Ref<Part>& piece : split)
        EXPECT_EQ(piece.Get(), nullptr) << "the split pieces are gone";
}

TEST_F(SplitModuleTest, OpeningThePlayersFairingAsksForTheBestPieceAndTheCameraGlidesToIt) {
    Rocket* rocket = Fairing();
    rocket->isPlayer.SetValue(true);
    rig.controller->player.SetValue(rocket);
    // Must come before Split: the new rockets copy their body position from the template, so they
    // appear 3 m above the old one, which sits at the origin.
    rig.SetChildPosition({0, 3});
    rig.pickPlayer = [](const std::vector<Rocket*>& candidates) { return candidates.back(); };
    UsePartData data = SeparatorRig::Use();
    Module(pieces[0])->Split(data);

    ASSERT_EQ(rig.rockets.rockets.size(), 3u);
    // One question for the whole opening, although three pieces split. It comes after both new
    // rockets exist, with the original first among the candidates.
    ASSERT_EQ(rig.view.bestControllableAsked.size(), 1u);
    EXPECT_EQ(rig.view.bestControllableAsked[0],
              (std::vector<Rocket*>{rocket, rig.rockets.rockets[1], rig.rockets.rockets[2]}));
    ASSERT_EQ(rig.view.offsets.size(), 1u);
    EXPECT_NEAR(rig.view.offsets[0].offset.x, 0.0f, 1e-4f);
    // Old centre minus new player, 0 - 3 = -3, so the camera starts where it was and glides over
    // from there.
    EXPECT_NEAR(rig.view.offsets[0].offset.y, -3.0f, 1e-4f) << "from the old centre to the new player";
    EXPECT_FLOAT_EQ(rig.view.offsets[0].time, 4.0f);
}

TEST_F(SplitModuleTest, WithoutDetachingEdgesTheHalvesKeepTheirJointsToWhatTheyTouch) {
    Rocket* rocket = Fairing();
    // Set on all three pieces, because opening one opens the others as well.
    for (Part* piece : pieces) Module(piece)->detachEdges.SetValue(false);
    UsePartData data = SeparatorRig::Use();
    Module(pieces[0])->Split(data);
    EXPECT_EQ(rig.rockets.rockets.size(), 1u) << "everything still hangs on the adapter";
    // Adapter, payload and 3 x 2 halves.
    EXPECT_EQ(rocket->jointsGroup.parts.size(), 8u);
    std::vector<std::string> onAdapter;
    // The payload is also joined to the adapter but has no SplitModule, so it is left out of the
    // names.
    for (const JointGroup::Joint& joint : rocket->jointsGroup.GetJoints(adapter))
        if (Part* other = joint->GetOtherPart(adapter); other->HasModule<SplitModule>())
            onAdapter.push_back(Module(other)->FragmentName());
    EXPECT_EQ(onAdapter, (std::vector<std::string>{"Left", "Right"}));
}

TEST_F(SplitModuleTest, ThreeFragmentsComeInOrderReplaceThePartAndKeepItsBurns) {
    Part* base = SeparatorRig::MakePart("Base", {0, -1});
    // Placed off the origin and turned by 90 degrees, so a copy that lost its rotation would show.
    Part* block = Make(R"({"n": "Block", "p": {"x": 3, "y": 0}, "o": {"x": 1, "y": 1, "z": 90}})");
    auto* mark = block->sceneObject()->AddComponent<BurnMark>();
    block->burnMark = mark;
    mark->burn = BurnMark::Burn{30.0f, 0.5f, 0.1f, {}, {}};
    rig.MakeRocket({base, block}, {{0, 1}});
    UsePartData data = SeparatorRig::Use();
    Module(block)->Split(data);

    // No fragment has surfaces, so each copy flies alone.
    ASSERT_EQ(rig.rockets.rockets.size(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        Part* copy = rig.rockets.rockets[i]->jointsGroup.parts.front();
        names.push_back(Module(copy)->FragmentName());
        EXPECT_EQ(copy->Position(), Vector2(0, 0)) << "alone in its rocket, the copy is its root";
        // Reads the original after the split, which works because it is not destroyed until the
        // driver steps.
        EXPECT_EQ(copy->transform()->localRotation(), block->transform()->localRotation());
        ASSERT_NE(copy->burnMark.Get(), nullptr);
        ASSERT_TRUE(copy->burnMark->burn.has_value());
        EXPECT_EQ(copy->burnMark->burn->angle, 30.0f);
        EXPECT_EQ(copy->burnMark->burn->intensity, 0.5f);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    // The spent original is marked with a name of its own, which sets it apart from a whole part
    // and from its fragments.
    EXPECT_EQ(Module(block)->FragmentName(), SplitModule::kSplitName);

    // A copy whose name no fragment carries is not pushed, and nothing breaks.
    Module(rig.rockets.rockets[2]->jointsGroup.parts.front())->fragmentName.SetValue("Nope");
    data.shared->onAllUsed.Invoke();
    // Only the speed is compared, as the block is turned. Forces of 1 and 3 kN on 1 t give 1 and
    // 3; the renamed middle copy stays at rest and adds no shake, hence two.
    EXPECT_NEAR(rig.rockets.rockets[1]->rb2d->velocity().Magnitude(), 1.0f, 1e-4f);
    EXPECT_EQ(rig.rockets.rockets[2]->rb2d->velocity(), Vector2());
    EXPECT_NEAR(rig.rockets.rockets[3]->rb2d->velocity().Magnitude(), 3.0f, 1e-4f);
    EXPECT_EQ(rig.view.shakes.size(), 2u);

    const engine::Ref<Part> split = block;
    driver.Step();
    EXPECT_EQ(split.Get(), nullptr);
}

TEST_F(SplitModuleTest, FragmentsAndSplitPartsDoNothingWhenUsedAndASavedFragmentShowsItself) {
    Rocket* rocket = Fairing();
    UsePartData first = SeparatorRig::Use();
    Module(pieces[0])->Split(first);
    const std::size_t rockets = rig.rockets.rockets.size();
    Part* fragment = rig.rockets.rockets[1]->jointsGroup.parts.front();
    // One is a fresh fragment, the other a whole piece that the first split opened along with its
    // neighbour. No step has run, so that piece still exists and can be used again.
    for (SplitModule* used : {Module(fragment), Module(pieces[2])}) {
        UsePartData again = SeparatorRig::Use();
        used->Split(again);
        // Nothing was hooked on, so no push would follow even if the event were invoked.
        EXPECT_EQ(again.shared->onAllUsed.Count(), 0u);
    }
    EXPECT_EQ(rig.rockets.rockets.size(), rockets);
    EXPECT_EQ(FragmentNames(rocket), (std::vector<std::string>{"Adapter", "Payload"}));

    // The fragment name comes from the saved text variables, and loading alone has to switch the
    // children on and off, without a call to Split.
    Part* loaded = Make(R"({"n": "Fairing Piece", "T": {"fragmentName": "Right"}})");
    EXPECT_FALSE(loaded->sceneObject()->Find("Left")->activeSelf());
    EXPECT_TRUE(loaded->sceneObject()->Find("Right")->activeSelf());
}

TEST_F(SplitModuleTest, TheForceSliderSitsFirstInTheBuildSceneAndTheStatRowAt70Elsewhere) {
    struct Case {
        const char* name;
        PartDrawSettings settings;
        std::vector<std::int32_t> priorities;
        std::vector<bool> stats;
    };
    // The force appears as a slider at priority 0 when building and as a stat row at 70 in the
    // other two. The edges toggle is missing from the picker, which therefore has a single row.
    const Case cases[] = {
        {"build", PartDrawSettings::Build, {0, 0}, {false, false}},  // slider, then the edges toggle
        {"flight", PartDrawSettings::World, {70, 0}, {true, false}},
        {"picker", PartDrawSettings::PickGrid, {70}, {true}},
    };
    Part* piece = Piece(0);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new menu for each row of the table, since drawn rows pile up in the list.
        auto* menu = SceneObject::Create("Stats")->AddComponent<StatsMenu>();
        Module(piece)->Draw({Module(piece)}, *menu, row.settings);
        std::vector<std::int32_t> priorities;
        std::vector<bool> stats;
        for (const StatsMenu::Row& queued : menu->rows) {
            priorities.push_back(queued.priority);
            stats.push_back(queued.isStat);
        }
        EXPECT_EQ(priorities, row.priorities);
        EXPECT_EQ(stats, row.stats);
    }
}

TEST_F(SplitModuleTest, TheEdgesToggleSetsEveryFairingShownToTheNegationInOneStep) {
    Part* a = Piece(0);
    Part* b = Piece(1);
    Part* block = Make(R"({"n": "Block"})");
    // Piece a keeps true from its template, so the two fairings start out different. Negating each
    // by itself would turn b to true; instead both take the negation of a, false.
    Module(b)->detachEdges.SetValue(false);
    Module(block)->detachEdges.SetValue(true);  // no fairing: left alone
    testing::RecordingUndoManager* undo = testing::RecordingUndoManager::OpenBuildScene();
    Module(a)->ToggleDetachEdges({Module(a), Module(b), Module(block)});
    EXPECT_FALSE(Module(a)->detachEdges.Value());
    EXPECT_FALSE(Module(b)->detachEdges.Value());
    EXPECT_TRUE(Module(block)->detachEdges.Value());
    // Two parts change, but a single undo step takes both back.
    ASSERT_EQ(undo->steps.size(), 1u);
    EXPECT_TRUE(undo->steps[0].newStep);
}

}  // namespace
}  // namespace Tavo
