/*
 * Tells the engine's field registry which interface types exist and under which names their
 * fields, methods and enum values can be reached. InterfaceFields::Register is the single way in:
 * it runs once, lets the foundation, engine UI and translation fields register first, then works
 * through the groups below from enums to settings screens. Each entry pairs a string with a C++
 * member, and Base links a type to one entered earlier, so shared names are listed once. The only
 * state kept here is the flag that stops a second run.
 */
#include "src/ui/InterfaceFields.h"

#include "src/foundation/FoundationFields.h"
#include "src/input/BasicMenu.h"
#include "src/input/CloseMode.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStayData.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/MenuScreen.h"
#include "src/input/PointcastArea.h"
#include "src/input/PointerBlocker.h"
#include "src/input/Raycastable.h"
#include "src/input/ScreenManager.h"
#include "src/input/ScreenTracker.h"
#include "src/input/TouchInputManager.h"
#include "src/translations/TranslationFields.h"
#include "src/ui/layout/ChildrenLayoutElement.h"
#include "src/ui/layout/ClampToScreen.h"
#include "src/ui/layout/CycleCount.h"
#include "src/ui/layout/FlexWeights.h"
#include "src/ui/layout/FlexWeights2.h"
#include "src/ui/layout/HorizontalLayoutElement.h"
#include "src/ui/layout/LabelBesideValue.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/LayoutGroupElement.h"
#include "src/ui/layout/LayoutUpdateTarget.h"
#include "src/ui/layout/LayoutUpdateTrigger.h"
#include "src/ui/layout/ScaledTextElement.h"
#include "src/ui/layout/ScrollFrame.h"
#include "src/ui/layout/ScaledWrapperElement.h"
#include "src/ui/layout/SizeFollower.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/layout/SizeSyncGroup.h"
#include "src/ui/layout/SpaceDistributionMode.h"
#include "src/ui/layout/TextElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/layout/VerticalSizeLimitElement.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/menus/CancelButtonMode.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/AudioSettingsScreen.h"
#include "src/ui/menus/KeybindingElement.h"
#include "src/ui/menus/LanguageSettings.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/LoadMenuElement.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/menus/VideoSettingsPC.h"
#include "src/ui/menus/VideoSettingsScreen.h"
#include "src/ui/util/SizeSyncMode.h"
#include "src/ui/widgets/ArrowSide.h"
#include "src/ui/widgets/AttachWithArrow.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/ClampType.h"
#include "src/ui/widgets/ClickSceneEvent.h"
#include "src/ui/widgets/CycleButton.h"
#include "src/ui/widgets/DropTarget.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/HoldSceneEvent.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/KeyboardType.h"
#include "src/ui/widgets/LayoutMode.h"
#include "src/ui/widgets/MobileTextInput.h"
#include "src/ui/widgets/MoveData.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MoveType.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/OptionalFloat.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollButton.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/SizeAnimation.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "src/ui/widgets/ToastClip.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/ui/widgets/ValueSlider.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// Enum tables go in ahead of the types registered by the other functions here. Each value is
// paired with its name explicitly, so the order within a table carries no meaning, but an
// enumerator added in C++ has no name until it gets a line here as well.
void RegisterEnums() {
    FieldRegistry::Enum<CloseMode>(
        {{"None", CloseMode::None}, {"Current", CloseMode::Current}, {"Stack", CloseMode::Stack}});
    FieldRegistry::Enum<CancelButtonMode>({{"None", CancelButtonMode::None},
                                           {"Cancel", CancelButtonMode::Cancel},
                                           {"Close", CancelButtonMode::Close}});
    // The strings are ordinary text to the compiler. Renaming an enumerator breaks the build at
    // its right-hand side and leaves the string as it was, so data written with the old name keeps
    // its meaning unless the string is changed too.
    FieldRegistry::Enum<SizeSyncMode>({{"AverageChildSize", SizeSyncMode::AverageChildSize},
                                       {"MaxChildSize", SizeSyncMode::MaxChildSize},
                                       {"NoSizeChange", SizeSyncMode::NoSizeChange}});
    FieldRegistry::Enum<SpaceDistributionMode>({{"TakeAvailable", SpaceDistributionMode::TakeAvailable},
                                                {"DistributeEvenly", SpaceDistributionMode::DistributeEvenly},
                                                {"DistributeByUse", SpaceDistributionMode::DistributeByUse}});
    // Horizontal and Vertical are valid names next to the four single sides. Code that switches on
    // the side has to deal with all six; TutorialPopup::Make, for one, sends both of them through
    // its default case and puts the box on the left.
    FieldRegistry::Enum<ArrowSide>({{"Horizontal", ArrowSide::Horizontal},
                                    {"Vertical", ArrowSide::Vertical},
                                    {"Left", ArrowSide::Left},
                                    {"Right", ArrowSide::Right},
                                    {"Top", ArrowSide::Top},
                                    {"Bottom", ArrowSide::Bottom}});
    FieldRegistry::Enum<ClampType>(
        {{"None", ClampType::None}, {"Window", ClampType::Window}, {"Mask", ClampType::Mask}});
    FieldRegistry::Enum<KeyboardType>({{"Default", KeyboardType::Default},
                                       {"ASCIICapable", KeyboardType::ASCIICapable},
                                       {"NumberPad", KeyboardType::NumberPad},
                                       {"NamePhonePad", KeyboardType::NamePhonePad},
                                       {"EmailAddress", KeyboardType::EmailAddress}});
    FieldRegistry::Enum<LayoutMode>({{"Free", LayoutMode::Free},
                                     {"Horizontal", LayoutMode::Horizontal},
                                     {"Vertical", LayoutMode::Vertical}});
    // A new kind of movement needs its name added here. MoveData, registered further down, holds
    // the `type` field and the possible targets, so a kind that acts on something new needs a
    // field there too.
    FieldRegistry::Enum<MoveType>({{"RotationZ", MoveType::RotationZ},
                                   {"Scale", MoveType::Scale},
                                   {"Position", MoveType::Position},
                                   {"CenterOfMass", MoveType::CenterOfMass},
                                   {"CenterOfDrag", MoveType::CenterOfDrag},
                                   {"SpriteColor", MoveType::SpriteColor},
                                   {"ImageColor", MoveType::ImageColor},
                                   {"Active", MoveType::Active},
                                   {"Inactive", MoveType::Inactive},
                                   {"SoundVolume", MoveType::SoundVolume},
                                   {"AnchoredPosition", MoveType::AnchoredPosition},
                                   {"RotationXY", MoveType::RotationXY},
                                   {"FloatVariable", MoveType::FloatVariable},
                                   {"BoolVariable", MoveType::BoolVariable}});
}

