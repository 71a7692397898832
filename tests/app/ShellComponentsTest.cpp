/*
 * Runs the small components of the game's shell in a headless engine: stars, spinners, colour
 * flashes, icons and community links. The shared fixture registers the component fields and fixes
 * the frame length, so a test can predict a value after a given number of steps. Most tests create
 * an object, set the component's fields, let it wake, step the driver and read the transform,
 * image or active state. The link tests write a settings file first, since the component reads it
 * after waking, and catch opened addresses in a hook. The time scale, resource root, URL hook and
 * language function outlive a test, so whatever changes them puts them back.
 */
#include "src/app/CameraSpinner.h"
#include "src/app/CommunityLinks.h"
#include "src/app/services/StoreLink.h"
#include "src/app/DeactivateOnAwake.h"
#include "src/app/GameIcons.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/GradientFlash.h"
#include "src/app/ShellFields.h"
#include "src/app/ShootingStar.h"
#include "src/app/ShootingStarSpawner.h"
#include "src/app/UiRotator.h"
#include "src/app/services/CameraManager.h"
#include "src/foundation/io/FileLocations.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Frames of a quarter second: within the engine's longest frame, and exact in binary.
constexpr float kFrame = 0.25f;

// The driver and the log counter are members, so they exist before the constructor body registers
// the fields. Registration has to precede any template that names a component type and its fields
// as text. The destructor resets the time scale because several tests set it to 0 and it is static
// state.
class ShellComponentsTest : public ::testing::Test {
protected:
    ShellComponentsTest() { ShellFields::Register(); }
    ~ShellComponentsTest() override { engine::Time::SetTimeScale(1); }

    // An object whose components are added while it is off, so their fields are set before it wakes.
    template <class T>
    T* AddAsleep(engine::SceneObject*& object, const char* name = "Holder") {
        // The object comes back through the reference, because the caller has to switch it on once
        // the fields are set. Until then the component stays asleep.
        object = engine::SceneObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    testing::LogCounter log;
    engine::HeadlessDriver driver{kFrame};
};

TEST_F(ShellComponentsTest, StarsComeInTheFirstFrameThenWhenTheRealTimeCountdownHasRunOut) {
    // The spawning frame counts nothing down: 2 s take eight quarter-second frames, the ninth spawns.
    const std::vector<int> expected{1, 10, 19};
    for (const float timeScale : {1.0f, 0.0f}) {
        // Speed 0 keeps a spawned star from arriving and destroying itself, so the child count can
        // only grow and each growth marks a spawn.
        engine::SceneObject* star = engine::TemplateLoader::LoadText(
            R"({"components": [{"type": "ShootingStar", "fields": {"speed": 0}}]})", "Star", "Star");
        engine::SceneObject* holder = nullptr;
        auto* spawner = AddAsleep<ShootingStarSpawner>(holder, "Spawner");
        spawner->starTemplate = star->GetComponent<ShootingStar>();
        // Equal bounds leave nothing to chance: each wait is exactly 2 seconds.
        spawner->minTime = spawner->maxTime = 2;
        spawner->left = -10;
        spawner->right = 10;
        spawner->top = 5;
        spawner->bottom = -5;
        holder->SetActive(true);
        engine::Time::SetTimeScale(timeScale);

        std::vector<int> spawnFrames;
        size_t stars = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            driver.Step();
            // Frames are numbered from 1, so a star made in the very first step is recorded as
            // frame 1.
            if (holder->transform()->childCount() != stars) spawnFrames.push_back(frame);
            stars = holder->transform()->childCount();
        }
        EXPECT_EQ(spawnFrames, expected) << "time scale " << timeScale;
        // Destroy is not immediate, unlike DestroyImmediate. The step lets it take effect before
        // the next time scale builds its own star and spawner.
        engine::Destroy(holder);
        engine::Destroy(star);
        driver.Step();
    }
}

