/*
 * Runs the colour skin menu against a real selection, build grid and undo history. The selected
 * parts' skin modules supply the textures, the menu lists them as buttons, and a tap either
 * expands the collapsed list or applies a texture and collapses it again. Applying writes the
 * texture's name into a saved variable of the part, so the tests can see a change both in the
 * module and in the saved design. Parts must be on the active grid before they are selected, and
 * the menu is redrawn after each selection.
 */
#include "src/builds/SkinMenu.h"

#include "src/app/Base.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/SkinButton.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/parts/PartSave.h"
#include "src/ui/widgets/Button.h"
#include "tests/builds/BuildGridScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/assets/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using Parts = std::vector<Part*>;
using Textures = std::vector<const PartTexture*>;

// Draws nothing: the tests look at the chosen textures only.
class QuietPipeMesh : public PipeMesh {
public:
    void GenerateMesh() override {}
};

// A build scene with its undo history, colour textures for two skin tags, and a colour skin menu made from
// the game's skin button template.
class SkinMenuTest : public testing::BuildGridScene {
public:  // the table cases below build with it
    SkinMenuTest() {
        BuildFields::Register();
        view = SceneObject::Create("Interior View")->AddComponent<InteriorView>();
        SceneObject* history = SceneObject::Create("Undo");
        // Kept inactive until both buttons are set, so that nothing run on activation finds them
        // missing. The menu object below is handled the same way for its channel and template.
        history->SetActive(false);
        undo = history->AddComponent<UndoManager>();
        undo->undoButton = MakeButton("Undo");
        undo->redoButton = MakeButton("Redo");
        history->SetActive(true);

        // Only the test's own textures.
        PartsLoader& loader = *Base::partsLoader.Get();
        // Clearing the loader's textures lets the tests name the exact list they expect.
        loader.colorTextures.clear();
        for (const char* name : {"Cone_Red", "Nose_White", "Tank_Blue", "Tank_Green", "Zebra"}) {
            auto asset = std::make_shared<ColorTexture>();
            asset->colorTex.textures.push_back({engine::Sprite::Create(engine::Texture::Create(4, 4)), 1.0f});
            const std::string text = name;
            // Each asset starts with two tags and all but Zebra then lose the second. Cone_Red
            // ends with "Cone", Tank_Blue with "Tank" and Zebra with both "Cone" and "Tank", which
            // makes it the one texture that two kinds of part share.
            asset->tags = {text == "Zebra" ? "Cone" : text.substr(0, text.find('_')), "Tank"};
            if (text != "Zebra") asset->tags.pop_back();
            loader.colorTextures[name] = asset;
        }
        // Never added to the loader. It is what a part's mesh shows before a skin is chosen.
        own = std::make_shared<ColorTexture>();
        own->colorTex.textures.push_back({engine::Sprite::Create(engine::Texture::Create(4, 4)), 1.0f});
        ownShape = std::make_shared<ShapeTexture>();

        SceneObject* canvas = SceneObject::Create("Menus");
        buttonTemplate =
            engine::TemplateLoader::LoadFile(engine::Resources::root() / "UI/Build/Skin Button.template.json",
                                             "Skin Button.template.json", "Skin Button")
                ->GetComponent<SkinButton>();
        buttonTemplate->sceneObject()->SetActive(false);
        SceneObject* menuObject = SceneObject::Create("Color Skins", canvas->transform());
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<SkinMenu>();
        menu->channel = SkinModule::kColorChannel;
        menu->buttonTemplate = buttonTemplate;
        menuObject->SetActive(true);
        Start();
    }
    // The static pointer must not outlive the scene that owns the view.
    ~SkinMenuTest() override { InteriorView::main = nullptr; }

    static Button* MakeButton(const char* name) {
        SceneObject* object = SceneObject::Create(name);
        SceneObject::Create("Text", object->transform())->AddComponent<engine::TextLabel>();
        return object->AddComponent<Button>();
    }

