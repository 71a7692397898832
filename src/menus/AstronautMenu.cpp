/*
 * Shows the roster as rows cloned from a template and, when opened for a seat, lets an available
 * astronaut be put into it. RebuildList is the centre: opening, hiring, discharging and losing the
 * seat lead back to it, and it makes the rows anew from the roster. `seat_` and `onPicked_` are
 * the shared state that turns the plain list into a picking list. Handlers that run later hold a
 * reference to the menu and check that it still exists.
 */
#include "src/menus/AstronautMenu.h"

#include "src/menus/AstronautElement.h"

#include "src/career/AstronautManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/Seat.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace Tavo {
namespace {

// Accepts null, and leaves an object alone that is already in the wanted state.
void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The confirmations' own words, the same in every language.
constexpr const char* kCancel = "Cancel";
constexpr const char* kCreate = "Create";
constexpr const char* kDischarge = "Discharge";

}  // namespace

void AstronautMenu::OnCreate() {
    MenuScreen::OnCreate();
    main = this;
}

void AstronautMenu::OnDestroy() {
    // If another menu has registered itself in the meantime, its registration stays.
    if (main.Get() == this) main = nullptr;
    MenuScreen::OnDestroy();
}

void AstronautMenu::OnStart() {
    MenuScreen::OnStart();
    // The template is only a source for clones and must not show up as a row itself.
    if (AstronautElement* prefab = elementPrefab.Get()) Show(prefab->sceneObject(), false);
    if (IsCurrent()) return;  // opened before its first frame
    Show(menuHolder.Get(), false);
    updating_ = false;
}

void AstronautMenu::OpenMenu(Seat* seat, std::function<void()> onPicked) {
    if (AstronautMenu* menu = main.Get()) menu->Open(seat, std::move(onPicked));
}

void AstronautMenu::Open(Seat* seat, std::function<void()> onPicked) {
    Open();
    seat_ = seat;
    onPicked_ = std::move(onPicked);
    // OnOpen builds the rows from the seat held at that moment, so they are built again now that
    // the new seat is set.
    RebuildList();
}

void AstronautMenu::OnOpen() {
    Show(menuHolder.Get(), true);
    updating_ = true;
    RebuildList();
}

void AstronautMenu::OnClose() {
    Show(menuHolder.Get(), false);
    updating_ = false;
}

void AstronautMenu::Update() {
    if (!updating_) return;
    Button* fire = fireButton.Get();
    const bool selected = SelectedRow() != nullptr;
    // Runs on each update while the menu is open, so the button is touched only when the selection
    // appears or goes.
    if (fire && fire->isEnabled != selected) fire->SetEnabled(selected);
}

AstronautElement* AstronautMenu::SelectedRow() const {
    const RadioGroup* group = radioGroup.Get();
    const Button* chosen = group ? group->SelectedButton() : nullptr;
    if (!chosen) return nullptr;
    // The group knows only the touch areas, so the row is found by the button it owns. A row that
    // no longer exists is passed over.
    for (const engine::Ref<AstronautElement>& row : rows)
        if (row && row->elementBack.Get() == chosen) return row.Get();
    return nullptr;
}