TEST_F(ShellComponentsTest, ASpawnedStarCrossesTheAreaFromOneSideToTheOther) {
    engine::SceneObject* star = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "ShootingStar", "fields": {"speed": 3}}]})", "Star", "Star");
    engine::SceneObject* holder = nullptr;
    auto* spawner = AddAsleep<ShootingStarSpawner>(holder, "Spawner");
    spawner->starTemplate = star->GetComponent<ShootingStar>();
    spawner->left = -10;
    spawner->right = 10;
    spawner->top = 5;
    spawner->bottom = -5;
    // From here on no frame is stepped, so a spawned star has not moved and its local position is
    // still the start of its path.
    holder->SetActive(true);
    bool sawLeftToRight = false;
    bool sawRightToLeft = false;
    // The side is drawn at random. If both are equally likely, 64 draws miss one of them about
    // once in 2^63 runs.
    for (int i = 0; i < 64; ++i) {
        ShootingStar* spawned = spawner->Spawn();
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->transform()->parent(), holder->transform());
        EXPECT_EQ(spawned->speed, 3) << "the template's fields come along";
        const engine::Vector3 start = spawned->transform()->localPosition();
        const engine::Vector3 end = spawned->target();
        EXPECT_EQ(std::abs(start.x), 10);
        EXPECT_EQ(end.x, -start.x) << "from one side to the other";
        // Start and end heights are drawn separately, so both ends must lie between bottom and
        // top. A path may therefore slope.
        for (const engine::Vector3& point : {start, end}) {
            EXPECT_GE(point.y, -5);
            EXPECT_LE(point.y, 5);
            EXPECT_EQ(point.z, 0);
        }
        const float heading = std::atan2(end.y - start.y, end.x - start.x) * 180.0f / 3.14159265f;
        // atan2 gives -180 to 180 degrees while the transform reads 0 to 360, so the two may
        // differ by a full turn. The remainder removes it: 350 against a heading of -10 differs by
        // 360, which becomes 0.
        EXPECT_NEAR(std::remainder(spawned->transform()->localEulerAngles().z - heading, 360.0f), 0, 1e-3)
            << "faces along its path";
        (start.x < 0 ? sawLeftToRight : sawRightToLeft) = true;
    }
    EXPECT_TRUE(sawLeftToRight && sawRightToLeft) << "both directions are drawn";
    spawner->starTemplate = nullptr;
    EXPECT_EQ(spawner->Spawn(), nullptr) << "no template, no star";
}

TEST_F(ShellComponentsTest, AStarFliesOnRealTimeToItsTargetAndIsDestroyedThere) {
    // With game time stopped, any movement can only come from real time.
    engine::Time::SetTimeScale(0);
    engine::SceneObject* object = engine::SceneObject::Create("Star");
    auto* star = object->AddComponent<ShootingStar>();
    star->speed = 2;
    star->SetPath({0, 0, 0}, {3, 4, 0});  // 5 units: ten frames at half a unit each
    // The reference turns false when the object is destroyed. The raw pointer would dangle, so
    // `alive` is what tells the two states apart.
    engine::Ref<engine::SceneObject> alive(object);
    for (int frame = 1; frame <= 9; ++frame) driver.Step();
    // Nine frames cover 4.5 of the 5 units, or 0.9 of the path: 0.9 * 3 = 2.7 and 0.9 * 4 = 3.6.
    EXPECT_NEAR(object->transform()->localPosition().x, 2.7f, 1e-5);
    EXPECT_NEAR(object->transform()->localPosition().y, 3.6f, 1e-5);
    driver.Step();
    ASSERT_TRUE(alive) << "arrives without overshooting, and is still there";
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 3);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 4);
    driver.Step();
    EXPECT_FALSE(alive) << "destroyed the frame after it arrived";

    object = engine::SceneObject::Create("Fast star");
    star = object->AddComponent<ShootingStar>();
    // One frame would cover 100 * 0.25 = 25 units on a path of about 1.41, so the step has to be
    // cut to the distance left.
    star->speed = 100;
    star->SetPath({0, 0, 0}, {1, -1, 0});
    alive = object;
    driver.Step();
    EXPECT_EQ(object->transform()->localPosition().x, 1) << "a long step stops on the target";
    EXPECT_EQ(object->transform()->localPosition().y, -1);
    driver.Step();
    EXPECT_FALSE(alive);
}

TEST_F(ShellComponentsTest, AStarWithoutSpeedStaysForever) {
    engine::SceneObject* object = engine::SceneObject::Create("Star");
    auto* star = object->AddComponent<ShootingStar>();
    star->speed = 0;
    star->SetPath({-1, 0, 0}, {1, 0, 0});
    engine::Ref<engine::SceneObject> alive(object);
    // 200 frames are 50 seconds. A star that never arrives is never removed, and no time limit
    // ends it either.
    driver.StepFrames(200);
    ASSERT_TRUE(alive);
    EXPECT_EQ(object->transform()->localPosition().x, -1);
}

