/*
 * Checks the part loader's built-in colour and shape textures, and how a part's skin choice is
 * applied, saved and restored. The fixture publishes its loader through Base::partsLoader for the
 * length of each test. The first two tests walk the loader's texture maps, and the third lays
 * every asset over a real fuel tank. The last registers a small part from JSON text and takes it
 * through choosing a texture, saving, creating again, and loading a name the loader doesn't know.
 */
#include "src/app/Base.h"
#include "src/foundation/util/PipeShape.h"
#include "src/parts/PartSave.h"
#include "src/parts/geometry/SimplePipe.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/SeparatorColor.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "src/parts/rendering/SkinModule.h"
#include "tests/game/GamePartTemplates.h"

#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// The skin menus under test; each tag must be carried by at least two colour and two shape
// textures.
const char* const kSkinTags[] = {"Tank", "Cone", "Fuselage", "Engine", "Structural"};

// Every image of a texture layer is there and has a size.
void CheckLayer(const PartTexture& layer, const std::string& where) {
    // Reported separately, because the loop below would pass silently over an empty list. Failures
    // here don't stop the test, so one run names all the broken layers.
    if (layer.textures.empty()) ADD_FAILURE() << where << ": no images";
    for (const PerValueTexture& image : layer.textures) {
        // The image may be unset, so it is checked before its texture is asked for. Either one
        // missing ends in the same failure.
        const engine::Texture* texture = image.texture ? image.texture->texture().get() : nullptr;
        if (!texture || texture->width() <= 0 || texture->height() <= 0)
            ADD_FAILURE() << where << ": an image is missing";
    }
    EXPECT_EQ(layer.icon, nullptr) << where << ": the skin menu is the build scene's";
}

// An asset holds either one layer or a stack of segments, as its multiple flag says, and only the
// kind in use is checked.
void CheckAsset(const TextureAssetBase& asset, const std::string& name) {
    if (!asset.multiple) return CheckLayer(asset.Texture(), name);
    if (asset.segments.empty()) ADD_FAILURE() << name << ": a stack without entries";
    for (std::size_t i = 0; i < asset.segments.size(); ++i)
        CheckLayer(asset.segments[i].texture, name + " segment " + std::to_string(i));
}

// The base class has built the loader by the time this constructor's body runs. The destructor
// clears the global pointer before the base is destroyed, so it never outlives the loader it
// points to.
class PartTexturesTest : public testing::GamePartTemplates {
protected:
    PartTexturesTest() : GamePartTemplates(0.02f) { Base::partsLoader = loader; }
    ~PartTexturesTest() override { Base::partsLoader = nullptr; }
};

TEST_F(PartTexturesTest, EveryBuiltInTextureHasItsImagesAndEveryShapeItsShadow) {
    ASSERT_FALSE(loader->colorTextures.empty());
    ASSERT_FALSE(loader->shapeTextures.empty());
    for (const auto& [name, asset] : loader->colorTextures) {
        ASSERT_NE(asset, nullptr) << name;
        // Assets are looked up by map key, while a skin choice is stored as a name. If the two
        // differed, a saved choice would not find its texture again.
        EXPECT_EQ(asset->name, name);
        CheckAsset(*asset, name);
    }
    for (const auto& [name, asset] : loader->shapeTextures) {
        ASSERT_NE(asset, nullptr) << name;
        CheckAsset(*asset, name);
        // Recorded without ending the test. The continue is needed because the lines below follow
        // the pointer, and it lets the remaining shapes be checked too.
        if (!asset->shadowTex) {
            ADD_FAILURE() << name << ": no shadow texture";
            continue;
        }
        EXPECT_FALSE(asset->shadowTex->name.empty());
        CheckAsset(*asset->shadowTex, name + "'s shadow");
    }
    // Flat parts' layers.
    for (const char* image :
         {"Flat_Plate_Color", "Flat_Solar_Color", "Flat_Plate_Shape", "Flat_Plate_Shadow"})
        EXPECT_NE(engine::Resources::Load<engine::Sprite>(image), nullptr) << image;
}

