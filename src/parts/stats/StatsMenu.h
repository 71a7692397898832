#pragma once
#include "src/ui/menus/MenuOpenState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LayoutGroup;
class SceneObject;
}  // namespace engine

namespace Tavo {

class LayoutElement;
class PopupAnimation;
class TextAdapter;
class VerticalLayoutElement;

// The popup listing a part's information and settings: whoever opens it queues rows with a priority, the
// menu creates them from its templates in priority order, refreshes them when the caller says so, and
// tears them down when it closes.
class StatsMenu : public engine::Behaviour {
public:
    using Text = std::function<std::string()>;
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;
    // The menu hands the row's refresh to `register` when the row exists, and an equal one to
    // `unregister` on close, so the caller can subscribe and unsubscribe it.
    using Register = std::function<void(const engine::Handler<>& refresh)>;
    using SetFill = std::function<void(float fill, bool touchStart)>;

    // Stands for "the priority of the last queued row".
    static constexpr std::int32_t kPreviousPriority = INT32_MIN;

    struct Row {
        std::int32_t priority = 0;
        std::int32_t index = 0;  // rows queued before it
        Action createAction;
        bool isStat = false;
    };

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<engine::LayoutGroup> statsHolderGroup;
    engine::Ref<VerticalLayoutElement> statsHolderLayout;  // its first two elements are the fixed frame
    engine::Ref<LayoutElement> rootElement;
    engine::Ref<engine::SceneObject> titleHolder;
    engine::Ref<TextAdapter> titleText;
    engine::Ref<PopupAnimation> popupAnimation;
    engine::Ref<engine::SceneObject> spaceTemplate;
    engine::Ref<engine::SceneObject> textTemplate;
    engine::Ref<engine::SceneObject> statTemplate;
    engine::Ref<engine::SceneObject> statBackTemplate;
    engine::Ref<engine::SceneObject> toggleTemplate;
    engine::Ref<engine::SceneObject> sliderTemplate;
    engine::Ref<engine::SceneObject> buttonTemplate;
    engine::Ref<engine::SceneObject> fullButtonTemplate;

    std::vector<Row> rows;
    std::vector<engine::Ref<engine::SceneObject>> createdObjects;
    Condition interactionCondition;
    engine::HandlerList<> onClose;
    bool notOpenedYet = true;

    MenuOpenState Open(Condition condition, const std::function<void(StatsMenu&)>& build, bool skipAnimation,
                       const Action& openAction = {}, const Action& closeAction = {});
    void Close();

    void DrawTitle(const std::string& text);
    void DrawText(std::int32_t priority, const std::string& text);
    void DrawStat(std::int32_t priority, const std::string& labelAndValue,
                  const std::optional<std::string>& valueSize_Optional);
    void DrawStat(std::int32_t priority, Text labelAndValue, Text valueSize_Optional, Register reg,
                  Register unreg);
    void DrawStat_Separate(std::int32_t priority, Text label, Text value, Text valueSize_Optional,
                           Register reg, Register unreg);
    void DrawSlider(std::int32_t priority, Text labelAndValue, Text valueSize_Optional,
                    std::function<float()> getFillPercent, SetFill setFillPercent, Register reg,
                    Register unreg);
    void DrawSlider_Separate(std::int32_t priority, Text labelText, Text valueText, Text valueSize_Optional,
                             std::function<float()> getFillPercent, SetFill setFillPercent, Register reg,
                             Register unreg);
    void DrawToggle(std::int32_t priority, Text labelText, Action toggle, std::function<bool()> getValue,
                    Register reg, Register unreg);
    void DrawButton(std::int32_t priority, const std::string& labelText, const std::string& buttonText,
                    Action buttonAction, bool enabled);
    void DrawButton(std::int32_t priority, Text labelText, Text buttonText, Action buttonAction,
                    Condition enabled, Register reg, Register unreg);
    void DrawFullButton(std::int32_t priority, const std::string& buttonText, Action buttonAction,
                        bool enabled);
    void DrawFullButton(std::int32_t priority, Text buttonText, Action buttonAction, Condition enabled,
                        Register reg, Register unreg);
    void DrawSpace(std::int32_t priority, float height);

    void AddRow(std::int32_t priority, Action createAction, bool isStat);
    void AddRow(std::int32_t priority, Action createAction, Action updateAction, Register reg, Register unreg,
                bool isStat);

    // Piece `index` of the text split at every colon (":" or else the full-width one), empty pieces kept;
    // "ERROR" when the text has neither colon or no such piece.
    static std::string SplitLabelValue(int index, const std::string& text);
    void RunIfAllowed(const Action& action) const;
    bool CanInteract() const { return !interactionCondition || interactionCondition(); }
    engine::SceneObject* CreateRowObject(const engine::SceneObject& rowTemplate);

protected:
    void OnCreate() override;

private:
    std::uint64_t nextCloseKey_ = 0;
};

}  // namespace Tavo
