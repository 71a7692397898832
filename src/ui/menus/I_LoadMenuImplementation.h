#pragma once
#include "src/ui/menus/ImportMode.h"

#include <string>

namespace Tavo {

class DisplayOrder;
class MsgLogger;

// What one save list shows and does: the scene that opens the shared save list installs one.
class I_LoadMenuImplementation {
public:
    virtual ~I_LoadMenuImplementation() = default;

    virtual void Delete(const std::string& name) = 0;
    virtual void Rename(const std::string& oldName, const std::string& newName) = 0;
    // The player's order of the folder of saves.
    virtual DisplayOrder GetDisplayOrder() = 0;
    virtual void Import(const std::string& name) = 0;
    // Saves the current state under that name.
    virtual void Save(const std::string& name) = 0;
    virtual void Load(const std::string& name) = 0;
    // Whether saving is possible now; when not, the reason has gone to `logger`.
    virtual bool CanSave(MsgLogger& logger) = 0;
    virtual std::string LoadButtonText() = 0;
    virtual std::string Title() = 0;
    virtual ImportMode GetImportMode() = 0;
};

}  // namespace Tavo
