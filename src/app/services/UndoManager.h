#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {

class Part;

// The build scene's undo history; `main` is present only while the build scene is loaded, and callers
// elsewhere run their change directly.
class UndoManager : public engine::Behaviour {
public:
    static inline engine::Ref<UndoManager> main;

    // Records the parts' state before `change` (opening a "Stat change" step when `newStep`), then runs it.
    // This class keeps no history and only runs the change; the build scene's history derives from it.
    virtual void RecordStatChangeStep(const std::vector<Part*>& parts, const std::function<void()>& change,
                                      bool newStep);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