// Counts the textures for each skin tag, then collects the kinds of layout found among the colour
// textures.
TEST_F(PartTexturesTest, EverySkinMenuHasAChoiceAndEveryLayoutIsUsed) {
    for (const char* tag : kSkinTags) {
        int colors = 0;
        int shapes = 0;
        // The comparison adds 0 or 1, so an asset that lists the same tag twice still counts once.
        for (const auto& [name, asset] : loader->colorTextures)
            colors += std::count(asset->tags.begin(), asset->tags.end(), tag) > 0;
        for (const auto& [name, asset] : loader->shapeTextures)
            shapes += std::count(asset->tags.begin(), asset->tags.end(), tag) > 0;
        // With fewer than two textures a menu would have nothing to choose between.
        EXPECT_GE(colors, 2) << tag;
        EXPECT_GE(shapes, 2) << tag;
    }
    // One asset can add several entries: a stack with a metal segment gives both "stacked" and
    // "metal". A set keeps one of each, however many assets share a layout.
    std::set<std::string> layouts;
    for (const auto& [name, asset] : loader->colorTextures) {
        if (asset->multiple) layouts.insert("stacked");
        if (asset->colorTex.center.mode == CenterMode::Logo) layouts.insert("logo");
        if (asset->colorTex.center.mode == CenterMode::Tile) layouts.insert("tile");
        for (const auto& segment : asset->segments)
            if (segment.texture.metalTexture) layouts.insert("metal");
        if (asset->colorTex.metalTexture) layouts.insert("metal");
    }
    // The sets must be equal, so a layout that no colour texture uses any more fails the test, and
    // the message shows which one is absent.
    EXPECT_EQ(layouts, (std::set<std::string>{"logo", "metal", "stacked", "tile"}));
}

// Every built-in asset laid over the fuel tank covers its whole height, piece against piece.
TEST_F(PartTexturesTest, EveryTextureCoversTheFuelTankWithoutGapOrOverlap) {
    Part* tank = Make("Fuel Tank_0_2");  // 2 wide, 4 high
    ASSERT_NE(tank, nullptr);
    const PipeShape& pipe = *tank->GetModules<SimplePipe>().front()->pipe;
    // The last point is the pipe's top. The ranges below start at 0, so this is also the length to
    // be covered.
    const float height = pipe.points.back().height;
    ASSERT_GT(height, 0.0f);
    // Plain pointers into assets that the loader's maps keep alive; they hold as long as the maps
    // aren't changed.
    std::vector<const TextureAssetBase*> assets;
    for (const auto& [name, asset] : loader->colorTextures) assets.push_back(asset.get());
    for (const auto& [name, asset] : loader->shapeTextures) {
        assets.push_back(asset.get());
        // A shadow is an asset with its own segments, so it has to cover the tank by itself.
        assets.push_back(asset->shadowTex.get());
    }
    for (const TextureAssetBase* asset : assets) {
        SCOPED_TRACE(asset->name);
        const std::vector<TextureSegment> pieces =
            asset->GetSegments(pipe, {0, height}, 2.0f, *tank->transform(), {-1, 1});
        ASSERT_FALSE(pieces.empty());
        // The start must be exactly 0, while the far end may be off by a rounding error.
        EXPECT_EQ(pieces.front().heightRange.start, 0.0f);
        EXPECT_NEAR(pieces.back().heightRange.end, height, 1e-5f);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // An empty or reversed piece could still meet its neighbours end to end, so the size
            // is checked as well.
            EXPECT_GT(pieces[i].heightRange.Size(), 0.0f) << i;
            if (i > 0) {
                // Together with the checks on both ends this proves full cover. On a height of 4,
                // pieces 0 to 1, 1 to 3 and 3 to 4 pass; 0 to 1 followed by 1.2 to 4 leaves a gap
                // and 0.8 to 4 overlaps, and both fail.
                EXPECT_NEAR(pieces[i].heightRange.start, pieces[i - 1].heightRange.end, 1e-5f) << i;
            }
        }
    }
}

// A pipe part with two meshes, a tank skin and a separator tint, its choice in two saved text variables.
constexpr const char* kSkinnedPart = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "doubleVariables": {"saves": [{"name": "width", "save": true, "data": 2},
                                      {"name": "height", "save": true, "data": 3}]},
        "stringVariables": {"saves": [{"name": "colorTextureName", "save": true, "data": ""},
                                      {"name": "shapeTextureName", "save": true, "data": ""}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "SimplePipe", "fields": {"width_a": "width", "width_b": "width", "height_a": "0", "height_b": "height"}},
    {"type": "PipeMesh", "fields": {"textures": {"texture": {"colorTexture": "Plain_White", "shapeTexture": "Smooth"}}}},
    {"type": "SkinModule", "fields": {"skinTag": "Tank", "meshModules": ["", "Inner"],
        "colorTextureName": {"variableName": "colorTextureName"},
        "shapeTextureName": {"variableName": "shapeTextureName"}}},
    {"type": "SeparatorColor", "fields": {"height": {"variableName": "height"},
        "buildColor": [1, 0, 0, 1], "worldColor": [0, 0, 1, 1]}}],
  "children": [{"name": "Inner", "components": [
    {"type": "PipeMesh", "fields": {"textures": {"texture": {"colorTexture": "Plain_White", "shapeTexture": "Ribbed"}}}}]}]})";

