#include "src/world/FixedWorldPosition.h"

#include "src/world/WorldView.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Tavo {

namespace {

std::vector<FixedWorldPosition*>& Listed() {
    static std::vector<FixedWorldPosition*> listed;
    return listed;
}

// The view the one shared handler sits on: a view made anew (each scene, each test) gets it again, even at
// an old one's address, since a destroyed view reads as empty.
engine::Ref<WorldView>& HookedView() {
    static engine::Ref<WorldView> view;
    return view;
}

const engine::HandlerKey& ShiftKey() {
    static const engine::HandlerKey key(&Listed());
    return key;
}

}  // namespace

void FixedWorldPosition::PlaceAll(Double2 offset) {
    for (FixedWorldPosition* fixed : Listed()) {
        const Double2 local = fixed->position - offset;
        fixed->transform()->SetPosition({static_cast<float>(local.x), static_cast<float>(local.y), 0.0f});
    }
}

void FixedWorldPosition::OnOriginShift() {
    if (const WorldView* view = WorldView::main.Get()) PlaceAll(view->positionOffset.Value());
}

void FixedWorldPosition::OnStart() {
    WorldView* view = WorldView::main.Get();
    if (!view) return;
    const engine::Vector3 local = transform()->position();
    position = WorldView::ToGlobalPosition({local.x, local.y});
    index_ = Listed().size();
    Listed().push_back(this);
    if (HookedView().Get() != view) {
        view->positionOffset.OnChange() +=
            engine::Handler<>::Keyed(ShiftKey(), &FixedWorldPosition::OnOriginShift);
        HookedView() = view;
    }
}

void FixedWorldPosition::OnDestroy() {
    if (index_ == kNotListed) return;
    std::vector<FixedWorldPosition*>& listed = Listed();
    // Order in the list doesn't matter: every one is placed from its own position.
    listed[index_] = listed.back();
    listed[index_]->index_ = index_;
    listed.pop_back();
    index_ = kNotListed;
}

}  // namespace Tavo
