/*
 * Gives the field registry the names of the toolkit's enums, value types and components, each name
 * tied to an enumerator or a member. Register does this in one pass: the world-space text names
 * and the picture reader come first, then the enums, the plain value types and the components,
 * with Graphic and Selectable ahead of the types that build on them. ReadSprite is handed to the
 * resources as the reader for pictures wanted as a Sprite. Because fields are bound by member
 * pointer, a value written through one reaches the data without passing through the component's
 * setter.
 */
#include "engine/ui/UIFields.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/assets/AssetFile.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/widgets/DropDownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/InputCaret.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutProperties.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
namespace {

// Pictures named by UI fields (an image's sprite) are PNG or JPEG files among the resources.
std::shared_ptr<const Sprite> ReadSprite(const AssetFile& file) {
    // The span given to Decode only views this buffer, so it has to stay alive until the decoding
    // returns.
    const std::vector<std::byte> bytes = file.ReadBytes();
    std::string error;
    std::shared_ptr<Texture> texture =
        Texture::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
    // A null texture is the sign of failure. The decoder's message alone would not say which
    // picture was at fault, so the file's display path is put in front of it.
    if (!texture) throw AssetError(file.displayPath + ": " + error);
    // Named before the move below, since this pointer is empty once the sprite has taken the
    // texture. Texture and sprite get the same name, that of the file.
    texture->SetName(file.name);
    std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture));
    sprite->SetName(file.name);
    return sprite;
}

}  // namespace