TEST_F(ShellComponentsTest, CameraSpinnerRollsTheCameraOnRealTime) {
    engine::Time::SetTimeScale(0);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Cameras::CameraManager>();
    // The spinner adds to the rotation the camera already has: 30 + 4 * (-8 * 0.25) = 22.
    camera->rotation.SetValue(30);
    engine::SceneObject* holder = nullptr;
    auto* spinner = AddAsleep<CameraSpinner>(holder);
    spinner->cameraManager = camera;
    spinner->speed = -8;
    holder->SetActive(true);
    driver.StepFrames(4);
    EXPECT_FLOAT_EQ(camera->rotation.Value(), 22) << "four frames of 2 degrees, also while paused";

    // The reference is cleared while the spinner is running, so the check for a camera has to be
    // made per frame, not just on waking.
    spinner->cameraManager = nullptr;
    driver.Step();
    EXPECT_FLOAT_EQ(camera->rotation.Value(), 22) << "without a camera it does nothing";
}

TEST_F(ShellComponentsTest, UiRotatorTurnsOnGameTime) {
    struct Case {
        float timeScale;
        float degreesAfterTwoFrames;  // as the transform reads them, in [0, 360)
    };
    // At full speed two frames turn -200 * 0.5 = -100 degrees, which reads as 260. Half speed
    // gives -50, read as 310, and a stopped clock leaves 0.
    const Case cases[] = {{1, 260}, {0.5f, 310}, {0, 0}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        engine::SceneObject* object = engine::SceneObject::Create("Spinner");
        // The rotator is a UI component, so the object gets its RectTransform before the rotator
        // is added.
        engine::RectTransform::GetOrAdd(*object);
        object->AddComponent<UiRotator>();  // -200 degrees a second by default
        driver.StepFrames(2);
        EXPECT_NEAR(object->transform()->localEulerAngles().z, c.degreesAfterTwoFrames, 1e-3)
            << "time scale " << c.timeScale;
        engine::DestroyImmediate(object);
    }
}

