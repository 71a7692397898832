/*
 * Lists for each part texture type which members go into its JSON record, under which key and
 * through which converter. Each JsonRecord specialization hands out a compile-time tuple of field
 * descriptions, one form that serves both reading and writing. The keys are the file format:
 * renaming one cuts the field off from packs already written.
 */
#pragma once
#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonCodecField.h"
#include "src/foundation/io/JsonField.h"
#include "src/mods/HideFlagsField.h"
#include "src/mods/ShadowTextureNameConverter.h"
#include "src/mods/SpriteSkipConverter.h"
#include "src/mods/TextureFileConverter.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/ShapeTexture.h"

#include <string>
#include <tuple>
#include <vector>

// The JSON form of the part textures in texture packs. The built-in textures are read as templates; packs
// keep them as records whose image fields name files of the pack (TextureFileConverter). Every texture
// record also carries the engine object's "name", under which it is registered, and "hideFlags".

namespace Tavo {

// The picture is converted by TextureFileConverter, so the record holds only a file name, and
// reading it needs a current pack folder while images are converted.
template <>
struct JsonRecord<PerValueTexture> {
    static constexpr auto Members() {
        return std::tuple{CodecField<TextureFileConverter>("texture", &PerValueTexture::texture),
                          JsonField("ideal", &PerValueTexture::ideal)};
    }
};

// Plain fields without a converter of their own, here and in CenterData: how each is written
// depends on the type of the member alone.
template <>
struct JsonRecord<BorderData> {
    static constexpr auto Members() {
        return std::tuple{JsonField("uvSize", &BorderData::uvSize),
                          JsonField("sizeMode", &BorderData::sizeMode), JsonField("size", &BorderData::size)};
    }
};

template <>
struct JsonRecord<CenterData> {
    static constexpr auto Members() {
        return std::tuple{JsonField("mode", &CenterData::mode), JsonField("sizeMode", &CenterData::sizeMode),
                          JsonField("size", &CenterData::size),
                          JsonField("logoHeightPercent", &CenterData::logoHeightPercent),
                          JsonField("scaleLogoToFit", &CenterData::scaleLogoToFit)};
    }
};

// `icon` goes through SpriteSkipConverter: it is written as null, and reading it clears whatever
// sprite the object held before.
template <>
struct JsonRecord<PartTexture> {
    static constexpr auto Members() {
        return std::tuple{JsonField("textures", &PartTexture::textures),
                          JsonField("border_Bottom", &PartTexture::border_Bottom),
                          JsonField("border_Top", &PartTexture::border_Top),
                          JsonField("center", &PartTexture::center),
                          JsonField("fixedWidth", &PartTexture::fixedWidth),
                          JsonField("fixedWidthValue", &PartTexture::fixedWidthValue),
                          JsonField("flipToLight_X", &PartTexture::flipToLight_X),
                          JsonField("flipToLight_Y", &PartTexture::flipToLight_Y),
                          JsonField("metalTexture", &PartTexture::metalTexture),
                          CodecField<SpriteSkipConverter>("icon", &PartTexture::icon)};
    }
};

// The element type of the `segments` lists in the three asset records below, so a change here
// changes the form of all of them.
template <>
struct JsonRecord<TextureAssetBase::Segment> {
    static constexpr auto Members() {
        return std::tuple{JsonField("height", &TextureAssetBase::Segment::height),
                          JsonField("texture", &TextureAssetBase::Segment::texture)};
    }
};

// `name`, `multiple` and `segments` spell out the owner and value types. For a member inherited
// from a base, `&ColorTexture::name` is a pointer to a member of that base, and deduction would
// pick the base as the owner; the other fields of the tuple belong to ColorTexture.
template <>
struct JsonRecord<ColorTexture> {
    static constexpr auto Members() {
        return std::tuple{JsonField<ColorTexture, std::string>("name", &ColorTexture::name),
                          HideFlagsField<ColorTexture>{},
                          JsonField("colorTex", &ColorTexture::colorTex),
                          JsonField("tags", &ColorTexture::tags),
                          JsonField<ColorTexture, bool>("multiple", &ColorTexture::multiple),
                          JsonField<ColorTexture, std::vector<TextureAssetBase::Segment>>(
                              "segments", &ColorTexture::segments)};
    }
};

// `shadowTex` is a reference by name and not a nested record. The shadow textures must therefore
// be known before the shapes are read, or a shape ends up with no shadow, without an error.
template <>
struct JsonRecord<ShapeTexture> {
    static constexpr auto Members() {
        return std::tuple{JsonField<ShapeTexture, std::string>("name", &ShapeTexture::name),
                          HideFlagsField<ShapeTexture>{},
                          JsonField("shapeTex", &ShapeTexture::shapeTex),
                          CodecField<ShadowTextureNameConverter>("shadowTex", &ShapeTexture::shadowTex),
                          JsonField("tags", &ShapeTexture::tags),
                          JsonField<ShapeTexture, bool>("multiple", &ShapeTexture::multiple),
                          JsonField<ShapeTexture, std::vector<TextureAssetBase::Segment>>(
                              "segments", &ShapeTexture::segments)};
    }
};

// The `name` here is what a shape's "shadowTex" is matched against, so a shadow that is renamed is
// no longer found by shapes that still carry the old name. Unlike the color and shape records,
// this one has no "tags".
template <>
struct JsonRecord<ShadowTexture> {
    static constexpr auto Members() {
        return std::tuple{JsonField<ShadowTexture, std::string>("name", &ShadowTexture::name),
                          HideFlagsField<ShadowTexture>{}, JsonField("texture", &ShadowTexture::texture),
                          JsonField<ShadowTexture, bool>("multiple", &ShadowTexture::multiple),
                          JsonField<ShadowTexture, std::vector<TextureAssetBase::Segment>>(
                              "segments", &ShadowTexture::segments)};
    }
};

}  // namespace Tavo
