/*
 * Opens the shared menus, the toast and the loading notice of the running base scene as game code
 * would, then reads the screen stack, the texts and the laid-out boxes. A screen that opens goes
 * on top of the current scene's screen manager, and closing it uncovers the one below. The menus,
 * the toast and the scene loader are reached through static references and keep their state
 * between the cases of a test, so a loop closes what it opened before it goes on. Frames are
 * stepped before anything that depends on layout, animation or a scene change is read.
 */
#include "src/app/Base.h"
#include "src/app/VideoSettings.h"
#include "src/input/BasicMenu.h"
#include "src/app/GameIcons.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/SceneLoader.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/AttachWithArrow.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/HomeScreens.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/InputField.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// Builds the argument for invoking a button's onClick directly, so no pointer has to be placed
// over the button.
InputEndData Click() {
    return InputEndData{InputType::MouseLeft, {}, true};
}

// The loading text as the notice shows it, without its own dots, and at dots step `k`.
std::string LoadingText() {
    // Removes every dot in the phrase, not just those at its end, so the result can be joined with
    // a dots suffix or used as a prefix.
    std::string text = TranslationState::current().Loading_In_Progress().ToText();
    std::erase(text, '.');
    return text;
}
std::string Shown(int k) {
    // Takes the suffix from the menu's own function, so a comparison checks which step is showing
    // and not how the dots are written.
    return LoadingText() + LoadingMenu::DotsSuffix(k);
}

// The game's base scene as the entry point builds it, the home scene loaded, and a screen manager in the
// home scene standing in for the home menu's.
class BaseMenusTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        // Offline, the first start asks for no language, which would cover these menus.
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        // Reached only when the start succeeded: a fatal failure above returns from here early and
        // leaves `screens` null.
        screens = testing::CreateHomeScreens();
        driver.Step();
    }

    // Lays out what the last frame changed.
    void Settle() { driver.StepFrames(3); }

    // Belongs to the scene, not to the fixture. After its object is destroyed or the scene has
    // changed this pointer must not be used; ScreenManager::main tells which manager is current.
    ScreenManager* screens = nullptr;
};

TEST_F(BaseMenusTest, TheSharedMenusAreSetFromTheBaseScene) {
    ASSERT_TRUE(Menu::read);
    ASSERT_TRUE(Menu::options);
    ASSERT_TRUE(Menu::textInput);
    ASSERT_TRUE(Menu::loading);
    ASSERT_TRUE(MsgDrawer::main);
    ASSERT_TRUE(ElementGenerator::main);
    const std::string base = SceneLoader::SceneName("Base");
    for (const engine::Component* menu :
         std::vector<const engine::Component*>{Menu::read.Get(), Menu::options.Get(), Menu::textInput.Get(),
                                               Menu::loading.Get(), MsgDrawer::main.Get()}) {
        ASSERT_NE(menu->sceneObject()->scene(), nullptr);
        EXPECT_EQ(menu->sceneObject()->scene()->name(), base) << menu->sceneObject()->name();
        // The menu objects themselves stay active even when nothing is open. What opening and
        // closing switches is the holder inside them.
        EXPECT_TRUE(menu->sceneObject()->activeInHierarchy()) << menu->sceneObject()->name();
    }
    // The element templates are handed out as they are, to be copied by the builders.
    EXPECT_EQ(ElementGenerator::main->defaultButton.Get(),
              engine::Resources::Load<LayoutElement>("Default Button"));
    EXPECT_EQ(ElementGenerator::main->defaultText.Get(),
              engine::Resources::Load<LayoutElement>("Default Text"));
    ASSERT_TRUE(Base::language);
    EXPECT_TRUE(Base::language->loadingScreen);
    EXPECT_TRUE(Base::language->openMessage);
}