// Leaves the flash fully set up on an object that is still off, so each test chooses the time
// scale first and then starts the run by switching the object on. With a one-second animation,
// each frame moves the time by 0.25, and the image's red channel reads that time directly.
class GradientFlashTest : public ShellComponentsTest {
protected:
    GradientFlashTest() {
        flash = AddAsleep<GradientFlash>(object, "Flash");
        image = object->AddComponent<engine::Image>();
        flash->image = image;
        // Grey level = the gradient's time, over one second.
        flash->color = engine::ColorGradient({{0, {0, 0, 0}}, {1, {1, 1, 1}}}, {});
        flash->animationTime = 1;
    }
    // The grey level of the image after each of `frames` frames.
    std::vector<float> Greys(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the reading, so the first value is the colour after one frame,
            // not the one at the start.
            driver.Step();
            out.push_back(image->color().r);
        }
        return out;
    }

    engine::SceneObject* object = nullptr;
    GradientFlash* flash = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(GradientFlashTest, ForwardsEndsEnabledOffOnTheLastColour) {
    engine::Time::SetTimeScale(0);  // real time
    object->SetActive(true);        // enabling runs forwards
    // The time reaches 1 in the fourth frame. The fifth value shows that the run does not go past
    // the end or wrap round to the first colour.
    EXPECT_EQ(Greys(5), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
    // At the end of a forward run only the component is switched off. Its object stays active, so
    // the image keeps showing.
    EXPECT_FALSE(flash->enabled());
    EXPECT_TRUE(object->activeSelf());
    driver.Step();
    EXPECT_EQ(image->color().r, 1) << "stays on the last colour";
}

TEST_F(GradientFlashTest, BackwardsFadesBackAndThenHidesItsObject) {
    object->SetActive(true);
    // Five frames take the flash past its end, so it has disabled itself before the backward run
    // begins.
    Greys(5);
    ASSERT_FALSE(flash->enabled());
    flash->RunBackwards();  // from a stopped flash: the enabling must not turn it forwards
    EXPECT_TRUE(flash->enabled());
    // The backward run starts from time 1, so its first frame shows 0.75.
    EXPECT_EQ(Greys(4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(object->activeSelf()) << "t is 0, not yet below";
    driver.Step();
    EXPECT_FALSE(object->activeSelf()) << "hidden once t falls below 0";

    // Hiding the object does not leave the backward direction behind: the next activation starts
    // at 0 and shows 0.25 after a frame.
    object->SetActive(true);
    EXPECT_EQ(Greys(1), (std::vector<float>{0.25f})) << "switching the object on runs forwards again";
}

TEST_F(GradientFlashTest, RunForwardsRestartsARunningFlash) {
    object->SetActive(true);
    Greys(2);
    // The flash stands at 0.5 here. A restart shows 0.25 next, where carrying on would show 0.75.
    flash->RunForwards();
    EXPECT_EQ(Greys(1), (std::vector<float>{0.25f}));
    // RunBackwards also starts over, from 1. Turning round at the current 0.25 would give 0
    // instead of 0.75.
    flash->RunBackwards();
    EXPECT_EQ(Greys(1), (std::vector<float>{0.75f}));
}

TEST_F(ShellComponentsTest, DeactivateOnAwakeSwitchesTheListedObjectsOff) {
    engine::SceneObject* on = engine::SceneObject::Create("On");
    engine::SceneObject* off = engine::SceneObject::Create("Off");
    off->SetActive(false);
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    engine::SceneObject* holder = nullptr;
    auto* deactivate = AddAsleep<DeactivateOnAwake>(holder);
    engine::SceneObject* gone = engine::SceneObject::Create("Gone");
    // The list mixes an object that is on, one that is already off and one destroyed before the
    // holder wakes. The bad entry comes last and `other` is not listed, so neither it nor the
    // holder may change.
    deactivate->a = {on, off, gone};
    engine::DestroyImmediate(gone);  // a destroyed entry is skipped
    holder->SetActive(true);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
}

// A resource folder of its own while it lives.
class ScopedResources {
public:
    // The old root is saved in the initializer list, before the body replaces it. The destructor
    // puts it back, even when a failed assertion leaves the test early.
    explicit ScopedResources(const std::filesystem::path& root) : previous_(engine::Resources::root()) {
        engine::Resources::SetRoot(root);
    }
    ~ScopedResources() { engine::Resources::SetRoot(previous_); }

private:
    std::filesystem::path previous_;
};

TEST_F(ShellComponentsTest, GetFilesListsAssetsAndTwoOfOneNameAreAnError) {
    engine::testing::ScopedDataFolder folder;  // any fresh folder will do as a resource root
    const auto write = [&](const char* path, const char* text) {
        // An output stream creates a file but not its folders, so the parent folders are made
        // first.
        std::filesystem::create_directories((folder.path() / path).parent_path());
        std::ofstream(folder.path() / path) << text;
    };
    // Two files share a name in different subfolders. The list may hold both, but a dictionary
    // keyed by name has room for one.
    write("Career_PartPacks/A/Basics.txt", "first");
    write("Career_PartPacks/B/Basics.txt", "second");
    write("Career_PartPacks/Rockets.txt", "rockets");
    write("Elsewhere/Other.txt", "other");
    ScopedResources resources(folder.path());

    std::vector<std::string> names;
    // The listing goes down into subfolders, drops the file extension and leaves out what lies in
    // Elsewhere. Both Basics files stay, and the list alone logs nothing.
    for (const auto& text : GameIcons::GetFiles_Array<engine::TextAsset>("Career_PartPacks"))
        names.push_back(text->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Basics", "Basics", "Rockets"}));
    EXPECT_EQ(GameIcons::GetFiles_Array<engine::TextAsset>("").size(), 4u) << "\"\" is the whole tree";
    EXPECT_EQ(log.lines(), 0);

    const auto byName = GameIcons::GetFiles_Dictionary<engine::TextAsset>("Career_PartPacks");
    EXPECT_EQ(log.lines(), 1) << "two assets named 'Basics' are an error";
    EXPECT_NE(log.last().find("named 'Basics'"), std::string::npos) << log.last();
    ASSERT_EQ(byName.size(), 2u);
    // The first asset listed under a name wins, here the one in folder A. The clash is logged and
    // the rest of the dictionary is still filled.
    EXPECT_EQ(byName.at("Basics")->text(), "first");
    EXPECT_EQ(byName.at("Rockets")->text(), "rockets");
}

TEST_F(ShellComponentsTest, TheIconsTemplateNamesAGeneratedPictureForEveryIcon) {
    // The pictures and the template are looked up through this resource root, so it has to be
    // added before the first Load.
    GeneratedAssets::AddResourceRoot();
    GameIcons* icons = engine::Resources::Load<GameIcons>("GameIcons");
    ASSERT_NE(icons, nullptr);
    using Buttons = GameIcons::ButtonIcons;
    using Challenges = GameIcons::ChallengeIcons;
    // Each row pairs a field's name with a pointer to that member, so one check serves all fields.
    // A picture must bear the name of its field, which catches two pictures swapped in the
    // template. A new icon field needs a row here to be covered.
    const std::pair<const char*, GameIcons::Picture Buttons::*> buttons[] = {
        {"newRocket", &Buttons::newRocket},
        {"save", &Buttons::save},
        {"load", &Buttons::load},
        {"exit", &Buttons::exit},
        {"resume", &Buttons::resume},
        {"exit_Resume", &Buttons::exit_Resume},
        {"settings", &Buttons::settings},
        {"moveRocket", &Buttons::moveRocket},
        {"clear", &Buttons::clear},
        {"videoTutorials", &Buttons::videoTutorials},
        {"exampleRockets", &Buttons::exampleRockets},
        {"shareRocket", &Buttons::shareRocket},
        {"cheats", &Buttons::cheats},
        {"revert", &Buttons::revert},
        {"recover", &Buttons::recover},
        {"destroy", &Buttons::destroy},
        {"collectRock", &Buttons::collectRock},
        {"removeFlag", &Buttons::removeFlag},
    };
    const std::pair<const char*, GameIcons::Picture Challenges::*> challenges[] = {
        {"firstFlight", &Challenges::firstFlight},
        {"icon_10Km", &Challenges::icon_10Km},
        {"icon_30Km", &Challenges::icon_30Km},
        {"icon_50Km", &Challenges::icon_50Km},
        {"icon_100Km", &Challenges::icon_100Km},
        {"icon_Downrange", &Challenges::icon_Downrange},
        {"icon_Reach_Orbit", &Challenges::icon_Reach_Orbit},
        {"icon_Orbit_High", &Challenges::icon_Orbit_High},
        {"icon_Capture", &Challenges::icon_Capture},
        {"icon_Crash", &Challenges::icon_Crash},
        {"icon_UnmannedLanding", &Challenges::icon_UnmannedLanding},
        {"icon_MannedLanding", &Challenges::icon_MannedLanding},
        {"icon_Tour", &Challenges::icon_Tour},
    };
    const auto check = [](const char* name, const GameIcons::Picture& picture) {
        // ASSERT_NE returns from this lambda only, so a missing picture skips its own checks and
        // the loop goes on to the next icon.
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->name(), name);
        EXPECT_EQ(picture->texture()->width(), 128) << name;
        EXPECT_EQ(picture->texture()->height(), 128) << name;
        // White shapes on a clear ground: some pixels drawn, the corners clear.
        const auto& pixels = picture->texture()->pixels();
        EXPECT_EQ(pixels.front().a, 0) << name;
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const auto& p) {
            return p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255;
        })) << name;
    };
    for (const auto& [name, field] : buttons) check(name, icons->buttonIcons.*field);
    for (const auto& [name, field] : challenges) check(name, icons->challengeIcons.*field);
    EXPECT_TRUE(icons->partPacks.empty());
    EXPECT_EQ(log.lines(), 0) << log.last();

    // The clone wakes under an active parent and registers itself as `main`. The loaded template
    // must not, or callers would be handed an object outside the scene.
    GameIcons* live = engine::CloneObject(*icons, engine::SceneObject::Create("Base")->transform());
    EXPECT_EQ(GameIcons::main.Get(), live) << "the live copy, not the template, is the holder";
    // The comparison is between pointers: cloning copies the references and does not duplicate the
    // sprites.
    EXPECT_EQ(live->buttonIcons.collectRock, icons->buttonIcons.collectRock) << "pictures are shared";
    EXPECT_EQ(live->challengeIcons.icon_Tour, icons->challengeIcons.icon_Tour);

    // The pieces the menus are made of.
    struct Piece {
        const char* name;
        int width;
        int height;
    };
    for (const Piece& piece : {Piece{"Close", 128, 128}, Piece{"Circle", 128, 128}, Piece{"Arrow", 64, 32},
                               Piece{"Rounded", 64, 64}}) {
        const auto sprite = engine::Resources::Load<engine::Sprite>(piece.name);
        ASSERT_NE(sprite, nullptr) << piece.name;
        EXPECT_EQ(sprite->texture()->width(), piece.width) << piece.name;
        EXPECT_EQ(sprite->texture()->height(), piece.height) << piece.name;
    }
}

