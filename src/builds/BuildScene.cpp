#include "src/builds/BuildScene.h"

#include "src/app/TemplateCopy.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/PickGrid.h"
#include "src/builds/UndoManager.h"
#include "src/translations/Tavo_Translation.h"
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
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <functional>
#include <string>

namespace Tavo {
namespace {

constexpr const char* kWho = "Build scene";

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

    manager->launchButton = AddButton(ui, "Launch Button", Texts().Launch_Button().ToText(), {1, 1},
                                      {-24, -24}, call(&BuildSceneManager::Launch));
    AddButton(ui, "Menu Button", Texts().Build_Menu_Button().ToText(), {0, 1}, {24, -24},
              call(&BuildSceneManager::OpenMenu));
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
        for (const auto& [feature, text] : kinds)
            if (PopupAnimation* tip = AddPopup(ui, "Tip", text, {0.5f, 0}, {0, 140}))
                tips->popups.push_back({feature, tip});
    }
    // The picker's icons are drawn by the part icon renderer.
    TemplateCopy::Make("Part Icon Renderer", root->transform(), kWho);
    root->SetActive(true);
}

}  // namespace Tavo
