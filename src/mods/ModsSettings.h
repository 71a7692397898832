#pragma once
#include "src/foundation/io/SettingsBase.h"
#include "src/mods/ModsSettingsData.h"

#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Tavo {

// The active flag of every custom pack, kept in the "ModsSettings" settings file. Flags change at once
// on disk; the packs follow at the next start of the game.
class ModsSettings : public SettingsBase<ModsSettingsData> {
public:
    using Data = ModsSettingsData;
    static constexpr std::string_view kFileName = "ModsSettings";

    // The one settings object: looked up among the scene's objects when none is known yet; its file is
    // loaded once, on creation or on this first access.
    static ModsSettings* main();
    void SaveAll();

protected:
    std::string FileName() const override { return std::string(kFileName); }
    void OnLoad() override {}
};

}  // namespace Tavo