// MenuScreen comes first because BasicMenu names it as Base, and so do MobileTextInput and several
// menus in the later functions. Moving this function behind RegisterWidgets or RegisterMenus would
// put those types ahead of their base.
void RegisterScreens() {
    // Method enters a member function under a name, as Field does a data member. Open, Close and
    // CloseStack are entered on the base, so the types that link to MenuScreen don't have to list
    // them again.
    FieldRegistry::Register<MenuScreen>()
        .Field("pauseWhileOpen", &MenuScreen::pauseWhileOpen)
        .Method("Open", &MenuScreen::Open)
        .Method("Close", &MenuScreen::Close)
        .Method("CloseStack", &MenuScreen::CloseStack);
    // Only what BasicMenu adds is listed. Through Base it also has pauseWhileOpen and the three
    // methods of MenuScreen.
    FieldRegistry::Register<BasicMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &BasicMenu::menuHolder)
        .Field("closeAnyway", &BasicMenu::closeAnyway)
        .Field("scroll", &BasicMenu::scroll);
    // No Base is declared here, so Close is entered for this type itself and has no tie to the
    // Close of MenuScreen.
    FieldRegistry::Register<GameInputScreen>()
        .Field("onOpen", &GameInputScreen::onOpen)
        .Field("onClose", &GameInputScreen::onClose)
        .Method("Close", &GameInputScreen::Close);
    // Both named methods close something. Which screen comes up at the start is given by the
    // initialScreen field rather than by a method.
    FieldRegistry::Register<ScreenManager>()
        .Field("selfInitialize", &ScreenManager::selfInitialize)
        .Field("initialScreen", &ScreenManager::initialScreen)
        .Method("CloseCurrent", &ScreenManager::CloseCurrent)
        .Method("CloseStack", &ScreenManager::CloseStack);
    // Registering a type without fields still makes the type known to the registry; it just offers
    // nothing to set by name. The same goes for TouchInputManager below and for TextAdapter and
    // TextBox among the widgets.
    FieldRegistry::Register<ScreenTracker>();
    FieldRegistry::Register<TouchInputManager>();
    FieldRegistry::Register<PointcastArea>().Field("areaRect", &PointcastArea::areaRect);
    FieldRegistry::Register<PointerBlocker>().Field("skipEnd", &PointerBlocker::skipEnd);
    // Button enters a skipRaycast as well, but declares no link to this type. The two entries are
    // independent, and a change to one has to be repeated in the other.
    FieldRegistry::Register<Raycastable>().Field("skipRaycast", &Raycastable::skipRaycast);
}