TEST_F(ShellComponentsTest, GameIconsRegistersAsMain) {
    engine::SceneObject* object = engine::SceneObject::Create("Icons");
    // The new object is active, so adding the component wakes it and `main` is set without a frame
    // being stepped.
    auto* icons = object->AddComponent<GameIcons>();
    EXPECT_EQ(GameIcons::main.Get(), icons);
}

// Puts a hook in place of the real opening of pages, so a test sees which addresses would be
// opened and nothing leaves the process. The hook captures `this` and writes to `opened`, so the
// destructor removes it while that vector still exists. The data folder keeps each test's settings
// file to itself.
class CommunityLinksTest : public ShellComponentsTest {
protected:
    CommunityLinksTest() {
        engine::SetOpenURLHook([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    ~CommunityLinksTest() override { engine::SetOpenURLHook(nullptr); }

    // Links with a website and a community button, after its settings loaded.
    CommunityLinks* Start() {
        engine::SceneObject* holder = nullptr;
        auto* links = AddAsleep<CommunityLinks>(holder, "Links");
        // Each call makes a fresh pair of buttons, both active, and points `website` and
        // `community` at them. Pairs from earlier calls stay in the scene but are no longer looked
        // at.
        website = engine::SceneObject::Create("Button");
        community = engine::SceneObject::Create("Community Button");
        links->websiteButton = website;
        links->communityButton = community;
        holder->SetActive(true);
        // The buttons get their final state during this frame, so tests read them only after Start
        // returns.
        driver.Step();
        return links;
    }

    engine::testing::ScopedDataFolder data;
    std::vector<std::string> opened;
    engine::SceneObject* website = nullptr;
    engine::SceneObject* community = nullptr;
};

TEST_F(CommunityLinksTest, TheWebsiteButtonShowsOnlyWithAnAddress) {
    for (const char* address : {"", "https://kestrel.example"}) {
        // The file has to be written before Start, as the component made there takes its settings
        // from it.
        FileLocations::GetSettingsFile("CommunityLinks")
            .WriteText(std::string(R"({"website": ")") + address + "\"}");
        CommunityLinks* links = Start();
        EXPECT_EQ(website->activeSelf(), *address != 0) << "'" << address << "'";
        EXPECT_EQ(links->settings.website, address);
    }
}

TEST_F(CommunityLinksTest, TheCommunityButtonShowsOnlyWhenItsMenuWouldHaveAPage) {
    struct Case {
        const char* name;
        const char* file;
        bool shown;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"no entries", R"({"community": []})", false},
        {"only entries without an address", R"({"community": [{"address": "", "label": "Forums"}]})", false},
        {"one page", R"({"community": [{"address": "", "label": "Forums"},
                                        {"address": "https://chat.example", "label": "Chat"}]})",
         true},
        // The game runs in English here: a Spanish page alone would open an empty menu.
        {"a page of another language only",
         R"({"community": [{"address": "https://es.example", "label": "Comunidad", "language": "Spanish"}]})",
         false},
        {"a page of the current language",
         R"({"community": [{"address": "https://es.example", "label": "Comunidad", "language": "Spanish"},
                           {"address": "https://en.example", "label": "Community", "language": "English"}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder, so each must replace or remove the file the one before
        // it left. Removing a file that is not there is no error, which lets the first case run in
        // an empty folder.
        const auto file = FileLocations::GetSettingsFile("CommunityLinks");
        if (c.file)
            file.WriteText(c.file);
        else
            std::filesystem::remove(file.ToString());
        Start();
        EXPECT_EQ(community->activeSelf(), c.shown);
    }
}

