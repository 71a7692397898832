/*
 * Fills the part picker: it sorts the loader's part variants into categories, shows one category
 * at a time as headings and icons, and connects each icon to dragging, scrolling and the part
 * menu. BuildCategories runs at start and opens the first category, through the menu if there is
 * one and directly otherwise. OpenCategory then discards the icons on display and has CreateIcons
 * make new ones. The parts behind the icons are kept in createdParts by name ID and reused when a
 * category is opened again.
 */
#include "src/builds/PickGrid.h"

#include "src/app/Base.h"
#include "src/app/services/BuildUIPositioner.h"
#include "src/career/CareerManager.h"
#include "src/audio/SoundPlayer.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickIcon.h"
#include "src/builds/PickIconHandler.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/PickCategory.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/translations/TranslationField.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstddef>

namespace Tavo {

namespace {

std::string PickCategoryName(const Part& part) {
    const TranslationField* field = part.pickCategoryName.Field();
    return field ? field->ToText() : std::string();
}

}  // namespace

bool PickGrid::IsShown() const {
    return sceneObject()->activeInHierarchy();
}

// The point is first moved to the picker's own depth and then into the area's local space, because
// rect() is expressed in local coordinates. Without a positioner or a drop area no point counts as
// inside.
bool PickGrid::InsideDropArea(engine::Vector2 worldPoint) const {
    const BuildUIPositioner* place = positioner.Get();
    const engine::RectTransform* area = place ? place->dropArea.Get() : nullptr;
    if (!area) return false;
    const float z = transform()->position().z;
    const engine::Vector3 atDepth = place->SetZ_WorldSpace({worldPoint.x, worldPoint.y, 0.0f}, z);
    const engine::Vector3 local = area->transform()->InverseTransformPoint(atDepth);
    return area->rect().Contains(local.XY());
}

void PickGrid::OnStart() {
    if (backgroundButton)
        backgroundButton->onHold +=
            engine::Handler<const InputStayData&>::Bind(this, &PickGrid::ScrollByDrag);
    BuildCategories();
}

// The popup is not part of this object, so it is closed explicitly when the picker is disabled.
void PickGrid::OnDisable() {
    partMenuState.Close();
}

void PickGrid::BuildCategories() {
    const PartsLoader* loader = Base::partsLoader.Get();
    std::vector<std::shared_ptr<CategoryParts>> found;
    // Finds the category for a tag or makes it on first use. The returned reference stays valid
    // while the vector grows, since the vector moves shared pointers and not the categories
    // themselves.
    const auto categoryOf = [&found](const std::shared_ptr<const PickCategory>& tag) -> CategoryParts& {
        for (const auto& category : found)
            if (category->tag == tag) return *category;
        auto made = std::make_shared<CategoryParts>();
        made->tag = tag;
        found.push_back(made);
        return *made;
    };
    if (loader)
        for (const auto& [name, variant] : loader->partVariants) {
            // Unavailable variants are still stored, with listed set to false. CreateIcons passes
            // over them, and they do not keep a category alive below. A variant with two tags gets
            // an entry in both categories.
            const bool listed = CareerManager::PartAvailable(variant);
            for (const PickTag& pickTag : variant.GetPickTags()) {
                if (!pickTag.tag) {
                    // One bad part must not empty the whole picker: skip it and go on.
                    engine::Log::Error("The part " + variant.part->sceneObject()->name() +
                                       " has a pick tag without a category; that tag is skipped");
                    continue;
                }
                // A tag missing from the configured order is appended in the order it is met.
                // Every category found therefore has a position, and the index lookup below never
                // runs off the end.
                if (std::find(categoryOrder.begin(), categoryOrder.end(), pickTag.tag) == categoryOrder.end())
                    categoryOrder.push_back(pickTag.tag);
                categoryOf(pickTag.tag).parts.push_back({listed, variant});
            }
        }
    std::erase_if(found, [](const auto& category) { return !category->AnyListed(); });
    // Higher priority comes first, and the stable sort keeps the loader's order among equals:
    // priorities 5, 9, 5 become 9, 5, 5 with the two fives in their former order.
    for (const auto& category : found)
        std::stable_sort(
            category->parts.begin(), category->parts.end(),
            [tag = category->tag.get()](const CategoryParts::Entry& a, const CategoryParts::Entry& b) {
                return a.variant.GetPickPriority(tag) > b.variant.GetPickPriority(tag);
            });
    const auto indexOf = [this](const CategoryParts& category) {
        return std::find(categoryOrder.begin(), categoryOrder.end(), category.tag) - categoryOrder.begin();
    };
    std::stable_sort(found.begin(), found.end(),
                     [&indexOf](const auto& a, const auto& b) { return indexOf(*a) < indexOf(*b); });
    categories = found;
    PickCategoryMenu* menu = categoriesMenu.Get();
    if (menu) {
        // The menu needs this pointer before SelectCategory below, which opens the category
        // through it.
        menu->pickGrid = this;
        menu->SetupElements(categories);
    }
    if (categories.empty()) return;
    if (menu)
        menu->SelectCategory(categories.front());
    else
        OpenCategory(*categories.front());
}

void PickGrid::OpenCategory(const CategoryParts& category) {
    // Guards against re-entry: a call that arrives while the lists are being torn down and
    // refilled is dropped, not queued.
    if (opening) return;
    opening = true;
    current = category.tag;
    for (const engine::Ref<PickIcon>& icon : pickIcons)
        if (icon) engine::Destroy(icon->sceneObject());
    for (const engine::Ref<engine::SceneObject>& heading : headerTexts)
        if (heading) engine::Destroy(heading.Get());
    pickIcons.clear();
    headerTexts.clear();
    icons.clear();
    CreateIcons(category);
    if (scrollElement) scrollElement->ResetPosition();
    // The flag is lowered before the listeners run, so a listener may itself open another
    // category.
    opening = false;
    onIconsChanged.Invoke();
}

// Headings mark runs of equal names and are not collected into groups. Names A, A, B, A give the
// headings A, B, A, so parts that share a heading must be adjacent after the priority sort. A part
// without a name gets no heading and also ends the run, so A after it is announced again.
void PickGrid::CreateIcons(const CategoryParts& category) {
    std::string previous;
    for (const CategoryParts::Entry& entry : category.parts) {
        if (!entry.listed || !entry.variant.part) continue;
        const std::string heading = PickCategoryName(*entry.variant.part);
        if (!heading.empty() && (previous.empty() || heading != previous)) AddHeading(heading);
        previous = heading;
        AddIcon(entry.variant);
    }
}

void PickGrid::AddHeading(const std::string& text) {
    if (!headingTemplate) return;
    engine::SceneObject* heading = engine::CloneObject(
        *headingTemplate.Get(), pickIconsHolder ? pickIconsHolder->transform() : transform());
    heading->SetActive(true);
    if (auto* label = heading->GetComponentInChildren<TextAdapter>(true)) label->SetText(text);
    headerTexts.push_back(heading);
}

// Returns the cached part for this variant, or creates it. A cached entry whose part has since
// been destroyed fails the second check and is replaced by a new part. The part rests inactive
// between uses; null means there was no loader or it made nothing.
Part* PickGrid::IconPart(const VariantRef& variant) {
    const std::string id = variant.GetNameID();
    if (const auto at = createdParts.find(id); at != createdParts.end() && at->second)
        return at->second.Get();
    PartsLoader* loader = Base::partsLoader.Get();
    Part* part = loader ? loader->CreatePart(variant, true) : nullptr;
    if (!part) return nullptr;
    if (iconPartsHolder) part->transform()->SetParent(iconPartsHolder->transform(), false);
    part->sceneObject()->SetActive(false);
    createdParts[id] = part;
    return part;
}

void PickGrid::AddIcon(const VariantRef& variant) {
    if (!iconTemplate) return;
    engine::SceneObject* object = engine::CloneObject(
        *iconTemplate->sceneObject(), pickIconsHolder ? pickIconsHolder->transform() : transform());
    object->SetName("Icon: " + variant.part->sceneObject()->name());
    object->SetActive(true);
    PickIcon* icon = object->GetComponent<PickIcon>();
    // Recorded before the steps that can be skipped, so that OpenCategory can destroy this icon
    // even if it has no part, picture or button.
    pickIcons.push_back(icon);
    Part* part = IconPart(variant);

    auto* image = object->GetComponent<engine::RawImage>();
    engine::Vector2 size{1.0f, 1.0f};
    if (part) {
        if (PartIconRenderer* renderer = PartIconRenderer::main.Get()) {
            // The part is active only while its picture is taken.
            part->sceneObject()->SetActive(true);
            std::shared_ptr<engine::Texture> texture = renderer->CreatePartIcon_PickGrid(*part, size);
            part->sceneObject()->SetActive(false);
            if (image) image->SetTexture(std::move(texture));
        }
    }
    if (image) image->SetColor(engine::Color::White());
    icons.emplace_back(part, image);
    // The height follows the picture's proportions at the icon's current width: a width of 120 and
    // a size of 2 by 3 give 180. The test on size.x avoids a division by zero, and an icon without
    // a picture keeps the initial 1 by 1 and becomes square.
    if (engine::RectTransform* rect = icon ? icon->rectTransform.Get() : nullptr; rect && size.x > 0.0f)
        rect->SetSizeDelta({rect->sizeDelta().x, rect->rect().width * (size.y / size.x)});

    Button* button = icon ? icon->button.Get() : nullptr;
    if (!button) return;
    // One handler object serves press, hold and release, so they share its state for this icon.
    // The lambdas hold it by shared pointer, which keeps it alive as long as any of them exists.
    auto handler = std::make_shared<PickIconHandler>();
    handler->partVariant = variant;
    handler->pickIcon = icon;
    handler->createdPart = part;
    handler->pickGrid = this;
    const engine::HandlerKey key(handler.get());
    button->onDown += engine::Handler<const InputStartData&>::Owned(
        *icon, key, [handler](const InputStartData& data) { handler->OnIconDown(data); });
    button->onHold += engine::Handler<const InputStayData&>::Owned(
        *icon, key, [handler](const InputStayData& data) { handler->OnIconHold(data); });
    button->onUp += engine::Handler<const InputEndData&>::Owned(
        *icon, key, [handler](const InputEndData& data) { handler->OnIconUp(data); });
    // The icon and part are checked when the click arrives, not when the handler is attached.
    const auto openMenu = [this, handler] {
        if (handler->pickIcon && handler->createdPart)
            OpenPartMenu(*handler->pickIcon, *handler->createdPart);
    };
    button->onClick += engine::Handler<>::Owned(*icon, key, openMenu);
    button->onLongClick += engine::Handler<>::Owned(*icon, key, openMenu);
    button->onRightClick += engine::Handler<>::Owned(*icon, key, openMenu);
    // The icon's button takes the wheel input over it, so it is passed on to the list here.
    button->onScroll +=
        engine::Handler<float>::Owned(*icon, key, [this](float amount) { ScrollByWheel(amount); });
}

void PickGrid::ScrollByDrag(const InputStayData& data) {
    ScrollByScreenDelta(data.delta.deltaPixel);
}

// Turns screen pixels into canvas units, so the list keeps pace with the pointer at any canvas
// scale: 30 pixels at a scale of 1.5 move it by 20 units. A missing canvas or a scale of zero or
// less counts as 1.
void PickGrid::ScrollByScreenDelta(engine::Vector2 screenDelta) {
    ScrollElement* scroll = scrollElement.Get();
    if (!scroll) return;
    const engine::Canvas* canvas = positioner ? positioner->screenSpaceCanvas.Get() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    scroll->DragDirect(screenDelta / scale);
}

void PickGrid::ScrollByWheel(float amount) {
    if (ScrollElement* scroll = scrollElement.Get()) scroll->Move({0.0f, kWheelStep * amount});
}

// Opens the shared popup for a single part, attached to the icon's transform. An icon without a
// rectangle gets a zero offset and the plain horizontal preference.
void PickGrid::OpenPartMenu(PickIcon& icon, Part& part) {
    World::PartDrawPopup* popup = World::PartDrawPopup::main.Get();
    if (!popup) return;
    engine::Vector2 beside{0.0f, 0.0f};
    ArrowSide side = ArrowSide::Horizontal;
    if (const engine::RectTransform* rect = icon.rectTransform.Get()) {
        const engine::Rect r = rect->rect();
        // Beside the icon on the side that faces the build area, also near the screen's top or bottom:
        // above or below, the popup would cover the icon and the rest of the list.
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the icon's centre. On a screen
        // 1920 wide, a centre at 1700 lies beyond 960: the picker counts as being on the right and
        // the popup goes to the icon's left. The offset itself uses the local rectangle, not these
        // corners.
        const bool pickerOnTheRight =
            (corners[0].x + corners[2].x) / 2.0f > static_cast<float>(engine::Display::width()) / 2.0f;
        beside = pickerOnTheRight ? engine::Vector2{r.xMin() - kPopupSpacing, r.center().y}
                                  : engine::Vector2{r.xMax() + kPopupSpacing, r.center().y};
        side = pickerOnTheRight ? ArrowSide::Left : ArrowSide::Right;
    }
    // Set once this popup is open (opening closes the one before, which puts its own side back).
    const engine::Ref<AttachWithArrow> attach = popup->attach;
    // The callbacks hold their own reference to the attachment and test it when they run, as this
    // function has returned by the time the popup closes.
    partMenuState = popup->Open_DrawPart(
        {}, {&part}, PartDrawSettings::PickGrid, AttachWithArrow::FollowTransform(icon.transform(), beside), false,
        false,
        [attach, side] {
            if (AttachWithArrow* a = attach.Get()) a->preference = side;
        },
        [attach] {
            if (AttachWithArrow* a = attach.Get()) a->preference = ArrowSide::Horizontal;
        });
    if (SoundPlayer* sound = Base::sound.Get(); sound && sound->pickupSound)
        sound->PlaySound_2D(*sound->pickupSound, 1.0f);
    OnPartMenuOpen.Invoke();
}

}  // namespace Tavo
