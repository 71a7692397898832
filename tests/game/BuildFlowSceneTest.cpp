// The build scene's pieces working together over the game's own parts, headless: the shipped picker
// under a career that keeps one part back, a tank dragged out of the list into the hold grid and dropped
// on the build grid, the statistics at the frame's end, and a skin chosen for two tanks, then undone.
#include "src/career/CareerManager.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/builds/SkinButton.h"
#include "src/builds/SkinMenu.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/rendering/PartTexture.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/ui/widgets/Button.h"
#include "tests/game/BuildGameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

// Keeps the parachute back.
class CareerFake : public CareerManager {
public:
    // Compares the full variant name, so other variants of the same part would still be allowed.
    bool HasPart(const VariantRef& variant) const override { return variant.GetNameID() != "Parachute_0_0"; }
};

// Adds a career, the shipped picker and a skin menu to the build scene, wired by hand. The helpers
// work on what the picker shows at the moment, so the selected category decides which variants
// they can find.
class BuildFlowScene : public testing::BuildGameScene {
protected:
    void SetUp() override {
        career = engine::SceneObject::Create("Career")->AddComponent<CareerFake>();
        // Set before the picker is cloned and started, so the career is in place when the list is
        // filled.
        CareerManager::main = career;
        hold->buildGrid = grid;
        hold->selector = selector;
        hold->buildLayer = "Parts";
        hold->holdLayer = "Hold";

        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* shipped = engine::Resources::FindTemplate("Pick Grid");
        ASSERT_TRUE(shipped);
        pick = engine::CloneObject(*shipped, canvas->transform())->GetComponent<PickGrid>();
        // DragOut presses 30 to the left of its drop: drops at x 10, 4 and -15 start at -20, -26
        // and -45, all inside the list. The last one also ends inside it, at -15.
        pick->IsInsideGrid = [](Vector2 p) { return p.x < -10.0f; };  // the list lies left of the area
        rig->manager->pickGrid = pick;

        auto* button =
            engine::TemplateLoader::LoadFile(engine::Resources::root() / "UI/Build/Skin Button.template.json",
                                             "Skin Button.template.json", "Skin Button")
                ->GetComponent<SkinButton>();
        // The template itself stays inactive, so it does not take part in the scene as a button of
        // its own.
        button->sceneObject()->SetActive(false);
        engine::SceneObject* menuObject = engine::SceneObject::Create("Color Skins", canvas->transform());
        // The object is inactive while the menu gets its channel and template, so nothing that
        // runs on activation finds them unset.
        menuObject->SetActive(false);
        skins = menuObject->AddComponent<SkinMenu>();
        skins->channel = SkinModule::kColorChannel;
        skins->buttonTemplate = button;
        menuObject->SetActive(true);
        menus->colorSkins = skins;
        // Comes after the wiring above, since the scene's start may already use these references.
        Start();
        driver.Step();
    }
    // The pointer is static and would otherwise still name this test's career when the next test
    // runs.
    void TearDown() override { CareerManager::main = nullptr; }

    // The shown icon of the variant, found through the part drawn into it.
    PickIcon* Icon(const std::string& variant) const {
        const auto made = pick->createdParts.find(variant);
        if (made == pick->createdParts.end()) return nullptr;
        // The two lists run in parallel: entry i of one holds the part and entry i of the other
        // its icon. The loop ends with the shorter list and skips an icon that is gone. A variant
        // whose part exists but is not listed now gives null.
        for (std::size_t i = 0; i < pick->icons.size() && i < pick->pickIcons.size(); ++i)
            if (pick->icons[i].first.Get() == made->second.Get() && pick->pickIcons[i])
                return pick->pickIcons[i].Get();
        return nullptr;
    }
    // Looks each listed part up by identity among the created parts to get its variant name back.
    // The result follows the list's order and leaves out parts that were created but are not
    // shown.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& [part, image] : pick->icons)
            for (const auto& [name, made] : pick->createdParts)
                if (part && made.Get() == part.Get()) names.push_back(name);
        return names;
    }
    // Out of the list sideways, then along to `drop`, and let go there.
    Part* DragOut(const std::string& variant, Vector2 drop) {
        PickIcon* icon = Icon(variant);
        EXPECT_TRUE(icon) << variant;
        if (!icon) return nullptr;
        Button& button = *icon->button;
        // For a drop at (10, 4) the press is at (-20, 3), the sideways move ends at (10, 4) and
        // the next one at (10, 5). The held position is then expected at (10, 6), one above the
        // pointer.
        const Vector2 start = drop + Vector2{-30, -1};
        button.onDown.Invoke(InputStartData{InputType::MouseLeft, TouchPosition{start}});
        button.onHold.Invoke(InputStayData{InputType::MouseLeft, TouchPosition{drop}, TouchDelta{{30, 0}}});
        EXPECT_EQ(hold->HeldParts().size(), 1u) << "taken once the drag went sideways";
        button.onHold.Invoke(
            InputStayData{InputType::MouseLeft, TouchPosition{drop + Vector2{0, 1}}, TouchDelta{{0, 1}}});
        EXPECT_EQ(hold->position.Value(), (drop + Vector2{0, 2})) << "the held part follows the pointer";
        // Read before the release, which empties the hold grid. After a drop over the list the
        // caller must not use the returned pointer, as the part has been thrown away.
        Part* held = hold->HeldParts().empty() ? nullptr : hold->HeldParts().front();
        button.onUp.Invoke(InputEndData{InputType::MouseLeft, TouchPosition{drop + Vector2{0, 1}}, false});
        return held;
    }
    // Needs a part with at least one skin module and looks at the first. The result is compared by
    // address, so equal means the very same texture object.
    static const PartTexture* Current(Part* part) {
        return part->GetModules<SkinModule>().front()->GetTexture(SkinModule::kColorChannel);
    }

    CareerFake* career = nullptr;
    PickGrid* pick = nullptr;
    SkinMenu* skins = nullptr;
};

