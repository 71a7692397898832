#include "src/builds/BuildScene.h"

#include "src/app/TemplateCopy.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/PickGrid.h"
#include "src/builds/SkinButton.h"
#include "src/builds/SkinMenu.h"
#include "src/builds/UndoManager.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/translations/Tavo_Translation.h"
#include "src/tutorials/BuildTutorial.h"
#include "src/tutorials/TutorialPopup.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/BaseMenus.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/staging/StagingDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatCurve.h"
#include "engine/core/assets/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <functional>
#include <string>

namespace Tavo {
namespace {

constexpr const char* kWho = "Build scene";
constexpr float kIconButtonSize = 96.0f;
constexpr float kPickerWidth = 200.0f;  // the "Pick Grid" template's width
constexpr float kColorSkinsY = 520.0f;  // the upper skin menu's bottom, above the undo buttons
constexpr float kSkinMenusTop = kColorSkinsY + kIconButtonSize;

Tavo_Translation& Texts() {
    return TranslationState::current();
}

void Place(engine::SceneObject& object, engine::Vector2 anchor, engine::Vector2 position) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition(position);
    }
}

// The game's default button with its text, placed at an anchor of the parent.
Button* AddButton(engine::Transform* parent, const char* name, const std::string& text,
                  engine::Vector2 anchor, engine::Vector2 position, std::function<void()> onClick) {
    engine::SceneObject* look = TemplateCopy::Make("Default Button", parent, kWho);
    if (!look) return nullptr;
    look->SetName(name);
    Place(*look, anchor, position);
    if (engine::SceneObject* label = look->Find("Text"))
        if (auto* adapter = label->GetComponent<TextAdapter>()) adapter->SetText(text);
    // Text only: these buttons have no picture of their own.
    if (engine::SceneObject* icon = look->Find("Icon")) icon->SetActive(false);
    auto* button = look->GetComponent<Button>();
    if (button && onClick)
        button->onClick += engine::Handler<>::Keyed(engine::HandlerKey(button), std::move(onClick));
    return button;
}

// A text box on a dark plate that grows in when shown: the no-fuel popup and the tips.
PopupAnimation* AddPopup(engine::Transform* parent, const char* name, const std::string& text,
                         engine::Vector2 anchor, engine::Vector2 position) {
    engine::SceneObject* box = TemplateCopy::Make("Default Text", parent, kWho);
    if (!box) return nullptr;
    box->SetName(name);
    Place(*box, anchor, position);
    auto* plate = box->AddComponent<engine::Image>();
    plate->SetColor({0.08f, 0.1f, 0.16f, 0.92f});
    if (engine::SceneObject* label = box->Find("Text")) {
        label->transform()->SetAsLastSibling();
        if (auto* adapter = label->GetComponent<TextAdapter>()) adapter->SetText(text);
        if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({460, 48});
    }
    if (auto* rect = box->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({500, 110});
    auto* animation = box->AddComponent<PopupAnimation>();
    animation->curve = engine::FloatCurve({{0.0f, 0.0f, 0.0f, 6.0f}, {0.2f, 1.0f, 0.0f, 0.0f}});
    box->SetActive(false);
    return animation;
}

// A small square button showing one of the interface icons.
Button* AddIconButton(engine::Transform* parent, const char* name, const char* icon,
                      std::function<void()> onClick) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({kIconButtonSize, kIconButtonSize});
    auto* plate = object->AddComponent<engine::Image>();
    plate->SetSprite(engine::Resources::Load<engine::Sprite>("Rounded"));
    plate->SetType(engine::ImageType::Sliced);
    plate->SetSliceBorder({16, 16, 16, 16});
    plate->SetColor({0.17f, 0.21f, 0.32f, 1});
    engine::SceneObject* picture = engine::SceneObject::Create("Icon", object->transform());
    auto* rect = picture->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-24, -24});
    picture->AddComponent<engine::Image>()->SetSprite(engine::Resources::Load<engine::Sprite>(icon));
    auto* button = object->AddComponent<Button>();
    if (onClick) button->onClick += engine::Handler<>::Keyed(engine::HandlerKey(button), std::move(onClick));
    return button;
}

