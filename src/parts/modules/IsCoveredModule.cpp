/*
 * Forwards a part's use while its surface is uncovered, or when no surface is set, and otherwise
 * logs the refusal message if there is one.
 */
#include "src/parts/modules/IsCoveredModule.h"

#include "src/parts/geometry/SurfaceData.h"
#include "src/ui/widgets/MsgDrawer.h"

#include <string>

namespace Tavo {

void IsCoveredModule::Activate(UsePartData& data) {
    if (!surface || !surface->IsSurfaceCovered()) {
        onPartUsed.Invoke(data);
        return;
    }
    const TranslationField* field = onCoveredMsg.Field();
    const std::string message = field ? field->ToText() : std::string();
    if (!message.empty() && MsgDrawer::main) MsgDrawer::main->Log(message);
}

}  // namespace Tavo
