// The mods settings and the mods window: the flags a pack id gets, the rows and their switch, the relaunch
// question, and the refusal while loading runs.
#include "src/mods/ModsMenu.h"

#include "src/app/CommunityLinks.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsFields.h"
#include "src/mods/ModsSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/mods/ModsTestState.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using Kind = ModListElement::Kind;
using testing::LabelOf;
using testing::MakeUI;

// Fills only what these tests look at: Entry(Kind::TexturesPack, "New") gets the display name
// "Pack New" and the fixed author "Ada", which its row later shows as "Author: Ada". Without an
// icon argument the icon stays null, the case in which a row hides its frame.
ModListElement::EntryData Entry(Kind kind, const char* id, std::shared_ptr<engine::Texture> icon = nullptr) {
    ModListElement::EntryData entry;
    entry.kind = kind;
    entry.id = id;
    entry.displayName = std::string("Pack ") + id;
    entry.author = "Ada";
    entry.icon = std::move(icon);
    return entry;
}

// A data folder of its own, the shared menus, the mods settings and a mods window built as its templates
// build it: a holder, a list and a row template with every field.
class ModsMenuTest : public testing::MenuTestScene {
protected:
    // The static state is cleared before anything is built, so entries or loading flags left by
    // another test cannot reach the window made here.
    void SetUp() override {
        testing::ResetModsState();
        engine::UIFields::Register();
        ModsFields::Register();
        BuildScreens(driver);
        BuildMenus();
        settings = engine::SceneObject::Create("Mods Settings")->AddComponent<ModsSettings>();

        // The window stays inactive while its fields are filled and is switched on only at the
        // end, once the row template is in place; the step after that gives it one frame before
        // the test body starts.
        engine::SceneObject* object = MakeUI("Mods", nullptr);
        object->SetActive(false);
        menu = object->AddComponent<ModsMenu>();
        menu->menuHolder = MakeUI("Holder", object);
        menu->menuHolder->SetActive(false);
        menu->elementsHolder = MakeUI("List", menu->menuHolder.Get())->AddComponent<engine::LayoutGroup>();
        menu->modDownloadsButton = MakeUI("Get Mods", menu->menuHolder.Get());

        // The template itself stays inactive. The rows made from it are expected to be active
        // under the list, so a test can tell a real row from the template.
        engine::SceneObject* row = MakeUI("Row", nullptr);
        row->SetActive(false);
        auto* element = row->AddComponent<ModListElement>();
        element->canvasGroup = row->AddComponent<engine::CanvasGroup>();
        engine::SceneObject* button = MakeUI("Switch", row);
        element->switchButton = button->AddComponent<Button>();
        engine::SceneObject* buttonText = MakeUI("Text", button);
        buttonText->AddComponent<engine::TextLabel>();
        buttonText->AddComponent<TextAdapter>();
        element->iconHolder = MakeUI("Icon Holder", row);
        element->iconImage = MakeUI("Icon", element->iconHolder.Get())->AddComponent<engine::Image>();
        // Builds one text field of the row: the label goes on before its adapter, and the adapter
        // is what the row element keeps.
        const auto text = [row](const char* name) {
            engine::SceneObject* o = MakeUI(name, row);
            o->AddComponent<engine::TextLabel>();
            return engine::Ref<TextAdapter>(o->AddComponent<TextAdapter>());
        };
        element->nameText = text("Name");
        element->typeText = text("Type");
        element->authorText = text("Author");
        menu->elementPrefab = element;
        object->SetActive(true);
        driver.Step();
    }
    // The hook is removed here because a test's hook captures a local vector by reference, which
    // is gone once the test body has ended.
    void TearDown() override {
        engine::SetOpenURLHook(nullptr);
        MenuTestScene::TearDown();
        testing::ResetModsState();
    }

    // Uses find instead of the index operator, which would insert a missing id and so change the
    // settings under test. A missing id returns false but also fails its own expectation, so
    // EXPECT_FALSE(Flag(...)) cannot pass just because the flag was never stored.
    bool Flag(Kind kind, const std::string& id) {
        const auto& flags = settings->FlagsOf(kind);
        const auto found = flags.find(id);
        EXPECT_NE(found, flags.end()) << id;
        return found != flags.end() && found->second;
    }
    // Reads the record from the file again, so a check through this sees what was saved and not
    // what the component holds in memory.
    ModsSettingsData OnDisk() { return ModsSettings::ReadRecord(std::string(ModsSettings::kFileName)); }
    // An index past the end throws and so fails the test. The result is null for an entry that has
    // no row yet, as before the window first opens.
    ModListElement* Row(std::size_t index) { return ModsMenu::entries.at(index).second.Get(); }
    // Calls the button's handler directly with default input data. The step afterwards matters
    // because saves are written at the frame end, so the file can be checked as soon as this
    // returns.
    void Click(Button* button) {
        button->onClick.Invoke(InputEndData{});
        driver.Step();
    }
    // No loader runs in these tests, so the finished flag is set by hand; without it, Open shows
    // only the wait message and builds no rows.
    void OpenLoaded() {
        CustomAssetLoader::loadingFinished = true;
        menu->Open();
        driver.Step();
    }

