#pragma once
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/io/SettingsSaver.h"

#include "engine/core/Log.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace Tavo {

// Base of every settings component: owns one settings record and keeps it as one JSON file in the settings
// folder (Saving/Settings/<FileName>.txt). T is a record (JsonRecord.h) whose constructor sets every default.
// The derived component calls Load once when it starts and Save after every change the player makes; how
// and when the file is written is SettingsSaver's.
template <class T>
class SettingsBase : public SettingsSaver {
public:
    // The defaults until Load; the scene may set other starting values before that.
    T settings{};

protected:
    // Applies the loaded settings and refreshes the component's controls.
    virtual void OnLoad() = 0;

    // The file's record; members it lacks keep T's defaults. A missing file gives the defaults quietly; an
    // empty, unreadable or broken one gives them with a log line, and is kept aside at the first save.
    // Never leaves `settings` unset.
    void Load() {
        bool unreadable = false;
        settings = ReadRecord(FileName(), &unreadable);
        SetUnreadableFile(unreadable);
        OnLoad();
    }

public:
    // The record of the settings file `fileName`, read as Load reads it, for readers without the component.
    // `unreadable` tells whether a file is there that could not be read.
    static T ReadRecord(const std::string& fileName, bool* unreadable = nullptr) {
        T loaded{};
        try {
            const FilePath file = FileLocations::GetSettingsFile(fileName);
            const bool read = JsonFiles::TryLoad(file, loaded);
            std::error_code error;
            if (unreadable) *unreadable = !read && std::filesystem::exists(file.ToPathString(), error);
        } catch (const std::exception& e) {
            // The settings folder itself couldn't be made.
            engine::Log::Exception(e);
            loaded = T{};
        }
        return loaded;
    }

private:
    std::string RecordText() const final { return JsonFiles::ToJson(settings, true); }
};

}  // namespace Tavo