// The run-wide icons come from their template, with the pictures our build paints, and hold the career's
// parts packs by name.
TEST_F(BaseMenusTest, TheGameIconsHoldTheGeneratedPictures) {
    ASSERT_TRUE(GameIcons::main);
    EXPECT_EQ(GameIcons::main->sceneObject()->scene()->name(), SceneLoader::SceneName("Base"));
    const GameIcons& icons = *GameIcons::main;
    for (const GameIcons::Picture& picture :
         {icons.buttonIcons.newRocket, icons.buttonIcons.settings, icons.buttonIcons.removeFlag,
          icons.challengeIcons.firstFlight, icons.challengeIcons.icon_10Km, icons.challengeIcons.icon_Tour}) {
        ASSERT_TRUE(picture);
        // A picture reference can be set and still have nothing to draw, so the size is checked as
        // well.
        EXPECT_GT(picture->rect().width, 0.0f);
    }
    std::vector<std::string> packs;
    for (const auto& [name, pack] : icons.partPacks) {
        ASSERT_TRUE(pack) << name;
        EXPECT_EQ(pack->name, name);
        packs.push_back(name);
    }
    // Compares the whole list in iteration order, so a missing pack, an extra one or a changed
    // order all fail.
    EXPECT_EQ(packs, (std::vector<std::string>{"Aerodynamics Pack", "Basics", "Power Pack"}));
}

TEST_F(BaseMenusTest, AMessageOpenedThroughTheRegistryShowsItsTextAndClosesFromItsButton) {
    // `background` decides both the backdrop and which of the two close buttons shows, while
    // `center` goes with the text alignment.
    struct Case {
        bool background, center;
        engine::TextAlignment alignment;
    };
    const Case cases[] = {
        {true, true, engine::TextAlignment::MiddleCenter},
        {false, false, engine::TextAlignment::MiddleLeft},
    };
    MessageMenu* message = Menu::read.Get();
    for (const Case& c : cases) {
        int closed = 0;
        // The closing callback refers to a local of this iteration, so the message has to be
        // closed before the iteration ends. The click below does that.
        message->Open([] { return std::string("Fuel tanks are empty"); }, [&closed] { ++closed; },
                      CloseMode::Current, c.background, c.center);
        driver.Step();
        EXPECT_TRUE(message->holder->activeInHierarchy());
        EXPECT_EQ(screens->CurrentScreen(), message);
        EXPECT_EQ(message->text->text(), "Fuel tanks are empty");
        EXPECT_EQ(message->text->alignment(), c.alignment);
        EXPECT_EQ(message->background->enabled(), c.background);
        SceneObject* shown =
            c.background ? message->closeButtonBlack.Get() : message->closeButtonTranslucent.Get();
        SceneObject* hidden =
            c.background ? message->closeButtonTranslucent.Get() : message->closeButtonBlack.Get();
        EXPECT_TRUE(shown->activeInHierarchy()) << "background " << c.background;
        EXPECT_FALSE(hidden->activeInHierarchy()) << "background " << c.background;

        // The button's click binding came from the template and reaches this copy's menu.
        shown->GetComponent<Button>()->onClick.Invoke(Click());
        driver.Step();
        EXPECT_FALSE(message->holder->activeSelf()) << "background " << c.background;
        EXPECT_EQ(closed, 1);
        // The fixture's manager must have dropped the message too. A hidden holder alone would
        // leave a closed menu on the stack.
        EXPECT_NE(screens->CurrentScreen(), message);
    }
}

TEST_F(BaseMenusTest, TheTranslationsMessagesOpenTheMessageBoxWhenThereIsAScreenStack) {
    bool closed = false;
    // Only makes the sink. The box opens when something is logged to it, and the callback runs
    // when that box closes.
    auto sink = Base::language->openMessage([&closed] { closed = true; });
    ASSERT_TRUE(sink);
    sink->Log("Loading language failed: No internet");
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), Menu::read.Get());
    EXPECT_EQ(Menu::read->text->text(), "Loading language failed: No internet");
    EXPECT_FALSE(closed);
    // Closed through the stack and not through the menu's own button, so the callback has to run
    // for this way of closing too.
    screens->CloseCurrent();
    EXPECT_TRUE(closed);

    // With no screen stack the box cannot show: the translations go on at once instead of waiting for ever.
    engine::Destroy(screens->sceneObject());
    // The destruction takes effect with the frame, after which the static reference reads as
    // empty.
    driver.Step();
    ASSERT_FALSE(ScreenManager::main);
    closed = false;
    Base::language->openMessage([&closed] { closed = true; })->Log("Loading language failed: No internet");
    EXPECT_TRUE(closed);
}