    // Declared ahead of the driver: members are built in this order and destroyed in reverse, so
    // the folder is there before the engine starts and outlives it.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    ModsSettings* settings = nullptr;
    ModsMenu* menu = nullptr;
};

TEST_F(ModsMenuTest, ANewIdIsStoredActiveAndSavedBeforeAnyRowAStoredFlagStays) {
    // "Old" gets its stored false before it is registered, so adding it has to respect the flag,
    // while "New" has none and receives true.
    settings->FlagsOf(Kind::TexturesPack)["Old"] = false;
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "New"));
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "Old"));
    driver.Step();  // saves are written at the frame end
    EXPECT_TRUE(Flag(Kind::TexturesPack, "New"));
    EXPECT_FALSE(Flag(Kind::TexturesPack, "Old"));
    const ModsSettingsData disk = OnDisk();
    EXPECT_EQ(disk.texturePacksActive, (std::map<std::string, bool>{{"New", true}, {"Old", false}}));
    EXPECT_TRUE(disk.assetPacksActive.empty());
    ASSERT_EQ(ModsMenu::entries.size(), 2u);
    EXPECT_EQ(ModsMenu::entries[0].second, nullptr) << "no row before the window opens";
    EXPECT_EQ(ModsMenu::entries[0].first.id, "New");
}

TEST_F(ModsMenuTest, TheSettingsFileIsReadOnceByTheFirstAccess) {
    FileLocations::GetSettingsFile("ModsSettings")
        .WriteText(R"({"modsActive": {"m": false}, "assetPacksActive": {"a.json": false}})");
    // The object is inactive when the component is added, so the second settings component is
    // neither made the main one nor filled from the file.
    engine::SceneObject* other = engine::SceneObject::Create("Second");
    other->SetActive(false);
    auto* late = other->AddComponent<ModsSettings>();
    EXPECT_EQ(ModsSettings::main(), settings) << "the first one stays the one";
    EXPECT_TRUE(late->settings.assetPacksActive.empty()) << "not created, not read";
    // A fresh lookup finds the scene's object and reads its file.
    engine::DestroyImmediate(settings->sceneObject());
    ModsSettings* found = ModsSettings::main();
    ASSERT_EQ(found, late);
    EXPECT_FALSE(found->settings.assetPacksActive.at("a.json"));
    EXPECT_FALSE(found->settings.modsActive.at("m"));
    // The fixture's pointer referred to the component destroyed above, so it is moved to the one
    // that replaced it.
    settings = found;
}

TEST_F(ModsMenuTest, RowsShowTheirPackAndTheSwitchFlipsTheFlagTextAndAlpha) {
    // Rows follow the order of registration, so index 0 is the asset pack, 1 the texture pack and
    // 2 the mod; the expected type names below are listed in that order.
    ModsMenu::AddElement(Entry(Kind::AssetsPack, "same"));
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "same"));
    ModsMenu::AddElement(Entry(Kind::Mod, "code"));
    OpenLoaded();
    ASSERT_TRUE(menu->elementsCreated);
    const char* const types[] = {"Asset Pack", "Texture Pack", "Mod"};
    for (std::size_t i = 0; i < 3; ++i) {
        ModListElement* row = Row(i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->sceneObject()->activeInHierarchy());
        EXPECT_EQ(row->sceneObject()->transform()->parent(),
                  menu->elementsHolder->sceneObject()->transform());
        EXPECT_EQ(row->typeText->Text(), types[i]);
        EXPECT_EQ(row->authorText->Text(), "Author: Ada");
        EXPECT_EQ(row->nameText->Text(), ModsMenu::entries[i].first.displayName);
        EXPECT_EQ(LabelOf(row->switchButton.Get()), "Disable");
        EXPECT_FLOAT_EQ(row->canvasGroup->alpha(), 1.0f);
    }

    // The same id under two kinds: switching one leaves the other.
    Click(Row(0)->switchButton.Get());
    EXPECT_FALSE(Flag(Kind::AssetsPack, "same"));
    EXPECT_TRUE(Flag(Kind::TexturesPack, "same"));
    EXPECT_EQ(LabelOf(Row(0)->switchButton.Get()), "Enable");
    EXPECT_FLOAT_EQ(Row(0)->canvasGroup->alpha(), ModListElement::kInactiveAlpha);
    EXPECT_TRUE(Row(0)->IsChanged());
    EXPECT_FALSE(Row(1)->IsChanged());
    EXPECT_FALSE(OnDisk().assetPacksActive.at("same")) << "saved at once";
}

