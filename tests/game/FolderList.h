#pragma once
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/I_LoadMenuImplementation.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// A save list over the folders of "Saves" in the saving folder that keeps what it was asked, and whether
// the screens were already closed when it was.
class FolderList : public I_LoadMenuImplementation {
public:
    std::string title = "Quicksaves";
    ImportMode importMode = ImportMode::NotAvailable;
    bool canSave = true;
    std::vector<std::string> calls;  // "load A", "import A", "save A", "delete A", "rename A B"
    std::vector<int> stackCounts;    // of the screens at each load, import and save

    static FolderPath Folder() { return FileLocations::GetSavingFolder().CloneAndExtend("Saves"); }
    // The folders, listed in this order.
    static void Make(const std::vector<std::string>& names) {
        for (const std::string& name : names) Folder().CloneAndExtend(name).CreateFolder();
        JsonFiles::SaveJson(Folder().GetFile(DisplayOrder::kFileName), names, false);
    }

    void Delete(const std::string& name) override {
        calls.push_back("delete " + name);
        Folder().CloneAndExtend(name).DeleteFolder();
        GetDisplayOrder().Remove(name);
    }
    void Rename(const std::string& oldName, const std::string& newName) override {
        calls.push_back("rename " + oldName + " " + newName);
        GetDisplayOrder().Rename(oldName, newName);
        Folder().CloneAndExtend(oldName).Move(Folder().CloneAndExtend(newName));
    }
    DisplayOrder GetDisplayOrder() override {
        std::vector<FolderPath::Entry> entries;
        for (FolderPath folder : Folder().CreateFolder().GetFolders())
            entries.emplace_back(std::move(folder));
        return DisplayOrder(Folder(), entries);
    }
    void Import(const std::string& name) override { Record("import " + name); }
    void Save(const std::string& name) override { Record("save " + name); }
    void Load(const std::string& name) override { Record("load " + name); }
    bool CanSave(MsgLogger& logger) override {
        if (!canSave) logger.Log("Nothing to save");
        return canSave;
    }
    std::string LoadButtonText() override { return "Open"; }
    std::string Title() override { return title; }
    ImportMode GetImportMode() override { return importMode; }

private:
    void Record(std::string call) {
        calls.push_back(std::move(call));
        stackCounts.push_back(ScreenManager::main ? ScreenManager::main->GetStackCount() : -1);
    }
};

}  // namespace Tavo::testing
