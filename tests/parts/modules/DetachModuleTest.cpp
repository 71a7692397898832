/*
 * Tests how a separator breaks the joints across its separation surface and pushes the pieces
 * apart. Separation has two stages: Detach breaks the joints, forms the new rockets and queues the
 * pushes on the use record, and invoking that record's after-use event applies them. Stack lays
 * out the parts and sets up the module, and Build joins them, so tests change surfaces and flags
 * between the two. The rig records rockets, camera shakes and view offsets for the checks. The
 * remaining tests cover the shared force slider, its undo steps and its row in the stats menu.
 */
#include "src/parts/modules/DetachModule.h"

#include "src/parts/PartFields.h"
#include "src/parts/modules/SplitModule.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/WorldView.h"
#include "tests/parts/modules/SeparatorRig.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Destroy.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::SeparatorRig;

// A separator S at the origin, 2 m wide and 0.5 m high, its separation surface along its top. Above it sit
// A (its bottom meeting the left 1.5 m of that surface) and B (the right 0.5 m); below it C, which the
// surface does not reach. Parts in rocket order C, S, A, B; S is joined to C, A and B, in that order.
// Alone, B spans the whole surface and A is left out.
struct Stack {
    // Makes the parts and the module but no rocket: Build has to be called before separating.
    explicit Stack(SeparatorRig& rig, bool bAlone = false) : rig(rig) {
        c = SeparatorRig::MakePart("C", {0, -1});
        // Surfaces are given in their part's own frame. C stands at y = -1, so this one lies at y
        // = 0, against the bottom of S and half a metre below the separation surface.
        SeparatorRig::AddSurface(*c, {{-1, 1}, {1, 1}});
        s = SeparatorRig::MakePart("S", {0, 0});
        SeparatorRig::AddSurface(*s, {{-1, 0}, {1, 0}});
        // Two surfaces on the same line: the first is an ordinary one that others attach to and
        // that can be checked for cover, the second only marks where to separate. A test can move
        // the second without changing what B rests on.
        top = SeparatorRig::AddSurface(*s, {{-1, 0.5f}, {1, 0.5f}}, "Top");
        separation = SeparatorRig::AddSurface(*s, {{-1, 0.5f}, {1, 0.5f}}, "Separation");
        separation->attachmentSurfaces = false;
        b = SeparatorRig::MakePart("B", {0, 0.5f});
        SeparatorRig::AddSurface(*b, {{bAlone ? -1.0f : 0.5f, 0}, {1, 0}});
        if (!bAlone) {
            a = SeparatorRig::MakePart("A", {0, 0.5f});
            SeparatorRig::AddSurface(*a, {{-1, 0}, {0.5f, 0}});
        }
        detach = s->sceneObject()->AddComponent<DetachModule>();
        detach->separationSurface = separation;
        detach->separationForce.x.input = "0";
        detach->separationForce.y.input = "10";
        // The handler captures this, so a Stack has to stay where it was built for as long as its
        // module can raise the event.
        detach->onDetach += engine::Handler<>::Keyed(engine::HandlerKey(this), [this] { ++detached; });
    }

    Rocket* Build() {
        // Joints are index pairs into the part list. S is number 1 in both, and the order of the
        // pairs is the order in which GetDetachJoints is expected to report.
        rocket = a ? rig.MakeRocket({c, s, a, b}, {{1, 0}, {1, 2}, {1, 3}})
                   : rig.MakeRocket({c, s, b}, {{1, 0}, {1, 2}});
        return rocket;
    }

    // Separates; the use ends with the returned record's after-use actions.
    UsePartData Separate() {
        // The copy returned shares its after-use event with the record Detach filled, so a test
        // can count the queued pushes or act before they run.
        UsePartData data = SeparatorRig::Use();
        detach->Detach(data);
        return data;
    }
    void Use() { Separate().shared->onAllUsed.Invoke(); }

    SeparatorRig& rig;
    // A stays null when B stands alone, and Build chooses the layout by that.
    Part *c = nullptr, *s = nullptr, *a = nullptr, *b = nullptr;
    testing::GivenSurfaces* top = nullptr;
    testing::GivenSurfaces* separation = nullptr;
    DetachModule* detach = nullptr;
    Rocket* rocket = nullptr;
    int detached = 0;
};

class DetachModuleTest : public ::testing::Test {
protected:
    DetachModuleTest() { PartFields::Register(); }

    // No test here steps a frame: the pushes change velocities as soon as they are applied, so
    // gravity and time do not enter the numbers.
    engine::HeadlessDriver driver{0.02f};
    SeparatorRig rig;
};