// A row or column of icon buttons, fitted to them, its corner at `anchor` of the parent.
engine::SceneObject* AddStrip(engine::Transform* parent, const char* name, engine::LayoutAxis axis,
                              engine::Vector2 anchor, engine::Vector2 position) {
    engine::SceneObject* strip = engine::SceneObject::Create(name, parent);
    auto* rect = strip->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({kIconButtonSize, kIconButtonSize});
    Place(*strip, anchor, position);
    auto* layout = strip->AddComponent<engine::LayoutGroup>(axis);
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAlignment::MiddleCenter);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* fitter = strip->AddComponent<engine::ContentFitter>();
    if (axis == engine::LayoutAxis::Horizontal)
        fitter->SetHorizontalFit(engine::ContentFitMode::PreferredSize);
    else
        fitter->SetVerticalFit(engine::ContentFitMode::PreferredSize);
    return strip;
}

template <class T>
T* Find(engine::SceneObject& root) {
    return root.GetComponentInChildren<T>(true);
}

}  // namespace

void BuildScene::Build(engine::Scene& scene) {
    engine::SortingLayers::SetOrder({"Default", kInactiveLayer, kActiveLayer, kHoldLayer});
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("Build", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* build = TemplateCopy::Make(kTemplate, root->transform(), kWho);
    BuildSceneManager* manager = build ? Find<BuildSceneManager>(*build) : nullptr;
    BuildMenus* menus = build ? Find<BuildMenus>(*build) : nullptr;
    engine::SceneObject* canvas =
        manager && menus ? TemplateCopy::Make("Menu Canvas", root->transform(), kWho) : nullptr;
    if (!canvas) {
        root->SetActive(true);
        return;
    }
    canvas->SetName("Build UI");
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetSortingOrder(BaseMenus::kSortingOrder - 100);
    engine::SceneObject* safeArea = canvas->Find("Safe Area");
    engine::Transform* ui = (safeArea ? safeArea : canvas)->transform();
    const engine::Ref<BuildSceneManager> self(manager);
    const auto call = [self](void (BuildSceneManager::*action)()) {
        return [self, action] {
            if (BuildSceneManager* m = self.Get()) (m->*action)();
        };
    };

    // The picker and the stage list share the right side; the menus show one of them.
    if (engine::SceneObject* picker = TemplateCopy::Make("Pick Grid", ui, kWho)) {
        manager->pickGrid = picker->GetComponent<PickGrid>();
        // Canvases draw the picker themselves: it has no camera of its own, so both names are the picker.
        menus->pickHolder_UICamera = picker;
        menus->pickHolder_UI = picker;
    }
    if (engine::SceneObject* list = TemplateCopy::Make("Staging Drawer", ui, kWho)) {
        Place(*list, {1, 0.5f}, {-10, 0});
        menus->stagingDrawer = list->GetComponent<StagingDrawer>();
    }

    // The statistics in the upper left corner, under the menu button.
    BuildStatsDrawer* stats = Find<BuildStatsDrawer>(*build);
    menus->statsDrawer = stats;
    if (engine::SceneObject* text = TemplateCopy::Make("Default Text", ui, kWho)) {
        text->SetName("Statistics");
        Place(*text, {0, 1}, {24, -120});
        if (engine::SceneObject* label = text->Find("Text"))
            if (auto* l = label->GetComponent<engine::TextLabel>()) {
                l->SetFontSize(28);
                l->SetAlignment(engine::TextAlignment::UpperLeft);
                if (stats) stats->stats = l;
            }
    }

    // Left of the picker: over it, the button would hide the picker's category button.
    manager->launchButton = AddButton(ui, "Launch Button", Texts().Launch_Button().ToText(), {1, 1},
                                      {-(kPickerWidth + 24), -24}, call(&BuildSceneManager::Launch));
    manager->menuButton = AddButton(ui, "Menu Button", Texts().Build_Menu_Button().ToText(), {0, 1},
                                    {24, -24}, call(&BuildSceneManager::OpenMenu));
    AddButton(ui, "Staging Button", Texts().Staging_Button().ToText(), {0, 0}, {24, 24},
              call(&BuildSceneManager::ToggleStagingMode));
    if (Button* symmetry = AddButton(ui, "Symmetry Button", Texts().Symmetry_Button().ToText(), {0, 0},
                                     {24, 120}, call(&BuildSceneManager::ToggleSymmetryMode))) {
        // The two marks of the button: lit while symmetry is on.
        const auto mark = [&](const char* name, engine::Color color, bool shown) {
            engine::SceneObject* object = engine::SceneObject::Create(name, symmetry->transform());
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetSizeDelta({24, 24});
            rect->SetAnchoredPosition({36, 0});
            object->AddComponent<engine::Image>()->SetColor(color);
            object->SetActive(shown);
            return object;
        };
        menus->symmetryEnabled = mark("Symmetry On", {0.35f, 0.8f, 0.45f, 1}, false);
        menus->symmetryDisabled = mark("Symmetry Off", {0.4f, 0.42f, 0.5f, 1}, true);
        menus->symmetryButtonPc = symmetry->sceneObject();
    }
    if (UndoManager* undo = Find<UndoManager>(*build)) {
        undo->undoButton =
            AddButton(ui, "Undo Button", Texts().Undo_Button().ToText(), {0, 0}, {24, 216}, [] {
                if (UndoManager* u = UndoManager::main.Get()) u->UndoStep();
            });
        undo->redoButton =
            AddButton(ui, "Redo Button", Texts().Redo_Button().ToText(), {0, 0}, {24, 312}, [] {
                if (UndoManager* u = UndoManager::main.Get()) u->RedoStep();
            });
    }

    // The bottom menus: the selection's commands while parts are selected, paste while none are.
    const engine::Ref<BuildMenus> menusRef(menus);
    const auto command = [menusRef](void (BuildMenus::*action)()) {
        return [menusRef, action] {
            if (BuildMenus* m = menusRef.Get()) (m->*action)();
        };
    };
    // A column beside the picker, from the bottom up, clear of the buttons on the left.
    constexpr engine::Vector2 kColumnAt{-(kPickerWidth + 16), 24};
    engine::SceneObject* selectRow =
        AddStrip(ui, "Select Menu", engine::LayoutAxis::Vertical, {1, 0}, kColumnAt);
    struct IconCommand {
        const char* name;
        const char* icon;
        void (BuildMenus::*action)();
    };
    const IconCommand selectCommands[] = {{"Rotate Left", "TurnLeft", &BuildMenus::RotateLeft},
                                          {"Rotate Right", "TurnRight", &BuildMenus::RotateRight},
                                          {"Flip Horizontal", "flipHorizontal", &BuildMenus::FlipX},
                                          {"Flip Vertical", "flipVertical", &BuildMenus::FlipY},
                                          {"Copy", "Stage_Duplicate", &BuildMenus::CopySelected},
                                          {"Paste", "paste", &BuildMenus::Paste},
                                          {"Delete", "clear", &BuildMenus::DeleteSelected},
                                          {"Part Info", "partInfo", &BuildMenus::OpenAttachedPartsMenu}};
    for (const IconCommand& c : selectCommands)
        AddIconButton(selectRow->transform(), c.name, c.icon, command(c.action));
    selectRow->SetActive(false);
    menus->selectMenu = selectRow;
    engine::SceneObject* unselectRow =
        AddStrip(ui, "Unselect Menu", engine::LayoutAxis::Vertical, {1, 0}, kColumnAt);
    AddIconButton(unselectRow->transform(), "Paste", "paste", command(&BuildMenus::Paste));
    menus->unselectMenu = unselectRow;

    // The statistics popup of the selection points at the column's last button, its own.
    engine::SceneObject* statsAt = engine::SceneObject::Create("Part Stats Position", ui);
    auto* statsAtRect = statsAt->AddComponent<engine::RectTransform>();
    statsAtRect->SetAnchors({1, 0}, {1, 0});
    statsAtRect->SetSizeDelta({0, 0});
    statsAtRect->SetAnchoredPosition({kColumnAt.x - kIconButtonSize - 16, kColumnAt.y + kIconButtonSize / 2});
    menus->partStatsPosition = statsAtRect;

    // The two skin menus on the left, above the undo buttons: colour, then shape.
    if (engine::SceneObject* templateObject = TemplateCopy::Make("Skin Button", root->transform(), kWho)) {
        templateObject->SetActive(false);
        auto* buttonTemplate = templateObject->GetComponent<SkinButton>();
        const auto skinMenu = [&](const char* name, int channel, float y) {
            engine::SceneObject* row = AddStrip(ui, name, engine::LayoutAxis::Horizontal, {0, 0}, {24, y});
            row->SetActive(false);
            auto* menu = row->AddComponent<SkinMenu>();
            menu->channel = channel;
            menu->buttonTemplate = buttonTemplate;
            return menu;
        };
        SkinMenu* color = skinMenu("Color Skins", SkinModule::kColorChannel, kColorSkinsY);
        SkinMenu* shape = skinMenu("Shape Skins", SkinModule::kShapeChannel, 408);
        color->toClose.push_back(shape);
        shape->toClose.push_back(color);
        menus->colorSkins = color;
        menus->shapeSkins = shape;
    }

    // The part popup draws over the rest of the interface.
    if (engine::SceneObject* popup = TemplateCopy::Make(World::PartDrawPopup::kTemplate, ui, kWho))
        if (auto* drawPopup = popup->GetComponent<World::PartDrawPopup>()) {
            drawPopup->Assemble();
            menus->partMenu = drawPopup;
        }
    // Its bottom centre is the point above the engine.
    manager->noFuelSourcePopup =
        AddPopup(ui, "No Fuel Source Popup", Texts().Missing_Fuel_Popup().ToText(), {0, 0}, {0, 0});
    if (PopupAnimation* popup = manager->noFuelSourcePopup.Get())
        if (auto* rect = popup->GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, 0.0f});
    if (BuildTutorialPopups* tips = Find<BuildTutorialPopups>(*build)) {
        const std::pair<BuildFeature, std::string> kinds[] = {
            {BuildFeature::Symmetry, Texts().Tut_Build_Symmetry().ToText()},
            {BuildFeature::Stages, Texts().Tut_Build_Stages().ToText()},
            {BuildFeature::AreaSelect, Texts().Tut_Build_Area_Select().ToText()},
            {BuildFeature::DoubleClickSelect, Texts().Tut_Build_Double_Click().ToText()}};
        // On the left above the undo buttons and the skin menus, narrow enough to keep clear of the
        // selection's column on the narrowest screen; the text wraps and the tip grows to its lines.
        constexpr engine::Vector2 kTipAt{24, kSkinMenusTop + 16};
        constexpr float kTipWidth = 360;
        for (const auto& [feature, text] : kinds)
            if (PopupAnimation* tip = AddPopup(ui, "Tip", text, {0, 0}, kTipAt)) {
                if (auto* rect = tip->GetComponent<engine::RectTransform>())
                    rect->SetSizeDelta({kTipWidth, 110});
                if (engine::SceneObject* label = tip->sceneObject()->Find("Text"))
                    if (auto* rect = label->GetComponent<engine::RectTransform>())
                        rect->SetSizeDelta({kTipWidth - 40, 48});
                tips->popups.push_back({feature, tip});
            }
    }
    if (BuildTutorial* tutorial = Find<BuildTutorial>(*build)) {
        // The part hints stand left of the picker; the tutorial moves each level with its icon.
        constexpr engine::Vector2 kBesidePicker{-(kPickerWidth + 4), 0};
        const std::string drag = Texts().Tut_Drag_And_Drop().ToText();
        const std::pair<const char*, engine::Ref<engine::SceneObject> BuildTutorial::*> hints[] = {
            {"Capsule Hint", &BuildTutorial::capsulePopup},
            {"Engine Hint", &BuildTutorial::enginePopup},
            {"Fuel Tank Hint", &BuildTutorial::fuelTankPopup},
            {"Separator Hint", &BuildTutorial::separatorPopup},
            {"Parachute Hint", &BuildTutorial::parachutePopup}};
        for (const auto& [name, popup] : hints)
            tutorial->*popup = TutorialPopup::Make(ui, name, drag, {1, 0.5f}, kBesidePicker, ArrowSide::Left);
        tutorial->descriptionPopup =
            TutorialPopup::Make(ui, "Part Info Hint", Texts().Tut_Part_Info().ToText(), {1, 0.5f},
                                kBesidePicker - engine::Vector2(0, 160), ArrowSide::Left);
        // Below the menu button, where the cheats are, clear of the part hints at the top of the picker.
        tutorial->infiniteArea =
            TutorialPopup::Make(ui, "Infinite Area Hint", Texts().Tut_Infinite_Build_Area().ToText(), {0, 1},
                                {97, -250}, ArrowSide::Bottom, 0.2f);
    }
    // The picker's icons are drawn by the part icon renderer.
    TemplateCopy::Make("Part Icon Renderer", root->transform(), kWho);
    root->SetActive(true);
}

}  // namespace Tavo
