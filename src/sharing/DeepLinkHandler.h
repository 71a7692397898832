#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace Tavo {

// Shared designs opened from app links. A link's rocket id waits in `deeplinkUrl_Loaded` until it is
// routed to a world's build scene, then in `deeplinkUrl_Moved` until that build scene downloads it.
// "[none]", empty: no link. Lives in the base scene.
class DeepLinkHandler : public engine::Behaviour {
public:
    static constexpr const char* kNone = "[none]";
    static inline engine::Ref<DeepLinkHandler> main;
    static inline std::string deeplinkUrl_Loaded = kNone;
    static inline std::string deeplinkUrl_Moved = kNone;

    static void OnLinkOpened(const std::string& url);
    static void HandleLoadedLink();
    static void HandleMovedLink();

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace Tavo