void AstronautMenu::RebuildList() {
    // Out of the layout and the radio group now, gone at the frame end.
    for (const engine::Ref<AstronautElement>& row : rows)
        if (row && !row->sceneObject()->IsDestroying()) {
            row->sceneObject()->SetActive(false);
            engine::Destroy(row->sceneObject());
        }
    rows.clear();

    const AstronautManager* roster = AstronautManager::main.Get();
    const AstronautElement* prefab = elementPrefab.Get();
    ScrollElement* list = elementHolder.Get();
    // The old rows are already gone, so a missing roster, template or holder leaves the list empty
    // rather than out of date.
    if (!roster || !prefab || !list) return;

    // Holds each state as read once, so the sort and the row texts work from the same value.
    struct Entry {
        std::string name;
        AstronautState state;
    };
    std::vector<Entry> entries;
    for (const auto& astronaut : roster->state.astronauts)
        if (astronaut)
            entries.push_back(
                {astronaut->astronautName, roster->GetAstronautState(astronaut->astronautName)});
    // Astronauts of one state keep the roster's order.
    std::ranges::stable_sort(entries, {}, [](const Entry& e) { return static_cast<int>(e.state); });

    const bool pickingSeat = seat_ != nullptr;
    for (const Entry& entry : entries) {
        AstronautElement* row = engine::CloneObject(*prefab, list->transform());
        Show(row->sceneObject(), true);
        list->RegisterScrolling(row->elementBack.Get());
        rows.emplace_back(row);
        row->astronaut = entry.name;
        if (TextAdapter* name = row->nameText.Get()) name->SetText(entry.name);
        if (TextAdapter* status = row->statusText.Get())
            status->SetText(AstronautManager::GetAstronautStateText(entry.state, pickingSeat));
        Button* pick = row->button.Get();
        if (!pick) continue;
        Show(pick->sceneObject(), pickingSeat);
        // In the plain roster the pick button is hidden and gets no handler.
        if (!pickingSeat) continue;
        // While a seat is being filled, the other astronauts still show the button, but disabled.
        pick->SetEnabled(entry.state == AstronautState::Available);
        // The click comes long after this loop, so the handler keeps its own copy of the name and
        // a reference that turns empty if the menu goes.
        const engine::Ref<AstronautMenu> self(this);
        pick->onClick += engine::Handler<>::Owned(*pick, engine::HandlerKey(pick), [self, name = entry.name] {
            if (AstronautMenu* menu = self.Get()) menu->Pick(name);
        });
    }
}

void AstronautMenu::Pick(const std::string& name) {
    Seat* seat = seat_;
    const AstronautManager* roster = AstronautManager::main.Get();
    // A list left open while the roster changed under it never seats anyone twice.
    if (!seat || !roster || roster->GetAstronautState(name) != AstronautState::Available) return;
    CrewModule::SetAstronaut(*seat, name, 1.0, -std::numeric_limits<float>::infinity());
    // Runs a copy, because the callback may lead back here and replace or clear `onPicked_` while
    // it is still running. An empty callback is skipped, and the menu closes only afterwards.
    if (const std::function<void()> picked = onPicked_) picked();
    Close();
}

void AstronautMenu::ForgetSeat(const Seat& seat) {
    // Compared by address: another seat going away doesn't disturb the one being filled.
    if (seat_ != &seat) return;
    seat_ = nullptr;
    onPicked_ = nullptr;
    // With the seat cleared, an open list turns into the plain roster and its pick buttons
    // disappear.
    if (IsCurrent()) RebuildList();
}

void AstronautMenu::CreateAstronaut() {
    TextInputMenu* input = Menu::textInput.Get();
    TextInputElement* field = input ? TextInputMenu::Element(kNameTitle, "") : nullptr;
    // Without the input screen no field is made, and the request ends here.
    if (!field) return;
    const engine::Ref<AstronautMenu> self(this);
    input->Open(kCancel, kCreate,
                [self](const std::vector<std::string>& texts) {
                    if (AstronautMenu* menu = self.Get())
                        menu->CreateNamed(texts.empty() ? std::string() : texts[0]);
                },
                CloseMode::Current, {field});
}

void AstronautMenu::CreateNamed(const std::string& name) {
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->CreateAstronaut(name);
    // Rebuilds whether or not the roster took the name.
    RebuildList();
}

void AstronautMenu::FireAstronaut() {
    const AstronautElement* row = SelectedRow();
    if (!row) return;
    const engine::Ref<AstronautMenu> self(this);
    // The lambdas copy the name instead of keeping `row`, since a rebuild while the question is
    // open would destroy that row.
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [name = row->astronaut] { return "Discharge astronaut " + name + "?"; },
        [] { return std::string(kDischarge); },
        [self, name = row->astronaut] {
            // The discharge doesn't depend on the menu: if the screen has gone by the time of the
            // answer, only the rebuild is skipped.
            if (AstronautManager* roster = AstronautManager::main.Get()) roster->FireAstronaut(name);
            if (AstronautMenu* menu = self.Get()) menu->RebuildList();
        },
        [] { return std::string(kCancel); });
}

}  // namespace Tavo
