/*
 * Supplies the default row builder for challenges, held in a replaceable function object. It
 * ignores both flags, so completed and open challenges look the same.
 */
#include "src/app/services/Challenge.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/TextLabel.h"

namespace Tavo {

std::function<engine::SceneObject*(const Challenge&, bool, const engine::SceneObject&, engine::Transform*,
                                   bool)>
    Challenge::CreateChallengeElement = [](const Challenge& challenge, bool,
                                           const engine::SceneObject& rowTemplate, engine::Transform* parent,
                                           bool) {
        engine::SceneObject* row = engine::CloneObject(rowTemplate, parent);
        // The copy is activated explicitly, so the template itself can stay hidden.
        row->SetActive(true);
        if (auto* text = row->GetComponentInChildren<engine::TextLabel>(true)) text->SetText(challenge.id);
        return row;
    };

}  // namespace Tavo