// Starts with helpers that stand alone, then enters the LayoutElement family from the root
// downwards, so that each Base is known before a type refers to it. The trigger and the
// size-sharing types close the list.
void RegisterLayout() {
    FieldRegistry::Register<LabelBesideValue>()
        .Field("label", &LabelBesideValue::label)
        .Field("value", &LabelBesideValue::value)
        .Field("spacing", &LabelBesideValue::spacing)
        .Field("minFontScale", &LabelBesideValue::minFontScale);
    FieldRegistry::Register<ScrollFrame>()
        .Field("content", &ScrollFrame::content)
        .Field("room", &ScrollFrame::room)
        .Field("reserved", &ScrollFrame::reserved)
        .Field("minHeight", &ScrollFrame::minHeight)
        .Field("padding", &ScrollFrame::padding);
    FieldRegistry::Register<CycleCount>().Field("cycleCount", &CycleCount::cycleCount);
    FieldRegistry::Register<FlexWeights>()
        .Field("horizontal", &FlexWeights::horizontal)
        .Field("vertical", &FlexWeights::vertical);
    // Same field names as FlexWeights, yet a type of its own. The pointers must name FlexWeights2,
    // and a field added to one of the two does not appear in the other.
    FieldRegistry::Register<FlexWeights2>()
        .Field("horizontal", &FlexWeights2::horizontal)
        .Field("vertical", &FlexWeights2::vertical);
    FieldRegistry::Register<ClampToScreen>()
        .Field("left", &ClampToScreen::left)
        .Field("right", &ClampToScreen::right)
        .Field("top", &ClampToScreen::top)
        .Field("bottom", &ClampToScreen::bottom);
    FieldRegistry::Register<LayoutUpdateTarget>().Field("toUpdate", &LayoutUpdateTarget::toUpdate);

    // The root of the layout family. `parent` is entered here alone, and the elements below get it
    // through Base, directly or by way of LayoutGroupElement or WrapperElement.
    FieldRegistry::Register<LayoutElement>().Field("parent", &LayoutElement::parent);
    FieldRegistry::Register<ChildrenLayoutElement>()
        .Base<LayoutElement>()
        .Field("layoutGroup", &ChildrenLayoutElement::layoutGroup)
        .Field("children", &ChildrenLayoutElement::children);
    // Holds what rows and columns have in common. A field that both should offer belongs here; one
    // meant for a single direction belongs on HorizontalLayoutElement or VerticalLayoutElement.
    FieldRegistry::Register<LayoutGroupElement>()
        .Base<LayoutElement>()
        .Field("layoutGroup", &LayoutGroupElement::layoutGroup)
        .Field("elements", &LayoutGroupElement::elements)
        .Field("sizeMode", &LayoutGroupElement::sizeMode)
        .Field("applySelfSizeX", &LayoutGroupElement::applySelfSizeX)
        .Field("applySelfSizeY", &LayoutGroupElement::applySelfSizeY)
        .Field("spaceDistributionMode", &LayoutGroupElement::spaceDistributionMode)
        .Field("takeAllAvailableSpace", &LayoutGroupElement::takeAllAvailableSpace)
        .Field("padding", &LayoutGroupElement::padding)
        .Field("spacing", &LayoutGroupElement::spacing);
    // Adds no names of its own. Its padding and spacing come from LayoutGroupElement and its
    // parent from LayoutElement, two Base steps up; VerticalLayoutElement works the same way.
    FieldRegistry::Register<HorizontalLayoutElement>().Base<LayoutGroupElement>();
    FieldRegistry::Register<VerticalLayoutElement>().Base<LayoutGroupElement>();
    FieldRegistry::Register<WrapperElement>()
        .Base<LayoutElement>()
        .Field("child", &WrapperElement::child)
        .Field("applySizeX", &WrapperElement::applySizeX)
        .Field("applySizeY", &WrapperElement::applySizeY);
    // Scaling is chosen per axis and separately for setting and getting a size, which makes four
    // fields. With child, applySizeX and applySizeY from WrapperElement and parent from
    // LayoutElement, the type answers to eight names in all. The underscores are part of the
    // names.
    FieldRegistry::Register<ScaledWrapperElement>()
        .Base<WrapperElement>()
        .Field("useScaleX_SetSize", &ScaledWrapperElement::useScaleX_SetSize)
        .Field("useScaleY_SetSize", &ScaledWrapperElement::useScaleY_SetSize)
        .Field("useScaleX_GetSize", &ScaledWrapperElement::useScaleX_GetSize)
        .Field("useScaleY_GetSize", &ScaledWrapperElement::useScaleY_GetSize);
    FieldRegistry::Register<TextElement>().Base<LayoutElement>().Field("dependency",
                                                                       &TextElement::dependency);
    // Linked to LayoutElement and not to TextElement, which is why `dependency` is entered a
    // second time here. A field added to TextElement's entry would not reach this type.
    FieldRegistry::Register<ScaledTextElement>()
        .Base<LayoutElement>()
        .Field("dependency", &ScaledTextElement::dependency)
        .Field("scaledSelfPadding", &ScaledTextElement::scaledSelfPadding);
    // applySizeX and applySizeY are spelled as on WrapperElement, and children as on
    // ChildrenLayoutElement, but none of them is shared: the only link upwards is to
    // LayoutElement.
    FieldRegistry::Register<SizeSyncElement>()
        .Base<LayoutElement>()
        .Field("horizontalSync", &SizeSyncElement::horizontalSync)
        .Field("verticalSync", &SizeSyncElement::verticalSync)
        .Field("applySizeX", &SizeSyncElement::applySizeX)
        .Field("applySizeY", &SizeSyncElement::applySizeY)
        .Field("children", &SizeSyncElement::children);
    FieldRegistry::Register<VerticalSizeLimitElement>()
        .Base<LayoutElement>()
        .Field("minVerticalSize", &VerticalSizeLimitElement::minVerticalSize)
        .Field("maxVerticalSize", &VerticalSizeLimitElement::maxVerticalSize);
    // Each cause of an update is a field of its own rather than a value of one enum, so several
    // can be chosen together, such as screenSizeChange along with rectChange.
    FieldRegistry::Register<LayoutUpdateTrigger>()
        .Field("element", &LayoutUpdateTrigger::element)
        .Field("screenSizeChange", &LayoutUpdateTrigger::screenSizeChange)
        .Field("rotationChange", &LayoutUpdateTrigger::rotationChange)
        .Field("enable", &LayoutUpdateTrigger::enable)
        .Field("frameUpdate", &LayoutUpdateTrigger::frameUpdate)
        .Field("frameEndUpdate", &LayoutUpdateTrigger::frameEndUpdate)
        .Field("rectChange", &LayoutUpdateTrigger::rectChange);

    using Reference = SizeFollower::Reference;
    // The alias only shortens the line; the registered type is SizeFollower::Reference. It goes in
    // here, ahead of SizeFollower itself, which is entered by InterfaceFields::Register right
    // after this function returns.
    FieldRegistry::Register<Reference>()
        .Field("reference", &Reference::reference)
        .Field("scale", &Reference::scale);
    FieldRegistry::Register<SizeSyncGroup>().Field("elements", &SizeSyncGroup::elements);
}

