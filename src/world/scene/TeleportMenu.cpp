/*
 * Gathers a planet, a mode, a longitude, a height and an orbit direction, then moves the player's
 * rocket there. OnStart wires the buttons, input fields and drop-down to handlers that store the
 * choice in the members; Refresh brings labels, marks and panel rows in line with them. Teleport
 * clamps the stored numbers again, turns them into a Location through OrbitLocation or
 * SurfaceLocation and hands that to the rocket's physics. The stored height is kilometres in orbit
 * mode and metres in surface mode, so it means something only together with the mode.
 */
#include "src/world/scene/TeleportMenu.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/NumberText.h"
#include "src/input/ScreenManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Location.h"
#include "src/world/Orbit.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace Tavo::World {
namespace {

constexpr const char* kNoPlanetText = "< Planet >";
constexpr double kOrbitSpeedMargin = 0.0001;  // m/s: the orbit is never exactly circular

// Accepts null, so optional template objects need no check at the call, and leaves an object alone
// that is already in the wanted state.
void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

TextAdapter* LabelOf(const engine::Component* holder) {
    if (!holder) return nullptr;
    const std::vector<TextAdapter*> labels = holder->GetComponentsInChildren<TextAdapter>(true);
    return labels.empty() ? nullptr : labels.front();
}

// Bodies without an orbit count as 0, so they tie with each other in PickerOrder and keep their
// table order.
double Apoapsis(const Planet& planet) {
    return planet.orbit ? planet.orbit->apoapsis : 0.0;
}

}  // namespace

void TeleportMenu::OnCreate() {
    MenuScreen::OnCreate();
    main = this;
}

void TeleportMenu::OnDestroy() {
    // Clears the shared reference only while it still names this menu, so a menu created later
    // stays registered.
    if (main.Get() == this) main = nullptr;
    MenuScreen::OnDestroy();
}

void TeleportMenu::OnStart() {
    MenuScreen::OnStart();
    const auto bind = [this](Button* button, void (TeleportMenu::*action)()) {
        if (button) button->onClick += engine::Handler<>::Bind(this, action);
    };
    bind(planetSelectButton.Get(), &TeleportMenu::OpenPlanetPicker);
    bind(surfaceMode.Get(), &TeleportMenu::SetSurfaceMode);
    bind(orbitMode.Get(), &TeleportMenu::SetOrbitMode);
    bind(teleportButton.Get(), &TeleportMenu::Teleport);
    bind(closeButton.Get(), &TeleportMenu::CloseMenu);
    // SetPrograde takes an argument, so the two direction buttons need lambdas instead of a plain
    // member binding. They hold a Ref that is tested at the click, and the keys 1 and 2 tell the
    // two handlers of this menu apart.
    const engine::Ref<TeleportMenu> self(this);
    if (Button* button = progradeMode.Get())
        button->onClick += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 1), [self] {
            if (self) self->SetPrograde(true);
        });
    if (Button* button = retrogradeMode.Get())
        button->onClick += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [self] {
            if (self) self->SetPrograde(false);
        });
    if (engine::InputField* field = longitudeInput.Get())
        field->onEndEdit +=
            engine::Handler<const std::string&>::Bind(this, &TeleportMenu::OnLongitudeEntered);
    if (engine::InputField* field = heightInput.Get())
        field->onEndEdit += engine::Handler<const std::string&>::Bind(this, &TeleportMenu::OnHeightEntered);
    if (engine::DropDown* dropdown = planetSelectDropdown.Get())
        dropdown->onValueChanged += engine::Handler<int>::Bind(this, &TeleportMenu::OnDropdownChosen);
    Show(planetSelector.Get(), false);
}

void TeleportMenu::OnEnable() {
    Refresh();
}

// --- numbers -----------------------------------------------------------------------------------------

double TeleportMenu::ReadNumber(std::string text) {
    // Turns "1,5" into "1.5". A thousands separator is not understood: "1,000.5" becomes
    // "1.000.5", is not read to its end and gives 0.
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view view = text;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!view.empty() && space(view.front())) view.remove_prefix(1);
    while (!view.empty() && space(view.back())) view.remove_suffix(1);
    // from_chars rejects a leading plus, so one is dropped. In "+-5" it stays, which makes the
    // text unreadable instead of reading it as -5.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-') view.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // A NaN would pass every clamp unchanged.
    if (view.empty() || error != std::errc() || end != view.data() + view.size() || std::isnan(value))
        return 0.0;
    return value;
}