// A custom translation that names almost nothing gets a long out-of-date report: the message box shows its
// first 5000 characters, and the language applies once the player closes it.
TEST_F(BaseMenusTest, TheOutOfDateReportIsShownCutToItsFirst5000Characters) {
    FileLocations::GetCustomTranslationsFolder().GetFile("Mine.txt").WriteText("[General]\nCancel=Meins\n");
    // Empty means the callback has not run yet, which a plain bool could not tell apart from a
    // language that failed to load.
    std::optional<bool> result;
    Base::language->LoadLanguage({"Mine", "Mine (Custom)", true}, Menu::read.Get()->MessageSink(nullptr),
                                 [&result](bool ok) { result = ok; });
    driver.Step();
    ASSERT_EQ(screens->CurrentScreen(), Menu::read.Get());
    const std::string shown = Menu::read->text->text();
    EXPECT_EQ(shown.size(), 5000u);
    EXPECT_TRUE(shown.starts_with("Your custom translation is out of date\n")) << shown.substr(0, 100);
    EXPECT_EQ(shown.find("Unnecessary:"), std::string::npos) << "the cut keeps only the beginning";
    EXPECT_FALSE(result.has_value());
    Menu::read->Close();
    // Read without a step: closing the box runs the rest of the language load, and its callback,
    // within the call.
    EXPECT_EQ(result, true);
}

TEST_F(BaseMenusTest, AnOptionsMenuBuiltFromElementsShowsItsButtonsInsideItsPanel) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;  // in build order
    };
    const Case cases[] = {
        {"a button list", {"Resume", "Settings", "Exit to the space center"}},
        {"a confirmation", {"Cancel", "Delete"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> clicked;
        // The number of labels picks how the menu is built. Two open a confirmation, for which the
        // test passes only the "Delete" button and expects the generator to add "Cancel" in front;
        // any other count opens a plain button list.
        if (c.labels.size() == 2) {
            MenuGenerator::OpenConfirmation(
                CloseMode::Current, [] { return "Delete this rocket?"; }, [] { return "Delete"; },
                [&clicked] { clicked.push_back("Delete"); });
        } else {
            std::vector<std::shared_ptr<ButtonBuilder>> builders;
            // The callbacks copy the label, since they run after this loop has ended, and refer to
            // `clicked`, which lives until the menu has closed.
            for (const std::string& label : c.labels)
                builders.push_back(ButtonBuilder::Create(
                    nullptr, [label] { return label; }, [&clicked, label] { clicked.push_back(label); },
                    CloseMode::Current));
            MenuGenerator::OpenButtonList([] { return "Paused"; }, builders);
        }
        // The button sizes and positions read below exist only once the layout has run.
        Settle();
        OptionsMenu* options = Menu::options.Get();
        EXPECT_EQ(screens->CurrentScreen(), options) << c.name;
        EXPECT_TRUE(options->holder->sceneObject()->activeInHierarchy()) << c.name;
        EXPECT_FALSE(options->closeButton->sceneObject()->activeSelf()) << c.name;

        const std::vector<Button*> buttons = OptionButtons();
        ASSERT_EQ(buttons.size(), c.labels.size()) << c.name;
        // The content holder's parent is the visible panel, which is what the buttons have to stay
        // inside.
        const engine::RectTransform* panel =
            engine::RectTransform::Of(options->contentHolder->transform()->parent());
        ASSERT_NE(panel, nullptr);
        // Negative means nothing measured yet. The first button's width then becomes the measure
        // for the others.
        float width = -1;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(LabelOf(buttons[i]), c.labels[i]) << c.name;
            const engine::RectTransform* rect = buttons[i]->GetRect();
            ASSERT_NE(rect, nullptr);
            EXPECT_GE(rect->rect().height, 60.0f) << c.name << ": " << c.labels[i];
            EXPECT_TRUE(testing::ScreenBox(*panel).Contains(testing::ScreenBox(*rect)))
                << c.name << ": " << c.labels[i] << " lies outside the panel";
            if (width < 0) width = rect->rect().width;
            EXPECT_NEAR(rect->rect().width, width, 0.5f) << c.name << ": the widest sets every width";
        }
        // Clicking closes the dialog, then runs the button's action.
        buttons.back()->onClick.Invoke(Click());
        driver.Step();
        EXPECT_NE(screens->CurrentScreen(), options) << c.name;
        EXPECT_FALSE(options->holder->sceneObject()->activeSelf()) << c.name;
        // Compares the whole list, so the action must have run once and no other button's action
        // with it.
        EXPECT_EQ(clicked, std::vector<std::string>{c.labels.back()}) << c.name;
    }
}

