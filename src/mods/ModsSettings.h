#pragma once
#include "src/foundation/io/SettingsBase.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsSettingsData.h"

#include "engine/core/Ref.h"

#include <map>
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
    // loaded once, on creation or on this first access. Null when no scene holds one.
    static ModsSettings* main();
    void SaveAll();

    // The flag map of a pack kind.
    std::map<std::string, bool>& FlagsOf(ModListElement::Kind kind);

protected:
    std::string FileName() const override { return std::string(kFileName); }
    void OnLoad() override {}
    void OnCreate() override;
    void OnDestroy() override;

private:
    void EnsureLoaded();

    static inline engine::Ref<ModsSettings> main_;
    bool loaded_ = false;
};

}  // namespace Tavo
