#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class DropDown;
class InputField;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {
class Button;
class Location;
class Planet;
class Rocket;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The sandbox cheat that moves the player's rocket to any planet: onto the surface at a longitude and
// height, or into a circular orbit at a height, either way round.
class TeleportMenu : public MenuScreen {
public:
    enum class Mode { Surface = 0, Orbit = 1 };

    static inline engine::Ref<TeleportMenu> main;

    static constexpr double kMaxSurfaceHeight = 5000.0;  // m
    static constexpr double kDegToRad = 0.017453292;

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;  // shown while open
    engine::Ref<Button> planetSelectButton;       // its label shows the planet
    engine::Ref<engine::DropDown> planetSelectDropdown;
    engine::Ref<engine::SceneObject> planetSelector;     // the picker panel
    engine::Ref<engine::Transform> planetScrollElement;  // the picker's rows go here
    engine::Ref<engine::SceneObject> spacerTemplate;
    engine::Ref<engine::SceneObject> planetButtonTemplate;  // a Button with a label
    engine::Ref<engine::SceneObject> orbitTypeSelector;
    engine::Ref<Button> progradeMode;  // each mode button is marked by its child "Select"
    engine::Ref<Button> retrogradeMode;
    engine::Ref<Button> surfaceMode;
    engine::Ref<Button> orbitMode;
    engine::Ref<engine::SceneObject> longitudeHolder;
    engine::Ref<engine::InputField> longitudeInput;
    engine::Ref<TextAdapter> heightText;
    engine::Ref<engine::InputField> heightInput;
    engine::Ref<Button> teleportButton;
    engine::Ref<Button> closeButton;

    // Picks the player's planet (else the system's first), surface mode, longitude and height 0, and
    // opens.
    void OpenFromCheats();

    void SelectPlanet(Planet* planet);
    void SetSurfaceMode();
    void SetOrbitMode();
    void SetPrograde(bool prograde);
    // A finished entry of the longitude or the height field.
    void OnLongitudeEntered(const std::string& text);
    void OnHeightEntered(const std::string& text);
    // Chosen in the drop-down: the system's planet of that index.
    void OnDropdownChosen(int index);
    // Rebuilds the picker rows and shows it.
    void OpenPlanetPicker();
    // Moves the player's rocket; nothing without a planet or a rocket.
    void Teleport();
    void CloseMenu();
    void Refresh();

    Planet* SelectedPlanet() const { return planet_.Get(); }
    Mode CurrentMode() const { return mode_; }
    bool Prograde() const { return prograde_; }
    double Longitude() const { return longitude_; }  // degrees
    double Height() const { return height_; }        // km in orbit, m on the surface

    // The planets of the loaded system in its table order.
    static std::vector<Planet*> Planets();
    // The picker's order: bodies without an orbit first, then by apoapsis, each followed by its
    // satellites the same way.
    static std::vector<Planet*> PickerOrder(const std::vector<Planet*>& planets);
    // A field's text as a number: a comma counts as the decimal point; anything unreadable is 0.
    static double ReadNumber(std::string text);
    // The heights allowed on `planet` in `mode` (km in orbit, m on the surface); the upper never below the
    // lower.
    static std::pair<double, double> HeightLimits(const Planet& planet, Mode mode);
    // A circular orbit `heightKm` above `planet`, `longitude` degrees clockwise from +y.
    static Location OrbitLocation(Planet& planet, double heightKm, double longitude, bool prograde,
                                  double time);
    // At rest, upright, with the lowest collider of `rocket` `height` metres above the ground at
    // `longitude`. Puts the rocket upright first.
    static Location SurfaceLocation(Rocket& rocket, Planet& planet, double height, double longitude,
                                    double time);

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static Rocket* PlayerRocket();
    static void Mark(Button* button, bool marked);
    static void WriteBack(engine::InputField* field, double value);
    void ClampEntries();
    void ClearPickerRows();
    // The panel's rows stand at their template places, stacked from the top: a hidden row (the orbit
    // direction on the surface) gives its room to the rows below it, and the panel shrinks by as much.
    void StackRows();

    // A row of the panel at its template place and the room it takes to the next row down.
    struct PanelRow {
        engine::Ref<engine::RectTransform> rect;
        float top = 0;
        float room = 0;
    };
    std::vector<PanelRow> panelRows_;  // from the top; filled at the first stacking
    float panelHeight_ = 0;

    engine::Ref<Planet> planet_;
    Mode mode_ = Mode::Surface;
    bool prograde_ = true;
    double longitude_ = 0.0;
    double height_ = 0.0;
    std::vector<engine::Ref<engine::SceneObject>> rows_;
};

}  // namespace Tavo::World