TEST_F(BaseMenusTest, TheLoadingMenuShowsForTheWholeSceneChange) {
    LoadingMenu* loading = Menu::loading.Get();
    ASSERT_FALSE(loading->menuHolder->activeSelf());
    Base::sceneLoader->LoadBuildScene(false);
    int frames = 0;
    // The limit of 100 frames turns a change that never finishes into a failure instead of an
    // endless loop. The checks come before the step, so the state right after the load call is
    // covered too.
    for (; frames < 100 && Base::sceneLoader->isLoading; ++frames) {
        EXPECT_TRUE(loading->menuHolder->activeInHierarchy()) << "frame " << frames;
        EXPECT_TRUE(loading->text->text().starts_with(LoadingText())) << loading->text->text();
        driver.Step();
    }
    ASSERT_LT(frames, 100);
    // With no frame at all the loop body would never have run and its checks would have passed
    // unseen.
    EXPECT_GT(frames, 0) << "the change took no frame at all";
    EXPECT_TRUE(IsActive(SceneLoader::SceneName("Build")));
    EXPECT_FALSE(loading->menuHolder->activeSelf());
}

// News of a scene that goes, waiting or logged on its way out, never shows in the next one.
TEST_F(BaseMenusTest, NewsOfTheLeavingSceneIsDroppedAtTheSceneChange) {
    MsgDrawer& toast = *MsgDrawer::main;
    MessageMenu* message = Menu::read.Get();
    message->Open([] { return std::string("Fuel tanks are empty"); }, [] {}, CloseMode::Current, true, true);
    driver.Step();
    // Held back because the message box is open, so it is still waiting when the scene change
    // starts.
    toast.LogWhenInView("Reached low Earth orbit", true);
    Base::sceneLoader->LoadBuildScene(false);
    // Logged after the change has begun but before a frame has run, so it still belongs to the
    // scene that is leaving.
    toast.LogWhenInView("Landed on Earth", false);
    for (int frames = 0; frames < 100 && Base::sceneLoader->isLoading; ++frames) driver.Step();
    ASSERT_FALSE(Base::sceneLoader->isLoading);
    // News that had survived the change could show a little later, once nothing covers the view,
    // so a few more frames are watched.
    for (int frames = 0; frames < 5; ++frames) {
        driver.Step();
        EXPECT_FALSE(toast.text->sceneObject()->activeSelf()) << toast.text->Text();
    }
}

// The first screen of a scene's stack, counting how often it became current.
struct CountingScreen : testing::RootScreen {
    void OnOpen() override { ++opened; }
    int opened = 0;
};

// The notice is a menu screen on the stack: the stack of the scene that goes holds it first, the stack of
// the scene that comes takes it over above its own first screen, and closing it there shows that screen
// again. A scene whose stack opens no first screen at once shows the notice by itself until it closes.
TEST_F(BaseMenusTest, TheSceneChangeNoticeRidesTheScreenStacksOfBothScenes) {
    struct Case {
        bool selfInitialize;
        int opened;  // how often the coming scene's first screen became current
    };
    // With a stack that starts itself, the first screen opens once when the stack starts and again
    // when the notice above it closes, which makes 2. Without that, nothing opens it and the count
    // stays 0.
    for (const Case c : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.selfInitialize);
        engine::Ref<CountingScreen> buildRoot;
        // The two cases go to different scenes. The second one starts from the scene the first one
        // loaded, so it is a real change again.
        const char* coming = c.selfInitialize ? "Build" : "Hub";
        // The builder keeps a reference to this iteration's `buildRoot`, so the scene has to be
        // built before the iteration ends. The loop that waits for the load sees to that.
        driver.engine().scenes().Register(
            SceneLoader::SceneName(coming), [&buildRoot, c](engine::Scene& scene) {
                auto* object = SceneObject::Create("Build Screens", nullptr, &scene);
                // Inactive while the components are added and their fields set, so that the
                // manager starts with its first screen and its self-start flag in place.
                // Activating it earlier would start it with defaults.
                object->SetActive(false);
                buildRoot = object->AddComponent<CountingScreen>();
                auto* manager = object->AddComponent<ScreenManager>();
                manager->selfInitialize = c.selfInitialize;
                manager->initialScreen = buildRoot.Get();
                object->SetActive(true);
            });
        // Fetched before the load, because the static reference moves on to the coming scene's
        // manager. In the second case it is the manager registered in the first.
        ScreenManager* leaving = ScreenManager::main.Get();
        LoadingMenu* loading = Menu::loading.Get();
        c.selfInitialize ? Base::sceneLoader->LoadBuildScene(false) : Base::sceneLoader->LoadHubScene();
        // No step has run yet, so the load call itself must have put the notice on the stack.
        EXPECT_EQ(leaving->CurrentScreen(), loading) << "the notice is not on the leaving scene's stack";
        // The notice stops game time while it is up, so nothing in the leaving scene that runs on
        // scaled time moves on.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        for (int frames = 0; frames < 100 && Base::sceneLoader->isLoading; ++frames) {
            EXPECT_TRUE(loading->menuHolder->activeInHierarchy()) << "frame " << frames;
            driver.Step();
        }
        ASSERT_FALSE(Base::sceneLoader->isLoading);
        ASSERT_TRUE(ScreenManager::main);
        ASSERT_TRUE(buildRoot);
        EXPECT_EQ(buildRoot->opened, c.opened);
        if (c.selfInitialize) {
            EXPECT_EQ(ScreenManager::main->CurrentScreen(), buildRoot.Get());
            // Only the first screen is left, so the notice was taken off the stack and not merely
            // hidden.
            EXPECT_EQ(ScreenManager::main->GetStackCount(), 1);
        } else {
            // This stack never opened its first screen, so once the notice is gone nothing is
            // current.
            EXPECT_EQ(ScreenManager::main->CurrentScreen(), nullptr);
        }
        EXPECT_FALSE(loading->menuHolder->activeSelf());
    }
}

