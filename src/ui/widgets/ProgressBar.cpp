/*
 * Hands a fill amount to the bar's image, if it has one.
 */
#include "src/ui/widgets/ProgressBar.h"

#include "engine/ui/Image.h"

namespace Tavo {

void ProgressBar::UpdatePercent(float amount) {
    if (bar) bar->SetFillAmount(amount);
}

}  // namespace Tavo