    // A tank on the active grid whose colour, saved with it, comes from the textures of `tag`.
    Part* Skinned(engine::Vector2 position, const std::string& tag, bool mirrored = false,
                  bool meshes = true) {
        Part* part = Tank(position, mirrored);
        part->variablesModule->stringVariables.saves.emplace_back("color_tex");
        // Without this flag the chosen texture would be missing from the saves, and Design() could
        // not show that it changed.
        part->variablesModule->stringVariables.saves.back().save = true;
        if (meshes) {
            auto* mesh = part->sceneObject()->AddComponent<QuietPipeMesh>();
            // Gives the part a current texture that none of the tags offer, so a single part with
            // meshes has that one in addition to its tag's.
            mesh->textures.texture = {own, ownShape};
        }
        auto* skin = part->sceneObject()->AddComponent<SkinModule>();
        skin->skinTag = tag;
        skin->colorTextureName.variableName = "color_tex";
        skin->colorTextureName.referenceToVariables = part->variablesModule;
        if (meshes) skin->meshModules = {part->GetModules<QuietPipeMesh>().front()};
        // Comes after the tag, the variable and the meshes are set, and before the part joins the
        // grid.
        skin->Initialize();
        grid->AddParts(true, true, false, {part});
        return part;
    }
    // A part offering no skin.
    Part* Plain(engine::Vector2 position) {
        Part* part = Tank(position);
        grid->AddParts(true, true, false, {part});
        return part;
    }
    // Returns the address inside the loader's asset, because the menu and the modules are compared
    // by pointer. An unknown name throws.
    const PartTexture* Named(const char* name) const {
        return &Base::partsLoader->colorTextures.at(name)->GetFirstTexture();
    }
    static SkinModule& Skin(Part* part) { return *part->GetModules<SkinModule>().front(); }
    Textures Shown() const {
        Textures shown;
        for (SkinButton* button : menu->ShownButtons()) shown.push_back(button->texture());
        return shown;
    }
    // Clears the old selection first, as selecting would otherwise add to it, and then redraws the
    // menu explicitly so that the result can be read without stepping a frame.
    void SelectOnly(const Parts& parts) {
        selector->DeselectAll();
        selector->Select(parts);
        menu->DrawSkinButtons();
    }
    // Covers every part on the active grid, so equal strings mean that nothing in the saved build
    // differs, not just the skins.
    std::string Design() const { return JsonFiles::ToJson(PartSave::CreateSaves(ActiveParts())); }

    InteriorView* view = nullptr;
    UndoManager* undo = nullptr;
    std::shared_ptr<ColorTexture> own;
    std::shared_ptr<ShapeTexture> ownShape;
    SkinButton* buttonTemplate = nullptr;
    SkinMenu* menu = nullptr;
};

