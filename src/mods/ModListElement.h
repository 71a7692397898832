#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tavo {

class Button;
class TextAdapter;

// One row of the mods window: a pack's name, kind, author and icon, and its enable/disable switch.
class ModListElement : public engine::Behaviour {
public:
    enum class Kind { Mod = 0, AssetsPack = 1, TexturesPack = 2 };

    // What a loader hands over for one pack; copied, not shared.
    struct EntryData {
        Kind kind = Kind::Mod;
        std::string displayName;
        std::string version;
        std::string description;
        std::string author;
        std::string id;  // the key in the flag map of its kind
        std::shared_ptr<engine::Texture> icon;
    };

    static constexpr float kInactiveAlpha = 0.8f;

    // Template fields.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<Button> switchButton;
    engine::Ref<engine::SceneObject> iconHolder;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<TextAdapter> nameText;
    engine::Ref<TextAdapter> typeText;
    engine::Ref<TextAdapter> authorText;
    // Part of the template, left as the template has them.
    engine::Ref<engine::SceneObject> activeToggle;
    engine::Ref<TextAdapter> versionText;
    engine::Ref<TextAdapter> descriptionText;

    // Bound by Init to the flag of the entry in the mods settings.
    std::function<bool()> isActive;
    std::function<void()> toggle;
    bool initialState = false;

    void Init(const EntryData& entry);
    void UpdateView();
    // The flag differs from what it was when the row was bound.
    bool IsChanged() const;
};

}  // namespace Tavo
