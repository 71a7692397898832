#pragma once
#include "src/input/BasicMenu.h"
#include "src/mods/ModListElement.h"

#include "engine/core/Ref.h"

#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class LayoutGroup;
class SceneObject;
}  // namespace engine

namespace Tavo {

// The mods window: every pack the loaders found, each a row that switches it on or off for the next run.
// Lives in the base scene; `main` is present once its objects exist.
class ModsMenu : public BasicMenu {
public:
    static constexpr std::string_view kNotFinished = "Mods loading is not finished yet. Please wait.";

    static inline engine::Ref<ModsMenu> main;
    // Every pack registered this run, with its row once the window made one.
    static inline std::vector<std::pair<ModListElement::EntryData, engine::Ref<ModListElement>>> entries;

    // Template fields.
    engine::Ref<engine::LayoutGroup> elementsHolder;
    engine::Ref<ModListElement> elementPrefab;            // the row template, kept outside elementsHolder
    engine::Ref<engine::SceneObject> modDownloadsButton;  // hidden while the game has no such page

    bool elementsCreated = false;

    // Stores a new id as active (and saves the settings at once), then lists the pack.
    static void AddElement(const ModListElement::EntryData& entry);

    // Refused with a message until the loaders are done.
    void Open() override;
    using MenuScreen::Open;
    void OnOpen() override;
    void CreateElements();
    // Bound to the close button: after a change, offers to quit so the change takes effect.
    void CloseWindow();
    // Bound to a button: the web page of approved mods, in the browser.
    void OpenModDownloads();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Tavo
