// The parts of a shared design or world save: a list of part saves read, then made into parts against
// one known template (everything else becomes a placeholder), saved again and read back.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/TemplateLoader.h"

#include <exception>
#include <optional>
#include <vector>

using namespace Tavo;

namespace {

// The mass expression names the variable "width", so the two must be renamed together; with the
// default of 2 it works out as 2 * 0.5 = 1.
constexpr const char* kTank = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "doubleVariables": {"saves": [{"name": "width", "save": true, "data": 2}]},
        "boolVariables": {"saves": [{"name": "on", "save": true, "data": false}]},
        "stringVariables": {"saves": [{"name": "label", "save": true}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "width * 0.5", "orientation": "", "variablesModule": ""}}]})";

// Built on the first call and shared by all later inputs. The part fields are registered before
// the template text is loaded, and the template is stored under "Tank", the one name the loader is
// given here.
PartsLoader& Loader() {
    static PartsLoader* loader = [] {
        PartFields::Register();
        auto* made = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        made->parts["Tank"] = engine::TemplateLoader::LoadText(kTank, "Tank", "Tank")->GetComponent<Part>();
        return made;
    }();
    return *loader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    // Called before Loader(), whose first call already creates scene objects.
    FuzzEngine();
    PartsLoader& loader = Loader();
    std::optional<std::vector<PartSave>> saves;
    try {
        // Only a JSON error counts as refused input; another kind of exception escapes and fails
        // the run.
        saves = JsonFiles::FromJson<std::vector<PartSave>>(text);
    } catch (const JsonError&) {
        return 0;
    }
    if (!saves) return 0;
    // Created after the early returns, so those have nothing to destroy. Each part is made under
    // this object's transform.
    engine::SceneObject* grid = engine::SceneObject::Create("Grid");
    for (const PartSave& save : *saves) {
        Part* part = nullptr;
        try {
            part = loader.CreatePart(save, grid->transform(), "Parts", PartCreationMode::Allow).part;
        } catch (const std::exception&) {
            continue;  // a part that cannot be made is logged and left out
        }
        // Reached only when CreatePart returned normally: a throw is tolerated above, a null part
        // is not.
        FuzzCheck(part != nullptr, "an allowed part is always made");
        const PartSave again(*part);
        // This holds for placeholders too: a save named "Wing" has no template here, yet its part
        // must still save as "Wing".
        FuzzCheck(again.name == save.name, "a part keeps its save's name");
        // The save goes through JSON text and back outside the try block, so an exception here is
        // a failure.
        const std::optional<PartSave> read = JsonFiles::FromJson<PartSave>(JsonFiles::ToJson(again));
        FuzzCheck(read && read->name == again.name, "a part's save reads back");
    }
    // Clears away this input's grid before the next input, while the loader and its template stay.
    engine::DestroyImmediate(grid);
    return 0;
}