// A long change shows the dots stepping on real time; the notice is the current screen, so nothing beneath
// it takes input.
TEST_F(BaseMenusTest, TheSceneChangeNoticeStepsItsDots) {
    LoadingMenu* loading = Menu::loading.Get();
    // The notice is opened directly through the loader's interface, which keeps it up for as long
    // as the test likes without loading a scene.
    const std::shared_ptr<I_LoadingScreen> notice = Base::sceneLoader->loadingScreen;
    ASSERT_TRUE(notice);
    notice->Open();
    driver.Step();
    EXPECT_EQ(loading->text->text(), Shown(0));
    // Dropping the fraction and adding one gives enough frames to pass one dot step. If a step
    // took 0.25 s and a frame 0.1 s, this would be 2 + 1 = 3 frames, or 0.3 s.
    const int framesPerStep = static_cast<int>(LoadingMenu::kDotSeconds / kFrameSeconds) + 1;
    for (int k = 1; k <= 4; ++k) {
        for (int i = 0; i < framesPerStep; ++i) driver.Step();
        EXPECT_EQ(loading->text->text(), Shown(k)) << "step " << k;
    }
    EXPECT_EQ(screens->CurrentScreen(), loading) << "the notice is not on the screen stack";
    notice->Close();
    driver.Step();
    EXPECT_FALSE(loading->menuHolder->activeSelf());
}

// News of the world never covers an open menu: it waits and shows once the menu closes. A reply to the
// player (a refusal, a notice of the menu's own) shows at once.
TEST_F(BaseMenusTest, NewsWaitsForAnOpenMenuToCloseWhileAReplyShowsAtOnce) {
    MsgDrawer& toast = *MsgDrawer::main;
    SceneObject* text = toast.text->sceneObject();
    MessageMenu* message = Menu::read.Get();
    message->Open([] { return std::string("Fuel tanks are empty"); }, [] {}, CloseMode::Current, true, true);
    driver.Step();
    ASSERT_EQ(screens->CurrentScreen(), message);
    toast.LogWhenInView("Reached low Earth orbit", true);
    toast.LogWhenInView("Reached 10km", false);
    // The same news twice in a row is kept once, so two pieces are waiting in all and not three.
    toast.LogWhenInView("Reached 10km", false);
    driver.StepFrames(3);
    EXPECT_FALSE(text->activeSelf()) << "no news over the menu";
    toast.Log("Cannot save an empty build");
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(toast.text->Text(), "Cannot save an empty build");
    // The news now waits for something else: the menu is gone, but the reply is still showing and
    // must run out first.
    message->Close();
    driver.StepFrames(2);
    EXPECT_EQ(toast.text->Text(), "Cannot save an empty build") << "the reply still on screen is not cut off";
    // Each piece of news in the order it came, once, after the toast before it.
    for (const char* news : {"Reached low Earth orbit", "Reached 10km"}) {
        // Ends the toast on screen without waiting for its length. The first pass removes the
        // reply and the second removes the first piece of news, which lets the next one through.
        toast.Hide();
        driver.StepFrames(2);
        EXPECT_TRUE(text->activeSelf()) << news;
        EXPECT_EQ(toast.text->Text(), news);
    }
    toast.Hide();
    driver.StepFrames(2);
    EXPECT_FALSE(text->activeSelf()) << "each shown once";
}