TEST_F(BuildFlowScene, FromThePickerOntoTheGridThenOneSkinForTwoTanksUndoneInOneStep) {
    ASSERT_GE(pick->categories.size(), 2u);
    // Another category, then the first again.
    pick->categoriesMenu->SelectCategory(pick->categories[1]);
    driver.Step();
    EXPECT_EQ(pick->current, pick->categories[1]->tag);
    pick->categoriesMenu->SelectCategory(pick->categories[0]);
    driver.Step();
    const std::vector<std::string> listed = Listed();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Parachute_0_0"), listed.end())
        << "the career keeps it back";
    // Both tanks must be in the first category, because a drag starts from a shown icon.
    ASSERT_TRUE(Icon("Fuel Tank_0_1") && Icon("Fuel Tank_0_2"));

    Part* first = DragOut("Fuel Tank_0_1", {10, 4});
    ASSERT_TRUE(first);
    EXPECT_TRUE(hold->HeldParts().empty());
    EXPECT_EQ(ActiveParts(), (Parts{first})) << "dropped onto the build grid";
    EXPECT_EQ(stats->mass, 0.0f) << "the statistics wait for the frame's end";
    driver.Step();
    EXPECT_FLOAT_EQ(stats->mass, first->mass.Value());

    Part* second = DragOut("Fuel Tank_0_2", {4, 20});
    ASSERT_TRUE(second);
    driver.Step();
    // The order matters too: parts stand in the order they were dropped, and the checks after the
    // undo rely on it by index.
    EXPECT_EQ(ActiveParts(), (Parts{first, second}));
    EXPECT_FLOAT_EQ(stats->mass, first->mass.Value() + second->mass.Value());

    // A drop over the list throws the part away.
    DragOut("Fuel Tank_0_1", {-15, 20});
    EXPECT_EQ(ActiveParts().size(), 2u);

    selector->Select({first, second});
    skins->Open();
    std::vector<const PartTexture*> shown;
    for (SkinButton* button : skins->ShownButtons()) shown.push_back(button->texture());
    // A set drops duplicates, so it is smaller than the list if a texture was offered twice.
    const std::set<const PartTexture*> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), shown.size()) << "no repeats";
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), Current(second)) << "the last part's current texture first";
    for (Part* part : {first, second})
        for (const PartTexture* option :
             part->GetModules<SkinModule>().front()->GetTextureOptions(SkinModule::kColorChannel))
            EXPECT_TRUE(distinct.contains(option)) << "the union";

    // Textures are kept here, not read from the parts later, because first and second no longer
    // stand for the grid's parts once the undo has run.
    const PartTexture* before[] = {Current(first), Current(second)};
    const PartTexture* chosen = shown.back();
    // The front entry is the second tank's own texture, so with two or more distinct entries the
    // last is a different one. Were it the same, the click would change nothing on that tank and
    // prove little.
    ASSERT_NE(chosen, Current(second));
    const std::size_t steps = undo->steps.size();
    skins->OnSkinButtonClick(chosen);
    EXPECT_EQ(Current(first), chosen);
    EXPECT_EQ(Current(second), chosen);
    // Exactly one step for two changed parts is what lets the single undo below restore both.
    EXPECT_EQ(undo->steps.size(), steps + 1);
    // Undo makes the parts anew from their saves; the grid's parts show the old choice again.
    undo->UndoStep();
    ASSERT_EQ(ActiveParts().size(), 2u);
    EXPECT_EQ(Current(ActiveParts()[0]), before[0]);
    EXPECT_EQ(Current(ActiveParts()[1]), before[1]);
}

}  // namespace
}  // namespace Tavo
