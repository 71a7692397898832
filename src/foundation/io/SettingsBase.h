#pragma once
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Tavo {

// Base of every settings component: owns one settings record and keeps it as one JSON file in the settings
// folder (Saving/Settings/<FileName>.txt). T is a record (JsonRecord.h) whose constructor sets every default.
// The derived component calls Load once when it starts and Save after every change the player makes.
template <class T>
class SettingsBase : public engine::Behaviour {
public:
    // The defaults until Load; the scene may set other starting values before that.
    T settings{};

protected:
    // Base name of the settings file, without folder or extension.
    virtual std::string FileName() const = 0;
    // Applies the loaded settings and refreshes the component's controls.
    virtual void OnLoad() = 0;

    // The file's record; members it lacks keep T's defaults. A missing file gives the defaults quietly; an
    // empty, unreadable or broken one gives them with a log line. Never leaves `settings` unset.
    void Load() {
        T loaded{};
        try {
            JsonFiles::TryLoad(SettingsFile(), loaded);
        } catch (const std::exception& e) {
            // The settings folder itself couldn't be made.
            engine::Log::Exception(e);
            loaded = T{};
        }
        settings = std::move(loaded);
        OnLoad();
    }

    // Replaces the file with the current record, indented. A failure is logged: the record stays current
    // and the next save tries again.
    void Save() {
        try {
            JsonFiles::SaveJson(SettingsFile(), settings, true);
        } catch (const std::exception& e) {
            engine::Log::Write(engine::LogType::Exception,
                               "Can't save " + FileName() + " settings: " + e.what());
        }
    }

private:
    FilePath SettingsFile() const { return FileLocations::GetSettingsFile(FileName()); }
};

}  // namespace Tavo