// Goes through the part's current rocket, so after a separation it gives the velocity of the piece
// the part went with.
Vector2 Velocity(const Part* part) {
    return part->rocket->rb2d->velocity();
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(DetachModuleTest, BothJointsAcrossTheSurfaceBreakAndShareTheForceByOverlap) {
    Stack stack(rig);
    stack.Build();
    Part* s = stack.s;
    Part* a = stack.a;
    Part* b = stack.b;
    Rocket* rocket = stack.rocket;
    // Asked before separating, while the joints still exist.
    const std::vector<DetachJoint> joints = stack.detach->GetDetachJoints();
    ASSERT_EQ(joints.size(), 2u) << "C lies beyond the surface";
    EXPECT_EQ(joints[0].joint->GetOtherPart(s), a);
    EXPECT_FLOAT_EQ(joints[0].overlap, 1.5f);
    // A's meeting runs from x = -1 to 0.5, with its middle at -0.25, and B's from 0.5 to 1, with
    // its middle at 0.75. S stands at the origin, so its frame and the world's agree.
    ExpectNear(joints[0].position, {-0.25f, 0.5f}, "centre of A's meeting");
    EXPECT_FLOAT_EQ(joints[1].overlap, 0.5f);
    ExpectNear(joints[1].position, {0.75f, 0.5f}, "centre of B's meeting");

    stack.Use();
    // The third is the original rocket, which keeps S and C.
    ASSERT_EQ(rig.rockets.rockets.size(), 3u) << "A and B each became a rocket";
    EXPECT_EQ(rocket->jointsGroup.GetJoints(s).size(), 1u) << "only the joint to C is left";
    EXPECT_NE(a->rocket.Get(), b->rocket.Get());
    EXPECT_EQ(stack.detach->rocket.Get(), rocket);
    // 10 kN shared 1.5 : 0.5 over the 2 m surface; this rocket takes both opposite pushes.
    ExpectNear(Velocity(a), {0, 7.5f}, "A");
    ExpectNear(Velocity(b), {0, 2.5f}, "B");
    ExpectNear(Velocity(s), {0, -10.0f}, "S");
    // One shake for each broken joint, as strong as that joint's share of the force over 50: 0.15
    // and 0.05.
    ASSERT_EQ(rig.view.shakes.size(), 2u);
    EXPECT_FLOAT_EQ(rig.view.shakes[0].intensity, 7.5f / 50.0f);
    EXPECT_FLOAT_EQ(rig.view.shakes[1].intensity, 2.5f / 50.0f);
    EXPECT_FLOAT_EQ(rig.view.shakes[0].duration, 1.2f);
    EXPECT_FLOAT_EQ(rig.view.shakes[0].range, 500.0f);
    EXPECT_EQ(rig.view.shakes[0].position, WorldView::ToGlobalPosition(rocket->rb2d->position()))
        << "at this rocket's body, globally";
    // Both sides are immune to collisions for a while, since they begin in contact and would
    // otherwise strike each other.
    EXPECT_GT(rocket->collisionImmunity, 0.0f);
    EXPECT_GT(a->rocket->collisionImmunity, 0.0f);
    EXPECT_EQ(stack.detached, 1);
    EXPECT_TRUE(rig.view.bestControllableAsked.empty()) << "not the player's rocket";
}

TEST_F(DetachModuleTest, TheSliderScalesThePushOnlyWhenAFlagAsksForIt) {
    struct Case {
        bool show, evenIfNotShown;
        float slider;
        float push;  // kN on B's rocket
    };
    // When a flag applies, the template's 10 kN is multiplied by twice the slider: 0 gives 0, 0.5
    // gives 10 and 1 gives 20.
    const Case cases[] = {
        {true, false, 0.0f, 0.0f},   // slider at 0: joints still break
        {true, false, 0.5f, 10.0f},  // the middle is the template force
        {false, true, 1.0f, 20.0f},
        {false, false, 0.0f, 10.0f},  // neither flag: the template force whatever the variable holds
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.show << row.evenIfNotShown << " slider " << row.slider);
        // A new rig for each case, so shakes and rockets are counted from zero.
        SeparatorRig fresh;
        Stack stack(fresh, true);
        stack.detach->showForceMultiplier = row.show;
        stack.detach->useForceMultiplierEvenIfNotShown = row.evenIfNotShown;
        stack.detach->forceMultiplier.SetValue(row.slider);
        stack.Build();
        stack.Use();
        // The joint that remains is the one to C, so the break happened even where the push is
        // zero.
        EXPECT_EQ(stack.rocket->jointsGroup.GetJoints(stack.s).size(), 1u) << "B's joint broke";
        ExpectNear(Velocity(stack.b), {0, row.push}, "B");
        ExpectNear(Velocity(stack.s), {0, -row.push}, "S");
        ASSERT_EQ(fresh.view.shakes.size(), 1u);
        EXPECT_FLOAT_EQ(fresh.view.shakes[0].intensity, row.push / 50.0f);
    }
}