// Follows one colour choice from the menu's options to the part's variable and meshes, through a
// save into a second part, and then through a save whose texture name is unknown.
TEST_F(PartTexturesTest, ASkinChoiceIsOfferedSavedAndMadeAgainWithTheSameLook) {
    engine::SceneObject* root = engine::TemplateLoader::LoadText(kSkinnedPart, "Skinned", "Skinned");
    // CreatePart finds templates by name in this map, so the key has to match fresh.name below.
    loader->parts["Skinned"] = root->GetComponent<Part>();
    PartSave fresh;
    fresh.name = "Skinned";
    Part* part = loader->CreatePart(fresh, nullptr, "Parts", PartCreationMode::Allow).part;
    ASSERT_NE(part, nullptr);
    SkinModule* skin = part->GetModules<SkinModule>().front();
    const std::vector<PipeMesh*> meshes = part->GetModules<PipeMesh>();
    // One mesh on the root and one on the child "Inner", the two that the skin module lists. The
    // count also makes meshes[1] valid further down.
    ASSERT_EQ(meshes.size(), 2u);

    // Only the tank's textures, in name order.
    std::vector<const PartTexture*> expected;
    // Walking the loader's map gives the expected order. The options are compared as pointers, so
    // they must be the loader's own layers and not copies.
    for (const auto& [name, asset] : loader->colorTextures)
        if (std::count(asset->tags.begin(), asset->tags.end(), "Tank"))
            expected.push_back(&asset->GetFirstTexture());
    EXPECT_EQ(skin->GetTextureOptions(SkinModule::kColorChannel), expected);
    // Before any choice is made, the skin reports the colour texture that the mesh was set up
    // with.
    EXPECT_EQ(skin->GetTexture(SkinModule::kColorChannel),
              &loader->colorTextures.at("Plain_White")->colorTex);

    // A choice lands in the variable and on both meshes; the inner keeps its own shape.
    skin->SetTexture(SkinModule::kColorChannel, &loader->colorTextures.at("Tank_Stripes")->colorTex);
    // The variable holds the asset's name, not a pointer, which is what lets the choice travel in
    // a save.
    EXPECT_EQ(part->variablesModule->stringVariables.GetVariable("colorTextureName")->Value(),
              "Tank_Stripes");
    for (const PipeMesh* mesh : meshes)
        EXPECT_EQ(mesh->textures.texture.colorTexture, loader->colorTextures.at("Tank_Stripes"));
    // Only the colour channel was set. The inner mesh started as "Ribbed" and the outer one as
    // "Smooth", so a shape copied from one to the other would show here.
    EXPECT_EQ(meshes[1]->textures.texture.shapeTexture, loader->shapeTextures.at("Ribbed"));
    // The part's text gives red as the build colour and blue as the world colour, so the result
    // tells which of the two was picked.
    EXPECT_EQ(part->GetModules<SeparatorColor>().front()->GetColor(), engine::Color::Blue())
        << "no interior view";

    // Saved and made again: the same look.
    const PartSave saved(*part);
    // A separate part made from the save alone, so nothing but the stored name can carry the
    // choice over.
    Part* again = loader->CreatePart(saved, nullptr, "Parts", PartCreationMode::Allow).part;
    for (const PipeMesh* mesh : again->GetModules<PipeMesh>())
        EXPECT_EQ(mesh->textures.texture.colorTexture, loader->colorTextures.at("Tank_Stripes"));

    // A name that is no longer installed: the meshes' own look, and the name is written back.
    PartSave uninstalled = saved;
    *uninstalled.TEXT_VARIABLES.Find("colorTextureName") = std::string("Removed_Pack_Paint");
    // The name was changed in a copy of the save and matches no loaded colour texture, so creation
    // has to succeed without it.
    Part* fallback = loader->CreatePart(uninstalled, nullptr, "Parts", PartCreationMode::Allow).part;
    for (const PipeMesh* mesh : fallback->GetModules<PipeMesh>())
        EXPECT_EQ(mesh->textures.texture.colorTexture, loader->colorTextures.at("Plain_White"));
    // Saving the fallback part must give back the unknown name and not "Plain_White"; otherwise
    // one load and save without the texture would lose the player's choice.
    EXPECT_EQ(*PartSave(*fallback).TEXT_VARIABLES.Find("colorTextureName"), "Removed_Pack_Paint");
}

}  // namespace
}  // namespace Tavo