// A change of language checks the button again, both ways, and leaves alone a button the scene hid.
TEST_F(CommunityLinksTest, TheCommunityButtonFollowsAChangeOfLanguage) {
    std::string language = "English";
    // The function is static and holds a reference to the local `language`, so assigning the
    // variable is enough to change the game's language for the component. It has to be cleared
    // before the test returns, or later calls would read a dead variable.
    CommunityLinks::currentLanguageName = [&language] { return language; };
    FileLocations::GetSettingsFile("CommunityLinks")
        .WriteText(R"({"community": [{"address": "https://es.example", "label": "Comunidad", "language": "Spanish"}]})");
    Start();
    EXPECT_FALSE(community->activeSelf());
    language = "Spanish";
    // The component notices the new language while a frame runs, so each change needs a step
    // before the button is read.
    driver.Step();
    EXPECT_TRUE(community->activeSelf()) << "shown once its menu has a page";
    language = "German";
    driver.Step();
    EXPECT_FALSE(community->activeSelf()) << "hidden again without one";

    // Switched off by the scene itself: a page in the language does not bring it back.
    language = "Spanish";
    Start();
    // Started in Spanish, this button has a page to show, so it is this call and not the component
    // that hides it. The component has to tell its own hiding from the scene's: only a button it
    // hid itself may come back.
    community->SetActive(false);
    language = "English";
    driver.Step();
    language = "Spanish";
    driver.Step();
    EXPECT_FALSE(community->activeSelf());
    CommunityLinks::currentLanguageName = nullptr;
}

TEST_F(CommunityLinksTest, ThisBuildHasNoAddresses) {
    // No settings file is written to the fresh folder, so Read has only the build's own defaults
    // to return.
    const CommunityLinks::Data links = CommunityLinks::Read();
    EXPECT_TRUE(links.community.empty());
    EXPECT_EQ(links.website, "");
    EXPECT_EQ(links.bannerPage, "");
    EXPECT_EQ(links.storePage, "");
    EXPECT_EQ(links.modsPage, "");
}

TEST_F(CommunityLinksTest, EntriesShowWithAnAddressAndTheirLanguage) {
    FileLocations::GetSettingsFile("CommunityLinks").WriteText(R"({"community": [
            {"address": "https://video.example", "label": "Videos"},
            {"address": "", "label": "Forums"},
            {"address": "https://chat.example", "label": "Chat"},
            {"address": "https://es.example", "label": "Comunidad", "language": "Spanish"}]})");
    const CommunityLinks::Data links = CommunityLinks::Read();
    // Collects the labels in the order VisibleEntries returns them, so the comparisons check the
    // order of the file as well as the choice of entries.
    const auto labels = [&](std::string_view language) {
        std::vector<std::string> shown;
        for (const LinkEntry& entry : CommunityLinks::VisibleEntries(links, language))
            shown.push_back(entry.label);
        return shown;
    };
    // Videos and Chat name no language and so show in both. Forums has no address and is dropped
    // in both, and Comunidad needs an exact match.
    EXPECT_EQ(labels("English"), (std::vector<std::string>{"Videos", "Chat"}));
    EXPECT_EQ(labels("Spanish"), (std::vector<std::string>{"Videos", "Chat", "Comunidad"}));
    EXPECT_EQ(labels("spanish"), (std::vector<std::string>{"Videos", "Chat"})) << "names compare exactly";
}