TEST_F(DetachModuleTest, ThePlayersRocketHandsOverToTheBestPieceAndTheCameraGlidesThere) {
    Stack stack(rig, true);
    Rocket* rocket = stack.Build();
    // The flag on the rocket and the controller's reference are both set, as they would be for a
    // rocket being flown.
    rocket->isPlayer.SetValue(true);
    rig.controller->player.SetValue(rocket);
    rig.controller->cameraOffset.SetValue({1, 2});
    rocket->rb2d->SetCenterOfMass({2, 0});
    rig.SetChildPosition({0, 3});
    // The command part went with B: the new piece is the better one.
    rig.pickPlayer = [](const std::vector<Rocket*>& candidates) { return candidates.back(); };
    stack.Use();

    ASSERT_EQ(rig.rockets.rockets.size(), 2u);
    Rocket* piece = rig.rockets.rockets[1];
    ASSERT_EQ(rig.view.bestControllableAsked.size(), 1u);
    EXPECT_EQ(rig.view.bestControllableAsked[0], (std::vector<Rocket*>{rocket, piece}));
    EXPECT_EQ(rig.controller->player.Value().Get(), piece);
    EXPECT_EQ(piece->location->position.Value(), SeparatorRig::kViewOrigin + Double2(0, 3));
    // The view stays where it was (the old centre of mass plus the offset) and glides from there.
    ASSERT_EQ(rig.view.offsets.size(), 1u);
    // The old centre of mass {2, 0} less the piece's position {0, 3} gives {2, -3}. The camera's
    // own offset {1, 2} is not part of this figure.
    ExpectNear(rig.view.offsets[0].offset, {2, -3}, "offset");
    EXPECT_FLOAT_EQ(rig.view.offsets[0].time, 4.0f);
}

TEST_F(DetachModuleTest, DraggingTheSharedSliderChangesOnlySeparatorsShowingItInOneUndoStep) {
    Part* shown = SeparatorRig::MakePart("Shown", {});
    Part* hidden = SeparatorRig::MakePart("Hidden", {});
    Part* fairing = SeparatorRig::MakePart("Fairing", {});
    auto* shownModule = shown->sceneObject()->AddComponent<DetachModule>();
    shownModule->showForceMultiplier = true;
    auto* hiddenModule = hidden->sceneObject()->AddComponent<DetachModule>();
    hiddenModule->useForceMultiplierEvenIfNotShown = true;
    // Set away from the dragged values, so that a wrong write to it would show.
    hiddenModule->forceMultiplier.SetValue(0.5f);
    auto* splitModule = fairing->sceneObject()->AddComponent<SplitModule>();
    splitModule->showForceMultiplier = true;
    // Different kinds of separator go through one list, so a single slider serves them together.
    const std::vector<SeparatorBase*> modules{shownModule, hiddenModule, splitModule};

    testing::RecordingUndoManager* undo = testing::RecordingUndoManager::OpenBuildScene();
    // Three values from one drag. The last argument is true for the first value alone, which opens
    // the undo step that the others extend.
    for (float value : {0.2f, 0.3f, 0.1f}) SeparatorBase::ApplyForceMultiplier(value, modules, value == 0.2f);
    EXPECT_FLOAT_EQ(shownModule->forceMultiplier.Value(), 0.1f);
    EXPECT_FLOAT_EQ(splitModule->forceMultiplier.Value(), 0.1f);
    EXPECT_FLOAT_EQ(hiddenModule->forceMultiplier.Value(), 0.5f) << "no slider of its own";
    ASSERT_EQ(undo->steps.size(), 3u);
    EXPECT_TRUE(undo->steps[0].newStep);
    EXPECT_FALSE(undo->steps[1].newStep) << "the drag goes on in the same step";
    EXPECT_FALSE(undo->steps[2].newStep);
    // The hidden separator is recorded with the rest even though its value does not change.
    EXPECT_EQ(undo->steps[0].parts, (std::vector<Part*>{shown, hidden, fairing}));

    // Outside the build scene the change is made directly.
    engine::DestroyImmediate(undo->sceneObject());
    SeparatorBase::ApplyForceMultiplier(0.9f, modules, true);
    EXPECT_FLOAT_EQ(shownModule->forceMultiplier.Value(), 0.9f);
}

