/*
 * Describes the data types behind the looks of parts to the field registry, pairing each text name
 * with a member or an enum value. Register runs three groups in turn: textures with the pipe
 * mesh's texture settings, then colours, then skins. Within a group, a base type is registered
 * ahead of the types that name it in Base. Nothing is read or drawn here; the calls only fill the
 * registry, so it has to happen before data that uses these names is loaded.
 */
#include "src/parts/rendering/PartLooksFields.h"

#include "src/parts/rendering/BasicTexture.h"
#include "src/parts/rendering/BuildColor.h"
#include "src/parts/rendering/Color2.h"
#include "src/parts/rendering/ColorModule.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/CompositeColor.h"
#include "src/parts/rendering/CustomColor.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/SeparatorColor.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/parts/rendering/StrutTexModule.h"
#include "src/parts/rendering/TextureSelector.h"

#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Sprite.h"

namespace Tavo {

namespace {

using engine::FieldRegistry;

// Each string in this file repeats the name of its member or enum value letter by letter,
// underscores and capitals included. The compiler checks the member pointers but not the strings:
// a renamed member stops the build, while a changed string compiles and no longer matches the data
// that uses the old name.
void RegisterTextures() {
    FieldRegistry::Enum<SizeMode>({{"Aspect", SizeMode::Aspect}, {"Fixed", SizeMode::Fixed}});
    // An enum is listed value by value, so a new value needs its own pair here before data can
    // name it.
    FieldRegistry::Enum<CenterMode>(
        {{"Stretch", CenterMode::Stretch}, {"Logo", CenterMode::Logo}, {"Tile", CenterMode::Tile}});
    // Small records come ahead of PartTexture, whose fields include the list of textures, both
    // borders and the centre.
    FieldRegistry::Register<PerValueTexture>()
        .Field("texture", &PerValueTexture::texture)
        .Field("ideal", &PerValueTexture::ideal);
    FieldRegistry::Register<BorderData>()
        .Field("uvSize", &BorderData::uvSize)
        .Field("sizeMode", &BorderData::sizeMode)
        .Field("size", &BorderData::size);
    FieldRegistry::Register<CenterData>()
        .Field("mode", &CenterData::mode)
        .Field("sizeMode", &CenterData::sizeMode)
        .Field("size", &CenterData::size)
        .Field("logoHeightPercent", &CenterData::logoHeightPercent)
        .Field("scaleLogoToFit", &CenterData::scaleLogoToFit);
    // A member added to PartTexture stays unknown to the registry until it gets a Field line here;
    // the same goes for the other records.
    FieldRegistry::Register<PartTexture>()
        .Field("textures", &PartTexture::textures)
        .Field("border_Bottom", &PartTexture::border_Bottom)
        .Field("border_Top", &PartTexture::border_Top)
        .Field("center", &PartTexture::center)
        .Field("fixedWidth", &PartTexture::fixedWidth)
        .Field("fixedWidthValue", &PartTexture::fixedWidthValue)
        .Field("flipToLight_X", &PartTexture::flipToLight_X)
        .Field("flipToLight_Y", &PartTexture::flipToLight_Y)
        .Field("metalTexture", &PartTexture::metalTexture)
        .Field("icon", &PartTexture::icon);
    // A nested type is registered under its full C++ type, separately from the type around it.
    FieldRegistry::Register<TextureAssetBase::Segment>()
        .Field("height", &TextureAssetBase::Segment::height)
        .Field("texture", &TextureAssetBase::Segment::texture);
    // Holds the fields common to the colour, shape and shadow textures below, which therefore list
    // only what they add. A field moved between this base and one of them must move here as well.
    FieldRegistry::Register<TextureAssetBase>()
        .Field("multiple", &TextureAssetBase::multiple)
        .Field("segments", &TextureAssetBase::segments);
    FieldRegistry::Register<ColorTexture>()
        .Base<TextureAssetBase>()
        .Field("colorTex", &ColorTexture::colorTex)
        .Field("tags", &ColorTexture::tags);
    FieldRegistry::Register<ShapeTexture>()
        .Base<TextureAssetBase>()
        .Field("shapeTex", &ShapeTexture::shapeTex)
        .Field("shadowTex", &ShapeTexture::shadowTex)
        .Field("tags", &ShapeTexture::tags);
    FieldRegistry::Register<ShadowTexture>().Base<TextureAssetBase>().Field("texture",
                                                                            &ShadowTexture::texture);
    // Both flip flags belong to the layer, so the colour, shape and shadow entries of BasicTexture
    // aren't given flags of their own at that level.
    FieldRegistry::Register<BasicTexture::Layer>()
        .Field("texture", &BasicTexture::Layer::texture)
        .Field("flipToLight_X", &BasicTexture::Layer::flipToLight_X)
        .Field("flipToLight_Y", &BasicTexture::Layer::flipToLight_Y);
    // Registered without a Base, unlike ColorTexture, ShapeTexture and ShadowTexture, so
    // "multiple" and "segments" aren't among its fields.
    FieldRegistry::Register<BasicTexture>()
        .Field("colorTex", &BasicTexture::colorTex)
        .Field("shapeTex", &BasicTexture::shapeTex)
        .Field("shadowTex", &BasicTexture::shadowTex);
    FieldRegistry::Register<TextureSelector>()
        .Field("colorTexture", &TextureSelector::colorTexture)
        .Field("shapeTexture", &TextureSelector::shapeTexture);
    FieldRegistry::Enum<PipeMesh::KeyMode>(
        {{"Single", PipeMesh::KeyMode::Single}, {"Multiple", PipeMesh::KeyMode::Multiple}});
    FieldRegistry::Enum<PipeMesh::WidthMode>(
        {{"Standard", PipeMesh::WidthMode::Standard}, {"Composed", PipeMesh::WidthMode::Composed}});
    FieldRegistry::Register<PipeMesh::TextureKey>()
        .Field("texture", &PipeMesh::TextureKey::texture)
        .Field("height", &PipeMesh::TextureKey::height);
    // The single texture and the list are separate fields, "texture" and "textures", which differ
    // by one letter; PipeMesh::Colors has the same pair in "color" and "colors".
    FieldRegistry::Register<PipeMesh::Textures>()
        .Field("textureMode", &PipeMesh::Textures::textureMode)
        .Field("texture", &PipeMesh::Textures::texture)
        .Field("textures", &PipeMesh::Textures::textures)
        .Field("widthMode", &PipeMesh::Textures::widthMode)
        .Field("width", &PipeMesh::Textures::width);
}

void RegisterColors() {
    // The two ends of a colour pair are registered as one record with its own field names.
    FieldRegistry::Register<Color2>().Field("start", &Color2::start).Field("end", &Color2::end);
    FieldRegistry::Enum<PipeMesh::ColorSelector::SourceType>(
        {{"Local", PipeMesh::ColorSelector::SourceType::Local},
         {"Module", PipeMesh::ColorSelector::SourceType::Module}});
    // Both sources have a field, colorBasic and colorModule, next to the type that has the values
    // Local and Module.
    FieldRegistry::Register<PipeMesh::ColorSelector>()
        .Field("type", &PipeMesh::ColorSelector::type)
        .Field("colorBasic", &PipeMesh::ColorSelector::colorBasic)
        .Field("colorModule", &PipeMesh::ColorSelector::colorModule);
    FieldRegistry::Register<PipeMesh::ColorKey>()
        .Field("color", &PipeMesh::ColorKey::color)
        .Field("height", &PipeMesh::ColorKey::height);
    FieldRegistry::Register<PipeMesh::Colors>()
        .Field("mode", &PipeMesh::Colors::mode)
        .Field("color", &PipeMesh::Colors::color)
        .Field("colors", &PipeMesh::Colors::colors);
    // Has no fields of its own, but is registered so that the four colour types below can name it
    // as their base.
    FieldRegistry::Register<ColorModule>();
    FieldRegistry::Register<CustomColor>().Base<ColorModule>().Field("color", &CustomColor::color);
    FieldRegistry::Register<CompositeColor>().Base<ColorModule>().Field("colors", &CompositeColor::colors);
    FieldRegistry::Register<BuildColor>().Base<ColorModule>().Field("buildColor", &BuildColor::buildColor);
    // A new colour source follows this pattern: its own registration, the link to ColorModule,
    // then the fields it adds.
    FieldRegistry::Register<SeparatorColor>()
        .Base<ColorModule>()
        .Field("buildColor", &SeparatorColor::buildColor)
        .Field("worldColor", &SeparatorColor::worldColor)
        .Field("height", &SeparatorColor::height)
        .Field("onToggleInterior", &SeparatorColor::onToggleInterior);
}

void RegisterSkins() {
    // SkinModule and StrutTexModule stand alone, with no Base link, so the fields listed are all
    // that is registered for them.
    FieldRegistry::Register<SkinModule>()
        .Field("skinTag", &SkinModule::skinTag)
        .Field("meshModules", &SkinModule::meshModules)
        .Field("colorTextureName", &SkinModule::colorTextureName)
        .Field("shapeTextureName", &SkinModule::shapeTextureName)
        .Field("disableColorSelect", &SkinModule::disableColorSelect)
        .Field("disableShapeSelect", &SkinModule::disableShapeSelect);
    FieldRegistry::Register<StrutTexModule>()
        .Field("reference", &StrutTexModule::reference)
        .Field("input", &StrutTexModule::input)
        .Field("output", &StrutTexModule::output);
}

}  // namespace

// The one entry point; the three group functions are local to this source file, so a new group
// must be called from here.
void PartLooksFields::Register() {
    RegisterTextures();
    RegisterColors();
    RegisterSkins();
}

}  // namespace Tavo