TEST_F(CommunityLinksTest, OnlyHttpsAddressesWithAHostOpen) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://video.example/kestrel", true},
        {"http://video.example/kestrel", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // The hook returns true for whatever reaches it, so a false result can only come from
        // OpenPage's own check. The count below shows that a refused address is stopped before the
        // hook, not merely reported as failed.
        EXPECT_EQ(CommunityLinks::OpenPage(c.address), c.opens) << "'" << c.address << "'";
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << "'" << c.address << "'";
    }
}

TEST_F(CommunityLinksTest, TheStorePageOpensItsAddressThenQuitsWhenAsked) {
    struct Case {
        const char* storePage;
        bool quit;
        bool opens;
    };
    // The quit request stays once made, so the case that quits comes last.
    const Case cases[] = {
        {"https://store.example/kestrel", false, true},
        {"http://store.example/kestrel", false, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // The settings are written afresh for each case and OpenStorePage is called without a
        // CommunityLinks component, so it has to read the file itself at each call.
        FileLocations::GetSettingsFile("CommunityLinks")
            .WriteText(std::string(R"({"storePage": ")") + c.storePage + "\"}");
        StoreLink::OpenStorePage(c.quit);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << "'" << c.storePage << "'";
        // Quitting follows the argument alone: the last case opens no page and still asks the
        // engine to quit.
        EXPECT_EQ(driver.engine().quitRequested(), c.quit) << "'" << c.storePage << "'";
    }
}

}  // namespace
}  // namespace Tavo