TEST_F(DetachModuleTest, ACoveredSeparatorOrOneMeetingNothingDoesNothingAndRaisesNoEvent) {
    struct Case {
        const char* name;
        bool refuseWhenCovered;
        float surfaceHeight;  // of the separation surface, in S's frame
        bool separates;
    };
    const Case cases[] = {
        {"covered and refusing", true, 0.5f, false},
        {"covered but allowed", false, 0.5f, true},
        {"meeting nothing", false, 3.0f, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SeparatorRig fresh;
        Stack stack(fresh, true);
        // Replaced before Build, with S's transform as its frame, so the height is measured from
        // S.
        stack.separation->SetSurfaces({std::make_shared<const Surfaces>(
            std::vector<Vector2>{{-1, row.surfaceHeight}, {1, row.surfaceHeight}}, stack.s->transform(),
            false)});
        stack.detach->cannotDetachIfSurfaceCovered = row.refuseWhenCovered;
        stack.detach->surfaceForCover = stack.top;  // B lies on it
        stack.Build();
        // The use is left unfinished on purpose: the queued pushes can then be counted, and they
        // are not run.
        UsePartData data = stack.Separate();
        EXPECT_EQ(data.shared->onAllUsed.Count(), row.separates ? 1u : 0u) << "pushes queued";
        EXPECT_EQ(stack.detached, row.separates ? 1 : 0);
        EXPECT_EQ(fresh.rockets.rockets.size(), row.separates ? 2u : 1u);
        // The part still counts as used after a refusal, so the attempt is not reported as a
        // failure.
        EXPECT_TRUE(data.used) << "a refusal is silent";
    }
}

TEST_F(DetachModuleTest, APartDestroyedBeforeTheUseEndsIsSkippedAndThisRocketIsStillPushed) {
    Stack stack(rig, true);
    stack.Build();
    UsePartData data = stack.Separate();
    // B goes after its joint broke but before the push is due. The queued action has to notice
    // that and still give S its opposite push and the camera its shake.
    engine::DestroyImmediate(stack.b->sceneObject());
    data.shared->onAllUsed.Invoke();
    ExpectNear(Velocity(stack.s), {0, -10.0f}, "S");
    EXPECT_EQ(rig.view.shakes.size(), 1u);
}

TEST_F(DetachModuleTest, ASurfaceWhoseFirstTwoPointsMeetPushesNothing) {
    Stack stack(rig, true);
    // The first two points coincide, so the length the force is shared over is 0, and the push
    // must come out as zero and not as a division by it. The third point still stretches the
    // surface to x = 1, which is why it meets B.
    stack.separation->SetSurfaces({std::make_shared<const Surfaces>(
        std::vector<Vector2>{{-1, 0.5f}, {-1, 0.5f}, {1, 0.5f}}, stack.s->transform(), false)});
    stack.Build();
    stack.Use();
    EXPECT_EQ(rig.rockets.rockets.size(), 2u) << "the joint still breaks";
    ExpectNear(Velocity(stack.b), {0, 0}, "B");
    ExpectNear(Velocity(stack.s), {0, 0}, "S");
    ASSERT_EQ(rig.view.shakes.size(), 1u);
    // A shake is still asked for, but with no strength.
    EXPECT_EQ(rig.view.shakes[0].intensity, 0.0f);
}

TEST_F(DetachModuleTest, TheForceRowIsASliderOnlyInTheBuildSceneWhenShown) {
    struct Case {
        const char* name;
        PartDrawSettings settings;
        bool show;
        bool stat;  // a plain stat row rather than a slider
    };
    const Case cases[] = {
        {"build, shown", PartDrawSettings::Build, true, false},
        {"build, not shown", PartDrawSettings::Build, false, true},
        {"flight, shown", PartDrawSettings::World, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto* menu = engine::SceneObject::Create("Stats")->AddComponent<StatsMenu>();
        Part* part = SeparatorRig::MakePart("Separator", {});
        auto* module = part->sceneObject()->AddComponent<DetachModule>();
        module->showForceMultiplier = row.show;
        // Called on one module with the list it stands for; however many the list holds, they are
        // meant to share the single row. Each case draws a row of the same priority, and only its
        // kind changes.
        module->Draw({module}, *menu, row.settings);
        ASSERT_EQ(menu->rows.size(), 1u);
        EXPECT_EQ(menu->rows[0].priority, 70);
        EXPECT_EQ(menu->rows[0].isStat, row.stat);
    }
}

}  // namespace
}  // namespace Tavo
