#pragma once
#include "src/input/CloseMode.h"
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

class Button;
class I_LoadMenuImplementation;
class LoadMenuElement;
class RadioGroup;
class ReorderingGroup;
class ReorderingModule;
class ScrollElement;
class TextAdapter;
class TranslationField;

// The shared save list, reached through Menu::load: loads, saves, renames, deletes, reorders and imports
// the named saves of whatever implementation the opening scene installed.
class LoadMenu : public MenuScreen {
public:
    // Deletes this close after the previous one go through without asking (real seconds).
    static constexpr double kQuickDeleteSeconds = 5.0;

    // The list shown; set by the scene that opens it, kept until another is installed.
    std::shared_ptr<I_LoadMenuImplementation> implementation;

    // Template fields.
    engine::Ref<engine::RectTransform> holder;           // the screen's content, shown while open
    engine::Ref<engine::RectTransform> loadFilesHolder;  // holds the rows and nothing else
    engine::Ref<ScrollElement> scrollElement;
    engine::Ref<ReorderingGroup> reorderingGroup;
    engine::Ref<RadioGroup> savesGroup;
    engine::Ref<LoadMenuElement> elementPrefab;  // kept outside loadFilesHolder
    engine::Ref<TextAdapter> title;
    engine::Ref<TextAdapter> loadButtonText;
    engine::Ref<Button> deleteButton;
    engine::Ref<Button> loadButton;
    engine::Ref<Button> renameButton;
    engine::Ref<Button> importButton;

    std::vector<engine::Ref<LoadMenuElement>> rows;
    // Real seconds since the start at the last deletion; empty before the first.
    std::optional<double> lastDeletionTime;

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;

    // Bound to the action buttons; each does nothing without a selected row.
    void Load();
    void Import();
    void Rename();
    void Delete();

    // Asks for a name and saves under it; cancelling closes by `cancelMode`.
    void OpenSaveMenu(CloseMode cancelMode);
    void OpenSaveMenu() { OpenSaveMenu(CloseMode::Current); }

    void RebuildList();
    void RefreshImportButton(bool rowSelected);
    // The row whose button the radio group has selected, or null.
    LoadMenuElement* SelectedRow() const;
    // Dragging a row scrolls the list only while no row is carried.
    bool CanScroll() const;
    void DeleteNow(const std::string& name);
    void OnReorder(ReorderingModule* module);
    void OnSaveNameEntered(const std::string& name);

protected:
    void OnCreate() override;
    void Update() override;

private:
    // The selected row's name, or empty when none is selected.
    std::optional<std::string> SelectedName() const;
    // The delete question's file type: the blueprints list names blueprints, every other list quicksaves.
    const TranslationField& FileType() const;
};

}  // namespace Tavo