TEST_F(SkinMenuTest, TheMenuHidesWhenTheSelectionOffersAtMostOneTexture) {
    struct Case {
        const char* name;
        std::function<Parts(SkinMenuTest&)> parts;
    };
    const std::vector<Case> cases = {
        {"nothing selected", [](SkinMenuTest&) { return Parts{}; }},
        {"no skin at all",
         [](SkinMenuTest& t) {
             return Parts{t.Plain({0, 0}), t.Plain({3, 0})};
         }},
        // Without meshes there is no current texture; the one option alone is no choice.
        {"one texture",
         [](SkinMenuTest& t) {
             return Parts{t.Skinned({0, 0}, "Nose", false, false)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows the menu first, so that each case proves it gets hidden and not merely that it was
        // never visible. Parts of earlier cases stay on the grid, where only the selection counts.
        SelectOnly({Skinned({-6, 0}, "Tank")});
        ASSERT_TRUE(menu->sceneObject()->activeSelf());
        SelectOnly(c.parts(*this));
        EXPECT_FALSE(menu->sceneObject()->activeSelf());
    }
}

// The tank offers Tank_Blue, Tank_Green and Zebra, the cone Cone_Red and Zebra. The union holds
// Zebra once and starts with Cone_Red, the current texture of the cone, which was selected last.
TEST_F(SkinMenuTest, ExpandedTheMenuListsTheUnionStartingWithTheLastPartsTexture) {
    Part* tank = Skinned({0, 0}, "Tank");
    Part* cone = Skinned({3, 0}, "Cone");
    Skin(cone).SetTexture(SkinModule::kColorChannel, Named("Cone_Red"));
    SelectOnly({tank, cone});

    const Textures all{Named("Cone_Red"), Named("Tank_Blue"), Named("Tank_Green"), Named("Zebra")};
    EXPECT_EQ(SkinMenu::CollectTextures({&Skin(tank), &Skin(cone)}, SkinModule::kColorChannel), all);
    EXPECT_EQ(Shown(), Textures{Named("Cone_Red")}) << "collapsed: the current texture only";

    // A tap on the collapsed button expands without applying anything.
    const std::string before = Design();
    // The collapsed button carries a real texture, yet tapping it must only open the list, which
    // the unchanged design confirms.
    menu->ShownButtons().front()->button->onClick.Invoke({});
    EXPECT_TRUE(menu->expanded.Value());
    EXPECT_EQ(Shown(), all);
    EXPECT_EQ(Design(), before);
}

// Tank_Green has no "Cone" tag, so the cone keeps Cone_Red although it is selected too.
TEST_F(SkinMenuTest, ATextureOnlySomePartsOfferChangesOnlyThoseAndCollapses) {
    Part* tank = Skinned({0, 0}, "Tank");
    Part* cone = Skinned({3, 0}, "Cone");
    Skin(cone).SetTexture(SkinModule::kColorChannel, Named("Cone_Red"));
    SelectOnly({tank, cone});
    menu->Open();
    // Counted after the setup, so that only the step made by the tap is measured.
    const std::size_t steps = undo->steps.size();

    for (SkinButton* button : menu->ShownButtons())
        if (button->texture() == Named("Tank_Green")) button->button->onClick.Invoke({});
    EXPECT_FALSE(menu->expanded.Value());
    EXPECT_EQ(undo->steps.size(), steps + 1);
    EXPECT_EQ(Skin(tank).colorTextureName.Value(), "Tank_Green");
    EXPECT_EQ(Skin(cone).colorTextureName.Value(), "Cone_Red");
}

// Only the left tank is selected; the right one, mirrored at the same distance of 4 from the
// centre, must change through symmetry alone.
TEST_F(SkinMenuTest, InSymmetryBothSidesChangeInOneStepAndComeBackTogether) {
    const float centre = grid->gridSize->centerX;
    Part* left = Skinned({centre - 4, 0}, "Tank");
    Part* right = Skinned({centre + 4, 0}, "Tank", true);
    // Confirms that the grid sees the two as a mirrored pair, without which the rest would prove
    // nothing.
    ASSERT_EQ(grid->GetMirrorParts({left}), Parts{right});
    rig->manager->symmetryMode = true;
    SelectOnly({left});
    const std::string before = Design();
    const std::size_t steps = undo->steps.size();

    menu->Open();
    menu->ApplyTexture(Named("Zebra"));
    EXPECT_EQ(Skin(left).colorTextureName.Value(), "Zebra");
    EXPECT_EQ(Skin(right).colorTextureName.Value(), "Zebra");
    ASSERT_EQ(undo->steps.size(), steps + 1);
    ASSERT_NE(Design(), before) << "the choice is saved with the parts";

    // One undo has to restore both tanks, so their changes must share the single step counted
    // above.
    undo->UndoStep();
    EXPECT_EQ(Design(), before) << "both sides back in one step";
}

}  // namespace
}  // namespace Tavo