std::pair<double, double> TeleportMenu::HeightLimits(const Planet& planet, Mode mode) {
    if (mode == Mode::Surface) return {0.0, kMaxSurfaceHeight};
    // Orbit limits are radii in metres turned into kilometres above the surface. With a radius of
    // 300000, a descend radius of 330000 and an SOI of 1300000 the range is 30 to 999: the upper
    // end stays 1 km inside the sphere of influence.
    const double lower = (planet.TimewarpRadius_Descend() - planet.Radius()) / 1000.0;
    const double upper = (planet.SOI - planet.Radius()) / 1000.0 - 1.0;
    // A sphere of influence inside the descend height would leave no room: the lower limit holds.
    return {lower, std::max(lower, upper)};
}

void TeleportMenu::WriteBack(engine::InputField* field, double value) {
    // Puts the stored, clamped value back into the field without raising its change events.
    if (field) field->SetTextWithoutNotify(NumberText::Shortest(value));
}

void TeleportMenu::OnLongitudeEntered(const std::string& text) {
    // Unreadable text arrives as 0 and 400 is stored as 360.
    longitude_ = std::clamp(ReadNumber(text), 0.0, 360.0);
    WriteBack(longitudeInput.Get(), longitude_);
    Refresh();
}

void TeleportMenu::OnHeightEntered(const std::string& text) {
    height_ = ReadNumber(text);
    // The limits depend on the planet, so without one the number is stored as typed; ClampEntries
    // limits it before a teleport.
    if (const Planet* planet = planet_.Get()) {
        const auto [lower, upper] = HeightLimits(*planet, mode_);
        height_ = std::clamp(height_, lower, upper);
    }
    WriteBack(heightInput.Get(), height_);
    Refresh();
}

// --- modes and planets -------------------------------------------------------------------------------

void TeleportMenu::SetSurfaceMode() {
    mode_ = Mode::Surface;
    longitude_ = 0.0;
    // The height restarts at 0 because its unit changes with the mode: 100 km kept from orbit mode
    // would be taken as 100 m.
    height_ = 0.0;
    WriteBack(longitudeInput.Get(), longitude_);
    WriteBack(heightInput.Get(), height_);
    // Rows are shown or hidden before Refresh, because StackRows reads their active state to place
    // the others.
    Show(orbitTypeSelector.Get(), false);
    Show(longitudeHolder.Get(), true);
    Refresh();
}

void TeleportMenu::SetOrbitMode() {
    mode_ = Mode::Orbit;
    longitude_ = 0.0;
    // Starts at the lowest allowed orbit, since 0 km would lie below the limit whenever the
    // descend radius is above the surface.
    if (const Planet* planet = planet_.Get()) height_ = HeightLimits(*planet, Mode::Orbit).first;
    WriteBack(longitudeInput.Get(), longitude_);
    WriteBack(heightInput.Get(), height_);
    Show(orbitTypeSelector.Get(), true);
    Show(longitudeHolder.Get(), true);
    Refresh();
}

// Needs no Refresh: the direction changes neither a label nor the set of visible rows.
void TeleportMenu::SetPrograde(bool prograde) {
    prograde_ = prograde;
    Mark(progradeMode.Get(), prograde);
    Mark(retrogradeMode.Get(), !prograde);
}

void TeleportMenu::Mark(Button* button, bool marked) {
    if (!button) return;
    Show(button->sceneObject()->Find("Select"), marked);
}

void TeleportMenu::SelectPlanet(Planet* planet) {
    // Longitude and height stay as they were, even if the height is outside the new planet's
    // limits; Teleport clamps it against the planet chosen by then.
    planet_ = planet;
    Refresh();
}

void TeleportMenu::Refresh() {
    Tavo_Translation& texts = TranslationState::current();
    if (TextAdapter* label = LabelOf(planetSelectButton.Get())) {
        const Planet* planet = planet_.Get();
        label->SetText(planet ? planet->DisplayName.ToText() : std::string(kNoPlanetText));
    }
    if (TextAdapter* label = heightText.Get()) {
        TranslationField& unit = mode_ == Mode::Orbit ? texts.Km_Unit() : texts.Meter_Unit();
        label->SetText(texts.Teleport_Height().Inject(unit, "unit").GetText());
    }
    Mark(surfaceMode.Get(), mode_ == Mode::Surface);
    Mark(orbitMode.Get(), mode_ == Mode::Orbit);
    // Without a planet there is no target, so the button is disabled until one is picked.
    if (Button* button = teleportButton.Get()) button->SetEnabled(planet_.Get() != nullptr);
    StackRows();
}

