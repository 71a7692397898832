#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace Tavo {

// Shared designs opened from app links. A link's rocket id waits in `deeplinkUrl_Loaded` until it is
// routed to a world's build scene, then in `deeplinkUrl_Moved` until that build scene downloads it.
// "[none]", empty: no link. Lives in the base scene; a link that waits for the build scene also keeps
// the build scene from asking whether to start anew.
class DeepLinkHandler : public engine::Behaviour {
public:
    static constexpr const char* kNone = "[none]";
    static inline engine::Ref<DeepLinkHandler> main;
    static inline std::string deeplinkUrl_Loaded = kNone;
    static inline std::string deeplinkUrl_Moved = kNone;

    // Whether a slot holds a link ("[none]" and empty do not).
    static bool HasLink(const std::string& slot);

    // Keeps the rocket id of the link; a link without a well-formed id is dropped with a log line.
    static void OnLinkOpened(const std::string& url);
    static void HandleLoadedLink();
    static void HandleMovedLink();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace Tavo
