#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class Part;

// The parts fired together by one use of the staging, in use order. One stage is shared by its staging,
// its drawer row, a merged rocket's staging and undo records; it follows the destruction of its parts
// while any of them holds it.
class Stage {
public:
    Stage(int stageId, std::vector<Part*> parts);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    int stageId;                   // the number shown
    std::vector<Part*> parts;      // each part at most once; change it only through the operations below
    bool usedToHaveParts = false;  // set by a rocket split until the end of that frame
    engine::HandlerList<Part*, int> onPartInserted;
    engine::HandlerList<int> onPartRemoved;  // the index the part had
    int useStageIdentifier = 0;              // the number of this stage's last use

    int PartCount() const { return static_cast<int>(parts.size()); }
    bool HasPart(const Part* part) const;
    // -1 when the stage does not hold the part.
    int IndexOf(const Part* part) const;

    // With `newStep` an undo step "Add Part" opens first; the part goes to the end.
    void AddPart(Part* part, bool record, bool newStep);
    // Nothing when the part is held already; `index` is clamped to the list.
    void InsertPart(Part* part, int index, bool record);
    void RemovePart(Part* part, bool record);
    // Used by the undo history: no record, no events.
    void SetPart(int index, Part* part);
    // With `newStep` an undo step "Toggle Selected" opens first; recorded.
    void TogglePart(Part* part, bool newStep);

private:
    void Listen(Part* part);
    void StopListening(Part* part);
    void OnPartDestroyed(Part& part);
    // The place of this stage in the build's staging, or -1 with the error logged.
    int BuildStageIndex() const;

    // The parts this stage listens to; handles, so a part already gone is skipped when it stops.
    std::vector<engine::Ref<Part>> listened_;
};

}  // namespace Tavo