void TeleportMenu::StackRows() {
    engine::SceneObject* orbitRow = orbitTypeSelector.Get();
    engine::SceneObject* panelObject = orbitRow ? orbitRow->parent() : nullptr;
    engine::RectTransform* panel = panelObject ? engine::RectTransform::Of(*panelObject) : nullptr;
    if (!panel) return;
    // The template places are measured once, before this method has moved any row. Measuring again
    // later would take lifted rows for the template and add up the shifts.
    if (panelRows_.empty()) {
        // Rows hang from the panel's top edge; the picker, stretched over the whole panel, is none.
        for (size_t i = 0; i < panelObject->childCount(); ++i) {
            engine::RectTransform* rect = engine::RectTransform::Of(*panelObject->GetChild(i));
            if (rect && rect->anchorMin().y == 1 && rect->anchorMax().y == 1)
                panelRows_.push_back({rect, rect->anchoredPosition().y, 0});
        }
        std::stable_sort(panelRows_.begin(), panelRows_.end(),
                         [](const PanelRow& a, const PanelRow& b) { return a.top > b.top; });
        // The last row keeps a room of 0, so hiding it does not shrink the panel.
        for (size_t i = 0; i + 1 < panelRows_.size(); ++i)
            panelRows_[i].room = panelRows_[i].top - panelRows_[i + 1].top;
        panelHeight_ = panel->sizeDelta().y;
    }
    // Each place is computed from the template, so repeated calls give the same result. With tops
    // -20, -60 and -110 and the second row hidden, its room of 50 lifts the third to -60 and the
    // panel becomes 50 shorter.
    float lift = 0;
    for (const PanelRow& row : panelRows_) {
        engine::RectTransform* rect = row.rect.Get();
        if (!rect) continue;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, row.top + lift});
        if (!rect->sceneObject()->activeSelf()) lift += row.room;
    }
    panel->SetSizeDelta({panel->sizeDelta().x, panelHeight_ - lift});
}

std::vector<Planet*> TeleportMenu::Planets() {
    std::vector<Planet*> planets;
    if (const SolarSystemLoader* loader = Base::planetLoader.Get())
        for (const auto& [name, planet] : loader->planets)
            if (Planet* p = planet.Get()) planets.push_back(p);
    return planets;
}

std::vector<Planet*> TeleportMenu::PickerOrder(const std::vector<Planet*>& planets) {
    std::vector<Planet*> sorted = planets;
    // Sorting the whole list once is enough: the walk below scans it in this order at every level,
    // so siblings come out by apoapsis.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Planet* a, const Planet* b) {
        const bool rootA = !a->orbit;
        const bool rootB = !b->orbit;
        if (rootA != rootB) return rootA;
        return Apoapsis(*a) < Apoapsis(*b);
    });
    std::vector<Planet*> order;
    const std::function<void(Planet*)> add = [&](Planet* planet) {
        // Skipping a planet already listed prevents duplicates and ends the recursion if parents
        // form a loop.
        if (std::find(order.begin(), order.end(), planet) != order.end()) return;
        order.push_back(planet);
        for (Planet* child : sorted)
            if (child->orbit && child->parentBody.Get() == planet) add(child);
    };
    // The walk starts from bodies without an orbit. Given a star, planets with apoapsis 5 and 9
    // and a moon of the nearer one, the order is star, planet 5, its moon, planet 9. A body whose
    // chain of parents reaches no such start is left out.
    for (Planet* planet : sorted)
        if (!planet->orbit) add(planet);
    return order;
}

void TeleportMenu::ClearPickerRows() {
    // Covers spacers as well as buttons, as both are kept in rows_. A row that is already gone is
    // skipped.
    for (engine::Ref<engine::SceneObject>& row : rows_)
        if (engine::SceneObject* object = row.Get()) engine::DestroyImmediate(object);
    rows_.clear();
}

