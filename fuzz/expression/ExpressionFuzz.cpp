// Number expressions of part templates and part packs, compiled against a part with a few variables and
// evaluated.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/foundation/variables/ExprCompiler.h"
#include "src/foundation/variables/VariablesModule.h"

#include "engine/core/SceneObject.h"

#include <exception>
#include <string>
#include <vector>

using namespace Tavo;
using Tavo::Variables::ExprCompiler;
using Tavo::Variables::VariablesModule;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static VariablesModule* module = [] {
        FuzzEngine();
        auto* made = engine::SceneObject::Create("part")->AddComponent<VariablesModule>();
        for (const char* name : {"width", "height", "size_x", "a", "b"})
            made->doubleVariables.SetValue(name, 2.0, {true, false});
        return made;
    }();
    std::vector<std::string> names;
    try {
        const auto expression = ExprCompiler::Compile(text, module, names);
        (void)expression.Evaluate();
    } catch (const std::exception&) {
        // Text that does not compile, or a name the part does not declare.
    }
    return 0;
}
