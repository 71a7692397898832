#include "src/career/hub/TechTreeInfoNode.h"

#include "src/career/InfoAsset.h"
#include "src/ui/widgets/TextAdapter.h"

#include <string>

namespace Tavo {

const I_TechTreeData* TechTreeInfoNode::Data() const {
    return data.get();
}

void TechTreeInfoNode::Initialize(std::shared_ptr<const InfoAsset> asset) {
    data = std::move(asset);
    if (TextAdapter* text = info.Get()) text->SetText(data ? data->info : std::string());
    UpdateDisplay();
}

void TechTreeInfoNode::UpdateDisplay() {
    if (TextAdapter* text = title.Get())
        text->SetText(Unlockable() && data ? data->title : std::string("??"));
}

void TechTreeInfoNode::OnSelect() {
    UpdateDisplay();
    OnCompleted();
}

}  // namespace Tavo