TEST_F(BaseMenusTest, AToastShowsForItsClipsLengthInUnscaledTime) {
    MsgDrawer* toast = MsgDrawer::main.Get();
    // Checked before the table below reads the big clip's length through the same reference.
    ASSERT_TRUE(toast->msgAnimationBig) << "the template gives a big clip";
    struct Case {
        bool big;
        float length;
    };
    // The lengths are read from the clips, so a changed animation needs no change here.
    const Case cases[] = {{false, toast->msgAnimation.Length()}, {true, toast->msgAnimationBig->Length()}};
    EXPECT_GT(cases[1].length, cases[0].length) << "the big toast stays longer";
    SceneObject* text = toast->text->sceneObject();
    EXPECT_FALSE(text->activeSelf());
    // Paused game: the toast runs on real time all the same.
    engine::Time::SetTimeScale(0);
    for (const Case& c : cases) {
        ASSERT_GT(c.length, 0.5f);
        toast->Log("Cannot stage while paused", c.big);
        EXPECT_TRUE(text->activeInHierarchy()) << "big " << c.big;
        EXPECT_EQ(toast->text->Text(), "Cannot stage while paused");
        const float step = 0.05f;
        float shown = 0;
        // Stops with `shown` between two steps and one step short of the clip's end, so the toast
        // must be visible throughout. For a clip of 2 s that is from 1.9 up to 1.95 s.
        while (shown + step < c.length - step) {
            driver.Step(step);
            shown += step;
            ASSERT_TRUE(text->activeSelf()) << "big " << c.big << ": hidden after " << shown << " s";
        }
        driver.StepFrames(1);
        // From at least two steps short of the end, one normal frame and these two steps lead past
        // it. For the 2 s clip that is 1.9 s plus a frame plus 0.1 s.
        driver.Step(2 * step);
        EXPECT_FALSE(text->activeSelf()) << "big " << c.big << ": still shown after the clip";
        // The component switches itself off once the toast is over, and Log has to bring it back
        // for the next case.
        EXPECT_FALSE(toast->enabled());
    }
}

// Without a blurred backdrop a see-through panel lets the screen behind compete with its text: at the
// default menu opacity the shared menus' panels hide what is behind them, and the lowest opacity the
// player may pick still fades them.
TEST_F(BaseMenusTest, TheSharedMenusPanelsAreOpaqueAtTheDefaultOpacity) {
    VideoSettings* video = VideoSettings::main.Get();
    ASSERT_NE(video, nullptr);
    ASSERT_FLOAT_EQ(video->menuOpacity.Value(), 1) << "the default opacity";
    // Pairs each menu with a way to open it, because they take different arguments but must end up
    // with the same kind of panel.
    const std::pair<MenuScreen*, std::function<void()>> menus[] = {
        {Menu::options.Get(),
         [] {
             MenuGenerator::OpenButtonList(nullptr, {ButtonBuilder::Create(
                                                        nullptr, [] { return "Resume Game"; }, nullptr,
                                                        CloseMode::Current)});
         }},
        {Menu::read.Get(), [] { Menu::read->Log("Fuel tanks are empty"); }},
        {Menu::textInput.Get(),
         [] {
             Menu::textInput->Open("Cancel", "Save", [](std::vector<std::string>) {}, CloseMode::Current,
                                   {TextInputMenu::Element("", "")});
         }},
        {Menu::settings.Get(), [] { Menu::settings->Open(); }},
    };
    for (const auto& [menu, open] : menus) {
        ASSERT_NE(menu, nullptr);
        SCOPED_TRACE(menu->sceneObject()->name());
        open();
        driver.StepFrames(2);
        ASSERT_EQ(screens->CurrentScreen(), menu);
        // The four templates share this path, which the test relies on to find the part that
        // covers the screen behind.
        const SceneObject* panel = menu->sceneObject()->Find("Holder/Panel");
        ASSERT_NE(panel, nullptr);
        const auto* image = panel->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        // The opacity can come from the image's own colour or from canvas groups, so the two are
        // multiplied. An image at 1 under a group at 0.8 shows at 0.8.
        const auto shown = [&] { return image->color().a * engine::CanvasGroup::AlphaOf(*panel); };
        EXPECT_FLOAT_EQ(shown(), 1);
        video->SetMenuOpacity(0);
        driver.Step();
        EXPECT_LT(shown(), 0.9f) << "the opacity setting fades the menus";
        // Put back to full before the next menu, whose first check expects an alpha of exactly 1.
        video->SetMenuOpacity(1);
        driver.Step();
        screens->CloseStack();
        driver.Step();
    }
}