// Relies on RegisterScreens having run, since MobileTextInput is linked to MenuScreen. In turn it
// enters Button, which ToggleButton needs in the next function.
void RegisterWidgets() {
    // The switch is kept apart from the number, so a value of 0 that is enabled can be told from
    // no value at all. No special number has to be set aside to mean "unset".
    FieldRegistry::Register<OptionalFloat>()
        .Field("enabled", &OptionalFloat::enabled)
        .Field("value", &OptionalFloat::value);
    FieldRegistry::Register<SizeClamp>()
        .Field("minWidth", &SizeClamp::minWidth)
        .Field("maxWidth", &SizeClamp::maxWidth)
        .Field("minHeight", &SizeClamp::minHeight)
        .Field("maxHeight", &SizeClamp::maxHeight);

    // The base entry for ButtonPC below and for ToggleButton in the next function. Renaming a
    // string here therefore changes the name for all three types.
    FieldRegistry::Register<Button>()
        .Field("advancedBorder", &Button::advancedBorder)
        .Field("border", &Button::border)
        .Field("top", &Button::top)
        .Field("bottom", &Button::bottom)
        .Field("left", &Button::left)
        .Field("right", &Button::right)
        .Field("skipRaycast", &Button::skipRaycast)
        .Field("layoutPriority", &Button::layoutPriority)
        .Field("holdEvent", &Button::holdEvent)
        .Field("clickEvent", &Button::clickEvent)
        .Field("noClickSound", &Button::noClickSound)
        .Field("keepGlowOnInit", &Button::keepGlowOnInit)
        .Method("SetEnabled", &Button::SetEnabled);
    // The leading capitals in names such as ButtonText and OverColor are spelled as in the class,
    // unlike the fields of Button. SetSelected is added to the SetEnabled that comes with Button.
    FieldRegistry::Register<ButtonPC>()
        .Base<Button>()
        .Field("ButtonBackOver", &ButtonPC::ButtonBackOver)
        .Field("ButtonText", &ButtonPC::ButtonText)
        .Field("ButtonIcon", &ButtonPC::ButtonIcon)
        .Field("ButtonOverIcon", &ButtonPC::ButtonOverIcon)
        .Field("Color", &ButtonPC::Color)
        .Field("OverColor", &ButtonPC::OverColor)
        .Field("useLongClick", &ButtonPC::useLongClick)
        .Method("SetSelected", &ButtonPC::SetSelected);
    // Holds a button instead of being one: there is no Base link, so names such as clickEvent
    // belong to the object that `button` refers to and not to this type.
    FieldRegistry::Register<IconButton>()
        .Field("icon", &IconButton::icon)
        .Field("button", &IconButton::button)
        .Field("text", &IconButton::text);

    // Needs no field for its text to change: TutorialPopup::Make finds this component on the
    // hint's label and calls SetText on it in code.
    FieldRegistry::Register<TextAdapter>();
    FieldRegistry::Register<TextBox>();
    // A screen as well as a widget. Through MenuScreen it also answers to pauseWhileOpen, Open,
    // Close and CloseStack.
    FieldRegistry::Register<MobileTextInput>()
        .Base<MenuScreen>()
        .Field("holder", &MobileTextInput::holder)
        .Field("textField", &MobileTextInput::textField)
        .Field("toggleHolderActive", &MobileTextInput::toggleHolderActive)
        .Field("multiline", &MobileTextInput::multiline)
        .Field("characterLimit", &MobileTextInput::characterLimit)
        .Field("keyboardType", &MobileTextInput::keyboardType);

    // The displayed range is two flat fields. The underscore in displayedRange_Start and
    // displayedRange_End is part of the name and does not lead into a nested record.
    FieldRegistry::Register<FillSlider>()
        .Field("slider", &FillSlider::slider)
        .Field("percent", &FillSlider::percent)
        .Field("addAfterPercent", &FillSlider::addAfterPercent)
        .Field("valueRound", &FillSlider::valueRound)
        .Field("round", &FillSlider::round)
        .Field("displayedRange_Start", &FillSlider::displayedRange_Start)
        .Field("displayedRange_End", &FillSlider::displayedRange_End);
    FieldRegistry::Register<ValueSlider>()
        .Field("slider", &ValueSlider::slider)
        .Field("sliderTextField", &ValueSlider::sliderTextField)
        .Field("addAfterValue", &ValueSlider::addAfterValue)
        .Field("valueMultiplier", &ValueSlider::valueMultiplier);
    FieldRegistry::Register<ProgressBar>()
        .Field("bar", &ProgressBar::bar)
        .Field("countText", &ProgressBar::countText)
        .Field("percentText", &ProgressBar::percentText);

    FieldRegistry::Register<ScrollElement>()
        .Field("button", &ScrollElement::button)
        .Field("horizontal", &ScrollElement::horizontal)
        .Field("vertical", &ScrollElement::vertical)
        .Field("clampType", &ScrollElement::clampType)
        .Field("border", &ScrollElement::border)
        .Field("resetPositionAtEnable", &ScrollElement::resetPositionAtEnable)
        .Field("startPivot", &ScrollElement::startPivot)
        .Field("backupPivot", &ScrollElement::backupPivot)
        .Field("momentumDecayTime", &ScrollElement::momentumDecayTime);
    // Refers to the ScrollElement it works with through a field, so the tie is made on the
    // button's side; ScrollElement's entry lists no scroll buttons.
    FieldRegistry::Register<ScrollButton>()
        .Field("button", &ScrollButton::button)
        .Field("scrollElement", &ScrollButton::scrollElement)
        .Field("speed", &ScrollButton::speed);
    FieldRegistry::Register<SizeAnimation>()
        .Field("startSize", &SizeAnimation::startSize)
        .Field("endSize", &SizeAnimation::endSize)
        .Field("curve", &SizeAnimation::curve)
        .Field("forceUpdate", &SizeAnimation::forceUpdate);

    // TutorialPopup::Make switches this component off on its copy of the arrow popup and places
    // the box and arrow itself, borrowing only ArrowRotation. Changes to placement fields such as
    // preference or arrowSpacing should therefore not be expected to move tutorial hints.
    FieldRegistry::Register<AttachWithArrow>()
        .Field("menuArea", &AttachWithArrow::menuArea)
        .Field("menu", &AttachWithArrow::menu)
        .Field("title", &AttachWithArrow::title)
        .Field("arrow", &AttachWithArrow::arrow)
        .Field("arrowImage", &AttachWithArrow::arrowImage)
        .Field("titleImage", &AttachWithArrow::titleImage)
        .Field("backgroundImage", &AttachWithArrow::backgroundImage)
        .Field("preference", &AttachWithArrow::preference)
        .Field("preferentialSpacing", &AttachWithArrow::preferentialSpacing)
        .Field("arrowSpacing", &AttachWithArrow::arrowSpacing)
        .Method("Close", &AttachWithArrow::Close);
    FieldRegistry::Register<ToastClip>()
        .Field("scale", &ToastClip::scale)
        .Field("alpha", &ToastClip::alpha)
        .Field("offsetY", &ToastClip::offsetY);
    FieldRegistry::Register<MsgDrawer>()
        .Field("text", &MsgDrawer::text)
        .Field("msgAnimation", &MsgDrawer::msgAnimation)
        .Field("msgAnimationBig", &MsgDrawer::msgAnimationBig);

    // The scroll settings sit on the group next to its own scrollElement field, so one group
    // carries both how its elements are arranged and how the surrounding area scrolls.
    FieldRegistry::Register<ReorderingGroup>()
        .Field("elementsDifferInSize", &ReorderingGroup::elementsDifferInSize)
        .Field("layoutGroup", &ReorderingGroup::layoutGroup)
        .Field("heldHolder", &ReorderingGroup::heldHolder)
        .Field("positionIndicator", &ReorderingGroup::positionIndicator)
        .Field("layoutMode", &ReorderingGroup::layoutMode)
        .Field("holdOffset", &ReorderingGroup::holdOffset)
        .Field("extraElements", &ReorderingGroup::extraElements)
        .Field("scrollElement", &ReorderingGroup::scrollElement)
        .Field("scrollHorizontal", &ReorderingGroup::scrollHorizontal)
        .Field("scrollVertical", &ReorderingGroup::scrollVertical)
        .Field("scrollSpeed", &ReorderingGroup::scrollSpeed)
        .Field("scrollAreaMargin", &ReorderingGroup::scrollAreaMargin);
    // Lists no field for the group it belongs to, so the tie between a module and its
    // ReorderingGroup is not something that can be set by name here.
    FieldRegistry::Register<ReorderingModule>()
        .Field("button", &ReorderingModule::button)
        .Field("instantPickupOnPC", &ReorderingModule::instantPickupOnPC);
    FieldRegistry::Register<DropTarget>()
        .Field("button", &DropTarget::button)
        .Field("draggable", &DropTarget::draggable);
}