void TeleportMenu::OpenPlanetPicker() {
    // Old rows go first, otherwise each opening would add another full set to the list.
    ClearPickerRows();
    engine::Transform* parent = planetScrollElement.Get();
    ScrollElement* scroll = parent ? parent->GetComponent<ScrollElement>() : nullptr;
    const Planet* previousParent = nullptr;
    bool first = true;
    for (Planet* planet : PickerOrder(Planets())) {
        const Planet* parentBody = planet->parentBody.Get();
        // A spacer separates neighbours with different parents. In the order star, planet, moon,
        // planet there is one before each row but the first; two moonless planets in a row of the
        // same star have none between them.
        if (!first && parentBody != previousParent && spacerTemplate) {
            engine::SceneObject* spacer = engine::CloneObject(*spacerTemplate.Get(), parent);
            spacer->SetActive(true);
            rows_.emplace_back(spacer);
        }
        first = false;
        previousParent = parentBody;
        if (!planetButtonTemplate) continue;
        engine::SceneObject* row = engine::CloneObject(*planetButtonTemplate.Get(), parent);
        row->SetActive(true);
        rows_.emplace_back(row);
        if (TextAdapter* label = LabelOf(row->GetComponent<Button>()))
            label->SetText(planet->DisplayName.ToText());
        if (Button* button = row->GetComponent<Button>()) {
            // A drag that starts on a row scrolls the list, as one between the rows does.
            if (scroll) scroll->RegisterScrolling(button);
            const engine::Ref<TeleportMenu> self(this);
            const engine::Ref<Planet> chosen(planet);
            // The click only hides the picker. Rows are destroyed at the next opening, so a button
            // is not destroyed while its own click is being handled.
            button->onClick +=
                engine::Handler<>::Owned(*button, engine::HandlerKey(button, 1), [self, chosen] {
                    TeleportMenu* menu = self.Get();
                    if (!menu || !chosen) return;
                    menu->SelectPlanet(chosen.Get());
                    Show(menu->planetSelector.Get(), false);
                });
        }
    }
    Show(planetSelector.Get(), true);
}

void TeleportMenu::OnDropdownChosen(int index) {
    // The index counts in the order of Planets(), not in that of PickerOrder. An index outside the
    // list, such as -1, changes nothing.
    const std::vector<Planet*> planets = Planets();
    if (index >= 0 && index < static_cast<int>(planets.size()))
        SelectPlanet(planets[static_cast<std::size_t>(index)]);
}

// --- opening and closing -----------------------------------------------------------------------------

Rocket* TeleportMenu::PlayerRocket() {
    // Null also when the player is something other than a rocket, such as an astronaut; Teleport
    // then does nothing.
    PlayerController* controller = PlayerController::main.Get();
    return controller ? dynamic_cast<Rocket*>(controller->player.Value().Get()) : nullptr;
}

void TeleportMenu::OpenFromCheats() {
    Planet* planet = nullptr;
    const PlayerController* controller = PlayerController::main.Get();
    const Player* player = controller ? controller->player.Value().Get() : nullptr;
    if (player && player->location) planet = player->location->planet.Value().Get();
    if (!planet) {
        const std::vector<Planet*> planets = Planets();
        if (!planets.empty()) planet = planets.front();
    }
    // Set before SetSurfaceMode, whose Refresh shows the planet's name and enables the teleport
    // button.
    planet_ = planet;
    SetSurfaceMode();
    // Passes the direction its current value, which leaves the choice alone and brings the two
    // marks in line with it.
    SetPrograde(prograde_);
    Open();
}

void TeleportMenu::OnOpen() {
    Show(menuHolder.Get(), true);
    // A longitude already typed is read again as the menu opens.
    if (engine::InputField* field = longitudeInput.Get(); field && !field->text().empty())
        OnLongitudeEntered(field->text());
    Refresh();
}

void TeleportMenu::OnClose() {
    // The picker is hidden too, so it does not stand open the next time the menu is shown.
    Show(planetSelector.Get(), false);
    Show(menuHolder.Get(), false);
}

void TeleportMenu::CloseMenu() {
    // When another screen is the current one, that is closed before this menu.
    if (!IsCurrent())
        if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseCurrent();
    Close();
}

// --- teleporting -------------------------------------------------------------------------------------

void TeleportMenu::ClampEntries() {
    if (const Planet* planet = planet_.Get()) {
        const auto [lower, upper] = HeightLimits(*planet, mode_);
        height_ = std::clamp(height_, lower, upper);
    }
    // A full turn becomes 0: fmod takes 360 to 0, while 359 stays as it is.
    longitude_ = std::clamp(std::fmod(longitude_, 360.0), 0.0, 360.0);
}

