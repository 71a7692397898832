/*
 * Looks a template up by name and clones it under the given parent, turning a missing template or
 * a thrown std::exception into a log entry and a null result.
 */
#include "src/app/TemplateCopy.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"

#include <exception>
#include <string>

namespace Tavo {

engine::SceneObject* TemplateCopy::Make(std::string_view name, engine::Transform* parent,
                                        std::string_view who) {
    // The lookup and the cloning both sit inside the try, so a failure in either ends here instead
    // of stopping the caller's scene set-up. Callers have to check for null.
    try {
        engine::SceneObject* original = engine::Resources::FindTemplate(name);
        if (!original) {
            engine::Log::Error(std::string(who) + ": no template named '" + std::string(name) + "'");
            return nullptr;
        }
        return engine::CloneObject(*original, parent);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(who) + ": template '" + std::string(name) + "': " + e.what());
        return nullptr;
    }
}

}  // namespace Tavo