// Runs after RegisterWidgets because ToggleButton is linked to Button. Inside the function, parts
// precede the types that use them: MoveData before MoveModule, RadioGroup before RadioButton.
void RegisterAnimationAndSelection() {
    // One record serves all kinds of MoveType, so targets of different sorts stand side by side:
    // spriteRenderer, image, audioSource and the two variables. `type` tells the kinds apart, and
    // a record can leave fields unset that its kind has no use for.
    FieldRegistry::Register<MoveData>()
        .Field("type", &MoveData::type)
        .Field("offset", &MoveData::offset)
        .Field("transform", &MoveData::transform)
        .Field("spriteRenderer", &MoveData::spriteRenderer)
        .Field("image", &MoveData::image)
        .Field("X", &MoveData::X)
        .Field("Y", &MoveData::Y)
        .Field("gradient", &MoveData::gradient)
        .Field("audioSource", &MoveData::audioSource)
        .Field("floatVariable", &MoveData::floatVariable)
        .Field("boolVariable", &MoveData::boolVariable);
    // The time and targetTime values can be reached in two ways, as fields and through SetTime and
    // SetTargetTime. Keep both names in step when one of them changes.
    FieldRegistry::Register<MoveModule>()
        .Field("time", &MoveModule::time)
        .Field("targetTime", &MoveModule::targetTime)
        .Field("animationTime", &MoveModule::animationTime)
        .Field("unscaledTime", &MoveModule::unscaledTime)
        .Field("animationElements", &MoveModule::animationElements)
        .Method("Activate", &MoveModule::Activate)
        .Method("Toggle", &MoveModule::Toggle)
        .Method("SetTime", &MoveModule::SetTime)
        .Method("SetTargetTime", &MoveModule::SetTargetTime);
    // Values entered by name are not the only source for this type. TutorialPopup::Make adds the
    // component in code and gives it its own curve, so a different curve in the template data
    // would not alter a tutorial hint.
    FieldRegistry::Register<PopupAnimation>()
        .Field("size", &PopupAnimation::size)
        .Field("curve", &PopupAnimation::curve)
        .Field("popupDelay", &PopupAnimation::popupDelay)
        .Field("time", &PopupAnimation::time)
        .Field("closing", &PopupAnimation::closing)
        .Method("Disable", &PopupAnimation::Disable)
        .Method("SkipAnimation", &PopupAnimation::SkipAnimation);

    // Adds a single field to the whole list of Button, including its events and SetEnabled.
    FieldRegistry::Register<ToggleButton>().Base<Button>().Field("moveModule", &ToggleButton::moveModule);
    FieldRegistry::Register<RadioGroup>().Field("canBeUnselected", &RadioGroup::canBeUnselected);
    // Membership is set on the button through `group`; RadioGroup has no list of its buttons here.
    // ButtonSelectionGroup does it the other way round and lists its `buttons` on the group.
    FieldRegistry::Register<RadioButton>()
        .Field("group", &RadioButton::group)
        .Field("selectedIndicator", &RadioButton::selectedIndicator)
        .Field("loseSelectOnDisable", &RadioButton::loseSelectOnDisable)
        .Method("Select", &RadioButton::Select);
    FieldRegistry::Register<ButtonSelectionGroup>()
        .Field("buttons", &ButtonSelectionGroup::buttons)
        .Field("onSelectedChange", &ButtonSelectionGroup::onSelectedChange)
        .Method("SetSelectedIndex", &ButtonSelectionGroup::SetSelectedIndex);
    // Its SetSelectedIndex is separate from the method of the same name on ButtonSelectionGroup.
    // There is no link to Button either, so the names of Button don't apply to it.
    FieldRegistry::Register<CycleButton>()
        .Field("cycleEvent", &CycleButton::cycleEvent)
        .Field("text", &CycleButton::text)
        .Field("options", &CycleButton::options)
        .Method("SetSelectedIndex", &CycleButton::SetSelectedIndex);
}