Location TeleportMenu::OrbitLocation(Planet& planet, double heightKm, double longitude, bool prograde,
                                     double time) {
    // The height comes in kilometres and everything after this is in metres from the planet's
    // centre.
    const double r = planet.Radius() + heightKm * 1000.0;
    const double turn = -longitude * kDegToRad;
    const Double2 position = Double2(0.0, r).Rotate(turn);
    // Circular speed is the square root of mass / r, so mass serves here as the gravitational
    // parameter. With radius 300000, height 100 and mass 4e11, r is 400000 and the speed 1000 m/s
    // plus the margin. Position and velocity are rotated by the same angle, which keeps them
    // perpendicular.
    Double2 velocity = Double2(std::sqrt(planet.mass / r) + kOrbitSpeedMargin, 0.0).Rotate(turn);
    if (!prograde) velocity = -velocity;
    return Location(time, &planet, position, velocity);
}

Location TeleportMenu::SurfaceLocation(Rocket& rocket, Planet& planet, double height, double longitude,
                                       double time) {
    // The rocket is turned upright before its colliders are measured, because their lowest y
    // depends on its rotation. This changes the rocket itself, not just the result.
    rocket.transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    engine::RigidBody* body = rocket.rb2d.Get();
    if (body) body->SetRotation(0.0f);
    float lowest = rocket.transform()->position().y;
    bool any = false;
    if (PartHolder* parts = rocket.partHolder.Get())
        for (Part* part : parts->parts)
            for (engine::Collider* collider : part->GetComponentsInChildren<engine::Collider>()) {
                // Disabled colliders and triggers do not rest on the ground, so they must not
                // raise the rocket. If no collider counts, the rocket's own origin is taken as its
                // lowest point.
                if (!collider->enabled() || collider->isTrigger()) continue;
                const float bottom = collider->bounds().yMin();
                lowest = any ? std::min(lowest, bottom) : bottom;
                any = true;
            }
    // Longitude 0 points along +y, and 90 gives an angle of 180 degrees, along -x.
    const double a = (longitude + 90.0) * kDegToRad;
    const double lift = static_cast<double>(rocket.transform()->position().y - lowest);
    const double centreOfMass = body ? static_cast<double>(body->centerOfMass().y) : 0.0;
    // Measured from the planet's centre to the rocket's centre of mass. With terrain 100, radius
    // 300000, origin at y 10, lowest collider at y 4, centre of mass 2 above the origin and height
    // 0, the sum is 100 + 300000 + 6 + 2 = 300108.
    const double distance =
        planet.GetTerrainHeightAtAngle(a) + planet.Radius() + lift + centreOfMass + height;
    return Location(time, &planet, Double2(std::cos(a), std::sin(a)) * distance, Double2());
}

void TeleportMenu::Teleport() {
    Planet* planet = planet_.Get();
    Rocket* rocket = PlayerRocket();
    PlayerController* controller = PlayerController::main.Get();
    // Everything needed is checked before the first change, so a refused teleport leaves the
    // rocket as it was and the menu open.
    if (!planet || !rocket || !controller || !rocket->physics) return;
    ClampEntries();
    const double time = WorldTime::Now();
    // Computed before physics is switched off and the player is cleared, as SurfaceLocation reads
    // the rocket's colliders and body.
    const Location location = mode_ == Mode::Orbit
                                  ? OrbitLocation(*planet, height_, longitude_, prograde_, time)
                                  : SurfaceLocation(*rocket, *planet, height_, longitude_, time);
    Physics& physics = *rocket->physics;
    const engine::Ref<Rocket> keep(rocket);
    // The controller has no player while the rocket is moved and gets it back once the rocket is
    // at the target, so code reading the player in between does not meet it halfway. The first
    // placement happens with physics mode off.
    controller->player.SetValue(nullptr);
    physics.SetPhysicsMode(false);
    physics.SetLocationAndState(location, false);
    physics.SetPhysicsMode(true);
    controller->player.SetValue(keep);
    if (MapView* view = Map::view.Get())
        view->SetViewSmooth(planet->mapPlanet.Get(), location.position, view->distance.Value() * 0.8);
    physics.SetLocationAndState(location, true);
    if (mode_ == Mode::Surface)
        if (engine::RigidBody* body = rocket->rb2d.Get()) {
            // SurfaceLocation left the rocket upright along +y; turning it by the longitude points
            // its top away from the planet's centre. At longitude 90 it stands on the -x side with
            // its top towards -x. In orbit the rotation is left alone.
            body->SetRotation(static_cast<float>(longitude_));
            body->SetAngularVelocity(0.0f);
        }
    CloseStack();
}

}  // namespace Tavo::World
