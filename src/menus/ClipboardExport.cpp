#include "src/menus/ClipboardExport.h"

namespace Tavo {

// Declared for the worlds list and the home menu; the export completes them.
void ClipboardExport::AttachWorldExport(Button&, const WorldReference&) {}

void ClipboardExport::AttachLogsExport(Button&) {}

}  // namespace Tavo