// For Menu the strings differ from the C++ names: "read" stands for readMenu and "load" for
// loadMenu. Copying the member name into the string, as fits nearly everywhere else here, would
// change the outward name. The menus that follow link to MenuScreen, so RegisterScreens has to
// come first.
void RegisterMenus() {
    // The registry's own members carry a suffix in code only: the statics hold the plain names.
    FieldRegistry::Register<Menu>()
        .Field("read", &Menu::readMenu)
        .Field("settings", &Menu::settingsMenu)
        .Field("textInput", &Menu::textInputMenu)
        .Field("options", &Menu::optionsMenu)
        .Field("loading", &Menu::loadingMenu)
        .Field("load", &Menu::loadMenu);
    // A row carries both a reorderingModule and a radioButton. LoadMenu has the fields on its side
    // to go with them, reorderingGroup and savesGroup.
    FieldRegistry::Register<LoadMenuElement>()
        .Field("button", &LoadMenuElement::button)
        .Field("text", &LoadMenuElement::text)
        .Field("reorderingModule", &LoadMenuElement::reorderingModule)
        .Field("radioButton", &LoadMenuElement::radioButton);
    // Load, Import, Rename and Delete each have a method and a button field. An action added to
    // this menu needs an entry of both sorts to match the others.
    FieldRegistry::Register<LoadMenu>()
        .Base<MenuScreen>()
        .Field("holder", &LoadMenu::holder)
        .Field("loadFilesHolder", &LoadMenu::loadFilesHolder)
        .Field("scrollElement", &LoadMenu::scrollElement)
        .Field("reorderingGroup", &LoadMenu::reorderingGroup)
        .Field("savesGroup", &LoadMenu::savesGroup)
        .Field("elementPrefab", &LoadMenu::elementPrefab)
        .Field("title", &LoadMenu::title)
        .Field("loadButtonText", &LoadMenu::loadButtonText)
        .Field("deleteButton", &LoadMenu::deleteButton)
        .Field("loadButton", &LoadMenu::loadButton)
        .Field("renameButton", &LoadMenu::renameButton)
        .Field("importButton", &LoadMenu::importButton)
        .Method("Load", &LoadMenu::Load)
        .Method("Import", &LoadMenu::Import)
        .Method("Rename", &LoadMenu::Rename)
        .Method("Delete", &LoadMenu::Delete);
    // Close is entered on this type itself although MenuScreen already brings one, so the name is
    // tied to MessageMenu::Close. The other menus in this function rely on the entry of their
    // base.
    FieldRegistry::Register<MessageMenu>()
        .Base<MenuScreen>()
        .Field("holder", &MessageMenu::holder)
        .Field("background", &MessageMenu::background)
        .Field("closeButtonBlack", &MessageMenu::closeButtonBlack)
        .Field("closeButtonTranslucent", &MessageMenu::closeButtonTranslucent)
        .Field("text", &MessageMenu::text)
        .Field("menuTransform", &MessageMenu::menuTransform)
        .Method("Close", &MessageMenu::Close);
    // Lists no methods, so what can be called by name on it comes from MenuScreen.
    FieldRegistry::Register<OptionsMenu>()
        .Base<MenuScreen>()
        .Field("holder", &OptionsMenu::holder)
        .Field("closeButton", &OptionsMenu::closeButton)
        .Field("closeButtonText", &OptionsMenu::closeButtonText)
        .Field("holderTemplate", &OptionsMenu::holderTemplate)
        .Field("contentHolder", &OptionsMenu::contentHolder)
        .Field("scroll", &OptionsMenu::scroll);
    FieldRegistry::Register<TextInputElement>()
        .Field("titleText", &TextInputElement::titleText)
        .Field("titleTextHolder", &TextInputElement::titleTextHolder)
        .Field("textBox", &TextInputElement::textBox);
    // Confirm, CancelTextInputMenu and CloseTextBox stand beside the Close inherited from
    // MenuScreen. They are four separate names, and data has to use the one it means.
    FieldRegistry::Register<TextInputMenu>()
        .Base<MenuScreen>()
        .Field("elementTemplate", &TextInputMenu::elementTemplate)
        .Field("cancelButtonText", &TextInputMenu::cancelButtonText)
        .Field("confirmButtonText", &TextInputMenu::confirmButtonText)
        .Field("holder", &TextInputMenu::holder)
        .Field("elementsParent", &TextInputMenu::elementsParent)
        .Method("Confirm", &TextInputMenu::Confirm)
        .Method("CancelTextInputMenu", &TextInputMenu::CancelTextInputMenu)
        .Method("CloseTextBox", &TextInputMenu::CloseTextBox);
    // The field is called menuHolder here and on BasicMenu, but holder on LoadMenu, MessageMenu,
    // OptionsMenu and TextInputMenu. The spellings are not interchangeable.
    FieldRegistry::Register<LoadingMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &LoadingMenu::menuHolder)
        .Field("text", &LoadingMenu::text)
        .Field("loader", &LoadingMenu::loader);
    FieldRegistry::Register<ElementGenerator>()
        .Field("defaultButton", &ElementGenerator::defaultButton)
        .Field("defaultText", &ElementGenerator::defaultText);
}

