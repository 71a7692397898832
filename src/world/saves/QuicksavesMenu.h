#pragma once
#include "src/ui/menus/I_LoadMenuImplementation.h"
#include "src/world_base/WorldReference.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tavo {

class MsgLogger;
struct WorldSave;

// The open world's quicksaves in the shared save list: each a save folder with rockets under
// "Quicksaves", in the player's order.
class QuicksavesMenu : public I_LoadMenuImplementation {
public:
    using SaveSource = std::function<WorldSave()>;
    using LoadAction = std::function<void(WorldSave save, MsgLogger& logger)>;

    QuicksavesMenu(WorldReference world, SaveSource saveSource, LoadAction loadAction);

    void Delete(const std::string& name) override;
    void Rename(const std::string& oldName, const std::string& newName) override;
    DisplayOrder GetDisplayOrder() override;
    void Import(const std::string& /*name*/) override {}
    // A name taken in any letter case asks whether to overwrite it or save under a new name.
    void Save(const std::string& name) override;
    void Load(const std::string& name) override;
    bool CanSave(MsgLogger& /*logger*/) override { return true; }
    std::string LoadButtonText() override;
    std::string Title() override;
    ImportMode GetImportMode() override { return ImportMode::NotAvailable; }

    // Safe as a folder name, valid or "Unnamed Quicksave"; a name ending like the save folders' work names
    // gets a "_", so the list never hides it.
    static std::string CleanName(std::string_view name);

private:
    void SaveNow(const std::string& name);

    WorldReference world_;
    SaveSource saveSource_;
    LoadAction loadAction_;
};

}  // namespace Tavo
