#include "src/sharing/DeepLinkHandler.h"

namespace Tavo {

// Placeholder bodies until app links land: links are kept, never routed.
void DeepLinkHandler::OnCreate() {
    main = this;
}

void DeepLinkHandler::Update() {}

void DeepLinkHandler::OnLinkOpened(const std::string&) {}

void DeepLinkHandler::HandleLoadedLink() {}

void DeepLinkHandler::HandleMovedLink() {}

}  // namespace Tavo
