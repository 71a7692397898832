#pragma once
#include "src/ui/menus/I_LoadMenuImplementation.h"

#include "src/foundation/io/FolderPath.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

class MsgLogger;
struct Blueprint;

// The player's designs in the shared save list: one folder per design under "Blueprints", in the
// player's order. The build scene installs it before opening the list.
class BlueprintsMenu : public I_LoadMenuImplementation {
public:
    // The current build as a design; called on the main thread only.
    using BlueprintSource = std::function<Blueprint()>;
    // Replaces the build with the design; problems go to `logger`.
    using LoadAction = std::function<void(Blueprint& blueprint, MsgLogger& logger)>;
    // Hands the design to the hold grid, to be placed as a group.
    using ImportAction = std::function<void(Blueprint blueprint)>;

    static constexpr std::string_view kLoadStepName = "Load blueprint";

    // Over the build scene: its build state takes and loads designs, its hold grid carries imports.
    BlueprintsMenu();
    BlueprintsMenu(BlueprintSource source, LoadAction load, ImportAction import);

    void Delete(const std::string& name) override;
    void Rename(const std::string& oldName, const std::string& newName) override;
    DisplayOrder GetDisplayOrder() override;
    void Import(const std::string& name) override;
    // A name taken in any letter case asks whether to overwrite that design or save under a new name.
    void Save(const std::string& name) override;
    void Load(const std::string& name) override;
    // False, with "Cannot_Save_Empty_Build" logged, while the build's active grid has no part.
    bool CanSave(MsgLogger& logger) override;
    std::string LoadButtonText() override;
    std::string Title() override;
    ImportMode GetImportMode() override;

    // Safe as a folder name and valid, or "Unnamed_Blueprint".
    static std::string DefaultName(std::string_view name);
    static FolderPath GetBlueprintFolder(std::string_view name);

private:
    void SaveNow(const std::string& name);
    // The design read from its folder; on failure a message box shows the reader's messages.
    std::optional<Blueprint> Open(const std::string& name) const;

    BlueprintSource source_;
    LoadAction load_;
    ImportAction import_;
};

}  // namespace Tavo