// None of these types is linked to MenuScreen, so Open and Close can't be reached through them by
// name, not even through those called screens.
void RegisterSettingsScreens() {
    FieldRegistry::Register<KeybindingElement>()
        .Field("button", &KeybindingElement::button)
        .Field("text", &KeybindingElement::text);
    FieldRegistry::Register<KeybindingsPC>()
        .Field("bindingTemplate", &KeybindingsPC::bindingTemplate)
        .Field("spaceTemplate", &KeybindingsPC::spaceTemplate)
        .Field("textTemplate", &KeybindingsPC::textTemplate)
        .Field("keybindingsHolder", &KeybindingsPC::keybindingsHolder)
        .Method("ResetKeybindings", &KeybindingsPC::ResetKeybindings);
    FieldRegistry::Register<VideoSettingsScreen>()
        .Field("autoRotate", &VideoSettingsScreen::autoRotate)
        .Field("shakesToggle", &VideoSettingsScreen::shakesToggle)
        .Field("fxaaToggle", &VideoSettingsScreen::fxaaToggle)
        .Field("menuScaleSlider", &VideoSettingsScreen::menuScaleSlider)
        .Field("menuOpacitySlider", &VideoSettingsScreen::menuOpacitySlider)
        .Field("conicSectionsCountSlider", &VideoSettingsScreen::conicSectionsCountSlider)
        .Field("fpsText", &VideoSettingsScreen::fpsText)
        .Field("settingsMenuSizer", &VideoSettingsScreen::settingsMenuSizer)
        .Field("fxaaHolder", &VideoSettingsScreen::fxaaHolder)
        .Method("OpenFPSMenu", &VideoSettingsScreen::OpenFPSMenu);
    // Entered apart from VideoSettingsScreen, with no shared base. Similar settings have different
    // names, such as menuScaleSlider there and uiScaleSlider here, while conicSectionsCountSlider
    // is the same in both. A setting meant for both needs a field in each.
    FieldRegistry::Register<VideoSettingsPC>()
        .Field("windowModeDropdown", &VideoSettingsPC::windowModeDropdown)
        .Field("videoResolutionDropdown", &VideoSettingsPC::videoResolutionDropdown)
        .Field("verticalSyncDropdown", &VideoSettingsPC::verticalSyncDropdown)
        .Field("fpsDropdown", &VideoSettingsPC::fpsDropdown)
        .Field("shakesDropdown", &VideoSettingsPC::shakesDropdown)
        .Field("antiAliasingDropdown", &VideoSettingsPC::antiAliasingDropdown)
        .Field("uiScaleSlider", &VideoSettingsPC::uiScaleSlider)
        .Field("uiOpacitySlider", &VideoSettingsPC::uiOpacitySlider)
        .Field("conicSectionsCountSlider", &VideoSettingsPC::conicSectionsCountSlider);
    FieldRegistry::Register<AudioSettingsScreen>()
        .Field("soundSlider", &AudioSettingsScreen::soundSlider)
        .Field("musicSlider", &AudioSettingsScreen::musicSlider);
    // The selector is opened by a method and the dropdown is a field, so this one type has names
    // for both ways of choosing a language.
    FieldRegistry::Register<LanguageSettings>()
        .Field("languageName", &LanguageSettings::languageName)
        .Field("languageDropdown", &LanguageSettings::languageDropdown)
        .Method("OpenLanguageSelector", &LanguageSettings::OpenLanguageSelector);
}

}  // namespace