// Reaches private members, which the components allow by making this class a friend, as
// LayoutGroup and ContentFitter do. A new component with private fields needs the same friend line
// as well as its entry here.
void UIFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a call made while this one is still running
    // returns at once. If something below throws, a later call does not try again.
    done = true;

    // Text alignment names come with the world-space text renderer.
    RenderFields::Register();
    // One reader serves all three extensions. A file ending in anything else is not tied to
    // sprites by this call.
    Resources::RegisterFileKind<Sprite>({".png", ".jpg", ".jpeg"}, ReadSprite);

    // For the enums the text and the enumerator are spelled alike, but they are independent:
    // renaming an enumerator in code leaves the text, and templates written with it, unchanged. A
    // new enumerator has no name in the registry until it is added to its list.
    FieldRegistry::Enum<LayoutAxis>(
        {{"Horizontal", LayoutAxis::Horizontal}, {"Vertical", LayoutAxis::Vertical}});
    FieldRegistry::Enum<CanvasRenderMode>({{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                           {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                           {"WorldSpace", CanvasRenderMode::WorldSpace}});
    FieldRegistry::Enum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    FieldRegistry::Enum<ImageFillMethod>({{"Horizontal", ImageFillMethod::Horizontal},
                                          {"Vertical", ImageFillMethod::Vertical},
                                          {"Radial90", ImageFillMethod::Radial90},
                                          {"Radial180", ImageFillMethod::Radial180},
                                          {"Radial360", ImageFillMethod::Radial360}});
    FieldRegistry::Enum<ContentFitMode>(
        {{"Unconstrained", ContentFitMode::Unconstrained}, {"PreferredSize", ContentFitMode::PreferredSize}});
    FieldRegistry::Enum<InputContentType>({{"Standard", InputContentType::Standard},
                                           {"IntegerNumber", InputContentType::IntegerNumber},
                                           {"DecimalNumber", InputContentType::DecimalNumber},
                                           {"Alphanumeric", InputContentType::Alphanumeric},
                                           {"Password", InputContentType::Password}});
    FieldRegistry::Enum<InputLineType>({{"SingleLine", InputLineType::SingleLine},
                                        {"MultiLineSubmit", InputLineType::MultiLineSubmit},
                                        {"MultiLineNewline", InputLineType::MultiLineNewline}});
    FieldRegistry::Enum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                          {"RightToLeft", SliderDirection::RightToLeft},
                                          {"BottomToTop", SliderDirection::BottomToTop},
                                          {"TopToBottom", SliderDirection::TopToBottom}});

    // RectOffset is the type of LayoutGroup's padding, so its four sides are described before the
    // component that holds one.
    FieldRegistry::Register<RectOffset>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    FieldRegistry::Register<DropDownOption>()
        .Field("text", &DropDownOption::text)
        .Field("image", &DropDownOption::image);

    // These five values are the whole registered state of a rectangle. Its resulting size, which
    // layout reads through rect(), is not a field of its own here.
    FieldRegistry::Register<RectTransform>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
    // The public names need not match the members: scaleFactor is stored in ownScale_ and
    // renderMode in mode_. When a member is renamed, change the pointer and keep the string, or
    // templates using the old name no longer match.
    FieldRegistry::Register<Canvas>()
        .Field("renderMode", &Canvas::mode_)
        .Field("worldCamera", &Canvas::camera_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("scaleFactor", &Canvas::ownScale_);
    FieldRegistry::Register<CanvasScaling>()
        .Field("referenceResolution", &CanvasScaling::referenceResolution_)
        .Field("matchWidthOrHeight", &CanvasScaling::match_);
    FieldRegistry::Register<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    // Has no fields to list, but registering the bare type still makes it known to the registry.
    FieldRegistry::Register<RectMask>();

    // The shared part of everything drawn. Image, RawImage, TextLabel and InputCaret name it as
    // their base below, so color and raycastTarget are listed once, here, and not repeated for
    // them.
    FieldRegistry::Register<Graphic>()
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_);
    // The fill fields are registered whatever the image's type is, so fillAmount can be given a
    // value on an image whose type is Simple or Sliced.
    FieldRegistry::Register<Image>()
        .Base<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("sliceBorder", &Image::border_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_);
    FieldRegistry::Register<RawImage>().Base<Graphic>().Field("uvRect", &RawImage::uvRect_);
    // The text and the settings that shape it are bound one by one and written without the label's
    // setters. The font is set from code instead.
    FieldRegistry::Register<TextLabel>()
        .Base<Graphic>()
        .Field("text", &TextLabel::text_)
        .Field("fontSize", &TextLabel::fontSize_)
        .Field("alignment", &TextLabel::alignment_)
        .Field("wrap", &TextLabel::wrap_)
        .Field("richText", &TextLabel::richText_)
        .Field("lineSpacing", &TextLabel::lineSpacing_)
        .Field("padding", &TextLabel::padding_);
    FieldRegistry::Register<InputCaret>().Base<Graphic>().Field("owner", &InputCaret::owner_);

    // The alignment is a TextAlignment, whose names come from the RenderFields call at the top.
    // The members children_, totals_ and signature_ are left out on purpose of their role: a
    // rebuild works them out for the group's own children, so values from another group would be
    // wrong for it.
    FieldRegistry::Register<LayoutGroup>()
        .Field("axis", &LayoutGroup::axis_)
        .Field("padding", &LayoutGroup::padding_)
        .Field("spacing", &LayoutGroup::spacing_)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Field("childControlWidth", &LayoutGroup::controlWidth_)
        .Field("childControlHeight", &LayoutGroup::controlHeight_)
        .Field("childForceExpandWidth", &LayoutGroup::expandWidth_)
        .Field("childForceExpandHeight", &LayoutGroup::expandHeight_);
    // Both modes start as Unconstrained, so a template that names neither leaves the rectangle's
    // size alone.
    FieldRegistry::Register<ContentFitter>()
        .Field("horizontalFit", &ContentFitter::horizontal_)
        .Field("verticalFit", &ContentFitter::vertical_);
    // Minimum, preferred and flexible sizes, the same three figures LayoutGroup reads for each
    // child whose size it controls, given separately for width and height.
    FieldRegistry::Register<LayoutProperties>()
        .Field("minWidth", &LayoutProperties::minWidth_)
        .Field("minHeight", &LayoutProperties::minHeight_)
        .Field("preferredWidth", &LayoutProperties::preferredWidth_)
        .Field("preferredHeight", &LayoutProperties::preferredHeight_)
        .Field("flexibleWidth", &LayoutProperties::flexibleWidth_)
        .Field("flexibleHeight", &LayoutProperties::flexibleHeight_);

    // The common base of the four widgets below, registered ahead of them; interactable is listed
    // here once for all of them.
    FieldRegistry::Register<Selectable>().Field("interactable", &Selectable::interactable_);
    // The text is bound as a bare member, so registration itself applies neither characterLimit
    // nor contentType to it. The name caretBlinkRate is stored in blinkRate_.
    FieldRegistry::Register<InputField>()
        .Base<Selectable>()
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("lineType", &InputField::lineType_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("caretColor", &InputField::caretColor_)
        .Field("selectionColor", &InputField::selectionColor_)
        .Field("caretWidth", &InputField::caretWidth_)
        .Field("caretBlinkRate", &InputField::blinkRate_);
    // The options use DropDownOption, described above with its text and image. The value is a
    // separate field, and nothing here checks it against the options.
    FieldRegistry::Register<DropDown>()
        .Base<Selectable>()
        .Field("options", &DropDown::options_)
        .Field("value", &DropDown::value_)
        .Field("captionText", &DropDown::caption_)
        .Field("captionImage", &DropDown::captionImage_)
        .Field("itemHeight", &DropDown::itemHeight_);
    FieldRegistry::Register<DropDownItem>()
        .Base<Selectable>()
        .Field("owner", &DropDownItem::owner_)
        .Field("index", &DropDownItem::index_);
    // Value, minimum and maximum are three independent fields at this level: nothing here clamps
    // the value to the range or rounds it when wholeNumbers is set.
    FieldRegistry::Register<Slider>()
        .Base<Selectable>()
        .Field("value", &Slider::value_)
        .Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fill_)
        .Field("handleRect", &Slider::handle_);
}

}  // namespace engine