TEST_F(BaseMenusTest, ThePromptsFirstFieldTakesTheKeysWhileThePromptPausesTheGame) {
    TextInputMenu* prompt = Menu::textInput.Get();
    ASSERT_NE(prompt, nullptr);
    prompt->Open("Cancel", "Save", [](std::vector<std::string>) {}, CloseMode::Current,
                 {TextInputMenu::Element("Name", "Kestrel I"), TextInputMenu::Element("", "")});
    ASSERT_EQ(screens->CurrentScreen(), prompt);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the prompt pauses the game";
    ASSERT_EQ(prompt->elements.size(), 2u);
    auto* first = prompt->elements[0]->textBox->GetComponent<engine::InputField>();
    auto* second = prompt->elements[1]->textBox->GetComponent<engine::InputField>();
    ASSERT_NE(first, nullptr);
    // Measured in unscaled time, since the prompt holds the time scale at 0 and scaled time would
    // stand still. The wait may last a second, so a focus that comes late is reported as slower
    // than 0.3 s and not as missing.
    const float opened = engine::Time::unscaledTime();
    while (!first->isFocused() && engine::Time::unscaledTime() - opened < 1) driver.Step();
    EXPECT_TRUE(first->isFocused());
    EXPECT_LE(engine::Time::unscaledTime() - opened, 0.3f);
    EXPECT_FALSE(second->isFocused());
    prompt->Close();
}

// A prompt's top row starts at the panel's top as the buttons end at its bottom: a titled row with its
// title over the field, an untitled one with the field itself.
TEST_F(BaseMenusTest, APromptsFirstRowStandsAtThePanelsTopWithOrWithoutATitle) {
    TextInputMenu* prompt = Menu::textInput.Get();
    ASSERT_TRUE(prompt && prompt->elementsParent);
    // A single space counts as no title, just like an empty string: only "Name" is expected to
    // show the title's holder.
    for (const char* title : {"Name", "", " "}) {
        SCOPED_TRACE(std::string("title '") + title + "'");
        prompt->Open("Cancel", "Save", [](std::vector<std::string>) {}, CloseMode::Current,
                     {TextInputMenu::Element(title, "")});
        Settle();
        // Fetched anew for each opening, because the row belongs to that opening of the prompt.
        const TextInputElement& row = *prompt->elements.at(0);
        const SceneObject* panel = prompt->elementsParent->transform()->parent()->sceneObject();
        const testing::Box outline = testing::ScreenBox(panel);
        const testing::Box field = testing::ScreenBox(row.textBox->sceneObject());
        const bool titled = row.titleTextHolder->sceneObject()->activeSelf();
        EXPECT_EQ(titled, std::string(title) == "Name");
        // The topmost part of the row: its title when there is one, otherwise the field.
        const testing::Box top = titled ? testing::ScreenBox(row.titleTextHolder->sceneObject()) : field;
        if (titled) {
            EXPECT_LE(field.max.y, top.min.y + 0.5f) << "the title over the field";
        }
        EXPECT_TRUE(outline.Contains(top));
        // The gap above the row must equal the gap below the buttons within a pixel. In a panel
        // from y 100 to 500 with the buttons starting at 120, the row has to end at about 480.
        EXPECT_NEAR(outline.max.y - top.max.y,
                    testing::ScreenBox(panel->Find("Buttons")).min.y - outline.min.y, 1.0f);
        prompt->Close();
        Settle();
    }
}