// Registers everything once, however often it is called. The order matters: bases go in before the
// types linked to them, so screens precede widgets and menus, and widgets precede the function
// that enters ToggleButton. SizeFollower is entered in this body instead of a helper because
// offset_ and minimumSize_ are its own members, and a member of InterfaceFields can be granted
// access that the free functions above don't have.
void InterfaceFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that came back here during registration would return
    // at once instead of starting over.
    done = true;

    // The shared groups go in ahead of the types of this interface. They sit behind the flag too,
    // so this function calls each of them only once.
    FoundationFields::Register();
    engine::UIFields::Register();
    TranslationFields::Register();

    RegisterEnums();
    RegisterScreens();
    RegisterLayout();
    // Here, as its offset and minimum are its own to guard at run time.
    FieldRegistry::Register<SizeFollower>()
        .Field("horizontalReferences", &SizeFollower::horizontalReferences)
        .Field("verticalReferences", &SizeFollower::verticalReferences)
        .Field("layoutsToUpdate", &SizeFollower::layoutsToUpdate)
        .Field("syncGroup", &SizeFollower::syncGroup)
        .Field("offset", &SizeFollower::offset_)
        .Field("minimumSize", &SizeFollower::minimumSize_);
    // From here on the types build on what is already entered: MobileTextInput on MenuScreen, then
    // ToggleButton on Button, then the menus on MenuScreen again. A new type with a Base belongs
    // after the call that registers that base.
    RegisterWidgets();
    RegisterAnimationAndSelection();
    RegisterMenus();
    // Names no Base at all, so of the calls here it depends least on its place.
    RegisterSettingsScreens();
}

}  // namespace Tavo