TEST_F(ModsMenuTest, ClosingAfterSwitchingBackAsksNothingAfterARealChangeOffersToRelaunch) {
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "t"));
    OpenLoaded();
    Button* toggle = Row(0)->switchButton.Get();
    // Two clicks take the flag from on to off and back to on. It ends at its starting value, so
    // the row does not count as changed and closing has nothing to ask.
    Click(toggle);
    Click(toggle);
    EXPECT_FALSE(Row(0)->IsChanged());
    menu->CloseWindow();
    driver.Step();
    EXPECT_FALSE(menu->IsCurrent());
    EXPECT_FALSE(menu->menuHolder->activeSelf());
    EXPECT_TRUE(Buttons().empty()) << "no question";

    struct Case {
        const char* answer;
        bool quits;
    };
    // Switched off: the change stays until the next start, so every close asks.
    menu->Open();
    driver.Step();
    Click(toggle);
    // Cancel has to come first: it must leave the quit request unset, and Relaunch sets it. Cancel
    // also closes the window with the pack still off, so the second pass opens it again and finds
    // the row changed without another click.
    for (const Case& c : {Case{"Cancel", false}, Case{"Relaunch", true}}) {
        SCOPED_TRACE(c.answer);
        if (!menu->IsCurrent()) menu->Open();
        driver.Step();
        EXPECT_TRUE(Row(0)->IsChanged());
        EXPECT_TRUE(menu->IsCurrent());
        menu->CloseWindow();
        // The question belongs to the shared options screen, which is the current screen in place
        // of the mods window until an answer is chosen.
        EXPECT_EQ(screens->CurrentScreen(), options);
        const std::vector<Button*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 2u);
        // The button is found by its label, so the test does not depend on the order of the two
        // answers.
        Button* chosen = nullptr;
        for (Button* b : buttons)
            if (LabelOf(b) == c.answer) chosen = b;
        ASSERT_NE(chosen, nullptr);
        Click(chosen);
        EXPECT_EQ(driver.engine().quitRequested(), c.quits);
        if (!c.quits) {
            EXPECT_FALSE(menu->IsCurrent()) << "cancel closes the mods window too";
            EXPECT_FALSE(menu->menuHolder->activeSelf());
        }
    }
}

TEST_F(ModsMenuTest, BeforeLoadingFinishedOnlyTheWaitMessageShows) {
    // With one entry registered, the absence of rows below comes from the unfinished loading and
    // not from an empty list.
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "t"));
    menu->Open();
    driver.Step();
    EXPECT_FALSE(menu->IsCurrent());
    EXPECT_FALSE(menu->menuHolder->activeSelf());
    EXPECT_FALSE(menu->elementsCreated);
    EXPECT_TRUE(message->holder->activeSelf());
    EXPECT_EQ(message->text->text(), ModsMenu::kNotFinished);
}

TEST_F(ModsMenuTest, AnIconShowsWholeAndNoIconHidesItsFrame) {
    // Width and height differ, so a sprite that swapped the two or covered only a square part of
    // the picture would fail the size checks below.
    auto icon = engine::Texture::Create(48, 32, {255, 0, 0, 255});
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "with", icon));
    ModsMenu::AddElement(Entry(Kind::TexturesPack, "without"));
    OpenLoaded();
    EXPECT_TRUE(Row(0)->iconHolder->activeSelf());
    const auto& sprite = Row(0)->iconImage->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), icon);
    EXPECT_FLOAT_EQ(sprite->rect().width, 48);
    EXPECT_FLOAT_EQ(sprite->rect().height, 32);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_FALSE(Row(1)->iconHolder->activeSelf());
}

TEST_F(ModsMenuTest, TheApprovedModsButtonNeedsAnHttpsPage) {
    std::vector<std::string> opened;
    // Records each address in place of opening it and returns true, as a successful open would.
    engine::SetOpenURLHook([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    struct Case {
        const char* page;
        bool shown;
        bool opens;
    };
    const Case cases[] = {
        {"", false, false},
        {"http://mods.example/list", true, false},
        {"https://mods.example/list", true, true},
    };
    // The three pages separate showing from opening: an empty page hides the button, an http page
    // shows it but opens nothing, and an https page does both. OpenModDownloads is called
    // directly, so its refusal is tested even where the button is hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        opened.clear();
        // The links file is rewritten before the window opens, so each opening has to pick up the
        // page of its own case.
        FileLocations::GetSettingsFile("CommunityLinks")
            .WriteText(std::string(R"({"modsPage": ")") + c.page + "\"}");
        OpenLoaded();
        EXPECT_EQ(menu->modDownloadsButton->activeSelf(), c.shown);
        menu->OpenModDownloads();
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        menu->Close();
        driver.Step();
    }
}

}  // namespace
}  // namespace Tavo
