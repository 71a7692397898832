#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class AstronautElement;
class Button;
class CrewModule;
class RadioGroup;
class ScrollElement;
class Seat;

// The astronaut list screen: the world's roster with each astronaut's state, hiring and discharging, and,
// opened for a free seat, picking that seat's astronaut. Lives in the base scene; `main` is present once
// its objects exist.
class AstronautMenu : public MenuScreen {
public:
    static constexpr const char* kNameTitle = "Astronaut name";

    static inline engine::Ref<AstronautMenu> main;

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<ScrollElement> elementHolder;  // its transform holds the rows
    engine::Ref<AstronautElement> elementPrefab;
    engine::Ref<RadioGroup> radioGroup;
    engine::Ref<Button> fireButton;

    std::vector<engine::Ref<AstronautElement>> rows;

    // Opens the list; with a seat, to fill it, running `onPicked` after a pick. No seat opens the plain
    // roster. Nothing opens until the screen exists.
    static void OpenMenu(Seat* seat, std::function<void()> onPicked);
    void Open(Seat* seat, std::function<void()> onPicked);
    using MenuScreen::Open;

    // Bound to the template's buttons: asks for a name / asks before discharging the selected astronaut.
    void CreateAstronaut();
    void FireAstronaut();
    // Hires under that name (the roster refuses empty and taken names itself), then rebuilds.
    void CreateNamed(const std::string& name);
    void RebuildList();

    // The seat being filled; null for the plain roster.
    Seat* seat() const { return seat_; }
    // The row whose touch area is selected; null when none is.
    AstronautElement* SelectedRow() const;
    // A seat that goes away is never filled later: its crew module calls this as it is destroyed.
    void ForgetSeat(const Seat& seat);

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pick(const std::string& name);

    Seat* seat_ = nullptr;
    std::function<void()> onPicked_;
    bool updating_ = false;
};

}  // namespace Tavo
