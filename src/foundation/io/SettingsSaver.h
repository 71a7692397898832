#pragma once
#include "src/foundation/io/FilePath.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace Tavo {

class MsgLogger;

// The file side of every settings component (SettingsBase adds the record). A save is written at the end
// of the frame it was asked in, once however often it was asked, and waits while one of the record's
// controls is dragged; a file that could not be read is moved aside before it is first written over;
// and when the settings folder takes no file the player is told once per run.
class SettingsSaver : public engine::Behaviour {
public:
    // Where the player is told that settings can't be kept: the game's toast, set by the layer that has
    // one. Unset, or giving null while there is no toast yet: a later failed save tells instead.
    static inline std::function<MsgLogger*()> playerNotice;

    // A drag of one of this record's controls began or ended: the saves asked meanwhile wait for its end
    // and are then written once.
    void BeginDrag();
    void EndDrag();

    bool savePending() const { return pending_; }
    // The file of `FileName` in the settings folder (created when missing).
    FilePath SettingsFile() const;

protected:
    // Base name of the settings file, without folder or extension.
    virtual std::string FileName() const = 0;

    // Writes the record at the end of this frame (at once without a running engine).
    void Save();
    // Load's verdict: whether a file stood there that could not be read, and so must be kept.
    void SetUnreadableFile(bool unreadable) { unreadable_ = unreadable; }
    // A save still waiting is written now. Derived components that override this call it.
    void OnDestroy() override;

private:
    // The record as the file's text.
    virtual std::string RecordText() const = 0;

    void Schedule();
    void WriteAtFrameEnd();
    void Write();
    // Renames the unreadable file to "<name>.bad", replacing an older one; false when it stays in place.
    bool MoveUnreadableAside(const FilePath& file) const;
    static void TellPlayerOnce(const std::string& folder);

    bool pending_ = false;
    bool scheduled_ = false;  // subscribed to the engine's frame end
    int drags_ = 0;
    bool unreadable_ = false;
};

}  // namespace Tavo
