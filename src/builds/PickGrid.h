#pragma once
#include "src/builds/CategoryParts.h"
#include "src/ui/menus/MenuOpenState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RawImage;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {

class BuildUIPositioner;
class Button;
class Part;
class PickCategory;
class PickCategoryMenu;
class PickIcon;
class ScrollElement;
struct InputStayData;

// The part picker beside the build area: a scrolling list of part icons, one pick category at a time,
// switched by its category menu. Dragging an icon sideways takes a new part into the hold grid; tapping it
// shows the part's popup. Only parts the career allows are listed. It is shown while its object is
// active; parts let go over its drop area are thrown away.
class PickGrid : public engine::Behaviour {
public:
    static constexpr float kWheelStep = 50.0f;     // canvas units per wheel notch
    static constexpr float kPopupSpacing = 10.0f;  // between an icon's edge and its popup

    engine::Ref<engine::SceneObject> iconPartsHolder;  // parents the (inactive) parts drawn into icons
    engine::Ref<PickCategoryMenu> categoriesMenu;
    engine::Ref<BuildUIPositioner> positioner;
    engine::Ref<Button> backgroundButton;
    engine::Ref<ScrollElement> scrollElement;
    engine::Ref<engine::RectTransform> pickIconsHolder;
    engine::Ref<PickIcon> iconTemplate;
    engine::Ref<engine::SceneObject> headingTemplate;  // with a text in it
    // Categories in menu order; ones met that are not listed here follow in the order they are met.
    std::vector<std::shared_ptr<const PickCategory>> categoryOrder;

    std::shared_ptr<const PickCategory> current;
    std::vector<std::pair<engine::Ref<Part>, engine::Ref<engine::RawImage>>> icons;
    std::vector<engine::Ref<PickIcon>> pickIcons;
    std::vector<engine::Ref<engine::SceneObject>> headerTexts;
    std::map<std::string, engine::Ref<Part>> createdParts;   // by variant name, made once
    std::vector<std::shared_ptr<CategoryParts>> categories;  // as the menu got them
    bool opening = false;
    MenuOpenState partMenuState;
    engine::HandlerList<> OnPartMenuOpen;
    // After a category's icons were made anew.
    engine::HandlerList<> onIconsChanged;

    // Whether a world point lies over the picker's drop area; a hook, so tests can place the area.
    std::function<bool(engine::Vector2 worldPoint)> IsInsideGrid = [this](engine::Vector2 worldPoint) {
        return InsideDropArea(worldPoint);
    };
    // The point, brought to the picker's depth, inside the drop area (lower and left edges inclusive).
    bool InsideDropArea(engine::Vector2 worldPoint) const;

    bool IsShown() const;

    void BuildCategories();
    void OpenCategory(const CategoryParts& category);
    void ScrollByDrag(const InputStayData& data);
    void ScrollByScreenDelta(engine::Vector2 screenDelta);
    void ScrollByWheel(float amount);
    void OpenPartMenu(PickIcon& icon, Part& part);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void CreateIcons(const CategoryParts& category);
    Part* IconPart(const VariantRef& variant);
    void AddHeading(const std::string& text);
    void AddIcon(const VariantRef& variant);
};

}  // namespace Tavo