TEST_F(BaseMenusTest, ClonedTemplatesKeepTheirFieldValues) {
    // Element templates copied as the builders copy them.
    struct ClampCase {
        const char* templateName;
        // Each limit is a flag and a value. {true, 350} is a limit of 350, while {false, 0} means
        // there is none.
        OptionalFloat minWidth, maxWidth, minHeight, maxHeight;
        const char* text;
    };
    const ClampCase clamps[] = {
        {"Default Button", {false, 0}, {true, 350}, {true, 60}, {false, 0}, "Button"},
        {"Default Text", {false, 0}, {true, 680}, {false, 0}, {false, 0}, ""},
    };
    for (const ClampCase& c : clamps) {
        auto* original = engine::Resources::Load<LayoutElement>(c.templateName);
        ASSERT_NE(original, nullptr) << c.templateName;
        LayoutElement* copy = engine::CloneObject(*original);
        ASSERT_NE(copy, nullptr) << c.templateName;
        auto* clamp = copy->GetComponent<SizeClamp>();
        ASSERT_NE(clamp, nullptr) << c.templateName;
        for (auto [got, want] :
             {std::pair{clamp->minWidth, c.minWidth}, std::pair{clamp->maxWidth, c.maxWidth},
              std::pair{clamp->minHeight, c.minHeight}, std::pair{clamp->maxHeight, c.maxHeight}}) {
            EXPECT_EQ(got.enabled, want.enabled) << c.templateName;
            // The number behind a limit that is switched off has no effect, so it is not compared.
            if (want.enabled) {
                EXPECT_EQ(got.value, want.value) << c.templateName;
            }
        }
        // The flag includes inactive children, so a label that is hidden in the template is found
        // as well.
        TextAdapter* adapter = copy->sceneObject()->GetComponentInChildren<TextAdapter>(true);
        ASSERT_NE(adapter, nullptr) << c.templateName;
        EXPECT_EQ(adapter->Text(), c.text) << c.templateName;
        // The copy must have a label of its own. If it shared the template's, setting the text of
        // one button would change the template and later copies.
        EXPECT_NE(adapter->sceneObject(),
                  original->sceneObject()->GetComponentInChildren<TextAdapter>(true)->sceneObject());
    }

    // The prompt's buttons keep their template bindings and call this copy's menu.
    TextInputMenu* prompt = Menu::textInput.Get();
    std::vector<std::string> confirmed;
    prompt->Open("Cancel", "Save", [&confirmed](std::vector<std::string> texts) { confirmed = texts; },
                 CloseMode::Current,
                 {TextInputMenu::Element("Name", "Kestrel I"), TextInputMenu::Element("", "")});
    Settle();
    EXPECT_EQ(screens->CurrentScreen(), prompt);
    ASSERT_EQ(prompt->elements.size(), 2u);
    EXPECT_TRUE(prompt->elements[0]->titleTextHolder->sceneObject()->activeSelf());
    // An empty title hides its holder, so the second row shows just its field.
    EXPECT_FALSE(prompt->elements[1]->titleTextHolder->sceneObject()->activeSelf());
    EXPECT_EQ(prompt->elements[0]->titleText->Text(), "Name");
    EXPECT_EQ(prompt->confirmButtonText->Text(), "Save");
    // Reached by going up from the label, which leads to the button the player would press for
    // "Save".
    Button* confirm = prompt->confirmButtonText->sceneObject()->GetComponentInParent<Button>();
    ASSERT_NE(confirm, nullptr);
    // Exactly one binding, so a click confirms once. None would leave the button dead, and a
    // second would run the confirmation twice.
    EXPECT_EQ(confirm->clickEvent.templateListenerCount(), 1u);
    confirm->onClick.Invoke(Click());
    driver.Step();
    // The texts arrive in the order of the fields, and an empty field gives an empty string
    // instead of being left out.
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Kestrel I", ""}));
    EXPECT_NE(screens->CurrentScreen(), prompt);

    // The popup's references point into its own copy; its numbers are the template's.
    auto* popupTemplate = engine::Resources::Load<AttachWithArrow>("Arrow Popup");
    ASSERT_NE(popupTemplate, nullptr);
    AttachWithArrow* popup = engine::CloneObject(*popupTemplate);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->enabled());
    // A reference still pointing into the template would have a parent in the template, so
    // comparing parents shows that the fields were moved over to the copy.
    EXPECT_EQ(popup->menu->sceneObject()->transform()->parent(), popup->transform());
    EXPECT_EQ(popup->arrow->sceneObject()->transform()->parent(), popup->menu->transform());
    EXPECT_EQ(popup->preference, ArrowSide::Horizontal);
    EXPECT_EQ(popup->arrowSpacing, 25.0f);
    EXPECT_EQ(popup->preferentialSpacing, (engine::Vector2{0.15f, 0.15f}));
}

}  // namespace
}  // namespace Tavo
