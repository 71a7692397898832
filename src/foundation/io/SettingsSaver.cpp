/*
 * Gathers save requests into one write at the frame's end. Save marks the record as pending and
 * Schedule subscribes WriteAtFrameEnd, while an open drag holds both back until EndDrag. pending_
 * says the record still needs writing and scheduled_ that the handler is subscribed; they are
 * separate because a save can stay pending through a drag with no handler waiting.
 */
#include "src/foundation/io/SettingsSaver.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace Tavo {

namespace {

// Whether the player heard in this run that settings can't be saved; a run ends when its engine quits.
bool toldThisRun = false;

}  // namespace

void SettingsSaver::BeginDrag() {
    ++drags_;
}

void SettingsSaver::EndDrag() {
    // An end without a begin is ignored, so the count never drops below zero. With two drags open,
    // the first end leaves 1 and schedules nothing; the second reaches 0 and does.
    if (drags_ == 0) return;
    if (--drags_ == 0 && pending_) Schedule();
}

FilePath SettingsSaver::SettingsFile() const {
    return FileLocations::GetSettingsFile(FileName());
}

void SettingsSaver::Save() {
    pending_ = true;
    if (drags_ == 0) Schedule();
}

void SettingsSaver::OnDestroy() {
    // The handler is bound to this object, so it must be gone before the object is.
    if (scheduled_)
        if (engine::Engine* engine = engine::Engine::main())
            engine->onFrameEnd -= engine::Handler<>::Bind(this, &SettingsSaver::WriteAtFrameEnd);
    scheduled_ = false;
    // Also in the middle of a drag: the game may be closing.
    if (pending_) Write();
}

void SettingsSaver::Schedule() {
    engine::Engine* engine = engine::Engine::main();
    if (!engine) {
        Write();
        return;
    }
    if (scheduled_) return;
    scheduled_ = true;
    engine->onFrameEnd += engine::Handler<>::Bind(this, &SettingsSaver::WriteAtFrameEnd);
}

void SettingsSaver::WriteAtFrameEnd() {
    if (engine::Engine* engine = engine::Engine::main())
        engine->onFrameEnd -= engine::Handler<>::Bind(this, &SettingsSaver::WriteAtFrameEnd);
    scheduled_ = false;
    // A drag may have begun after the save was scheduled. The record then stays pending, and
    // EndDrag schedules it again.
    if (pending_ && drags_ == 0) Write();
}

void SettingsSaver::Write() {
    // A failed save is not tried again by itself: the record stays current and the next change saves.
    pending_ = false;
    std::string folder;
    try {
        // Fetched first so the handler below can name the folder to the player; if this step
        // itself throws, folder stays empty and only the log is told.
        folder = FileLocations::GetSavingFolder().CloneAndExtend("Settings").ToString();
        const FilePath file = SettingsFile();
        if (unreadable_) {
            if (!MoveUnreadableAside(file)) {
                // unreadable_ stays set here, so the next save tries the move again instead of
                // writing over the player's file.
                TellPlayerOnce(folder);
                return;
            }
            unreadable_ = false;
        }
        file.WriteText(RecordText());
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogType::Exception, "Can't save " + FileName() + " settings: " + e.what());
        if (!folder.empty()) TellPlayerOnce(folder);
    }
}

bool SettingsSaver::MoveUnreadableAside(const FilePath& file) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // Only a file is kept: anything else in its place is not the player's settings.
    if (!fs::is_regular_file(file.ToPathString(), error)) return true;
    const std::string aside = file.ToPathString() + ".bad";
    fs::rename(file.ToPathString(), aside, error);
    if (error) {
        engine::Log::Error(
            "The settings file " + file.ToString() +
            " could not be read and can't be moved aside, so it is not written over: " + error.message());
        return false;
    }
    engine::Log::Warning("The settings file " + file.ToString() + " could not be read; it is kept as " +
                         FilePath(aside).ToString() + " and the settings start from their defaults");
    return true;
}

// The flag is shared by all settings components, so one notice covers them all. It is set only
// once a toast exists; until then a later failure can still tell.
void SettingsSaver::TellPlayerOnce(const std::string& folder) {
    if (toldThisRun) return;
    MsgLogger* toast = playerNotice ? playerNotice() : nullptr;
    if (!toast) return;
    toldThisRun = true;
    toast->Log("Settings can't be saved in " + folder);
    if (engine::Engine* engine = engine::Engine::main())
        engine->onApplicationQuit +=
            engine::Handler<>::Keyed(engine::HandlerKey(&toldThisRun), [] { toldThisRun = false; });
}

}  // namespace Tavo
