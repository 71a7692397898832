#pragma once
#include "src/app/I_LoadingScreen.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace Tavo {

// The shell's own loading screen: a full-screen overlay canvas with one line of text, above every other
// interface. Built hidden under `parent`; opening shows it, closing hides it again.
class LoadingOverlay : public I_LoadingScreen {
public:
    static constexpr const char* kDefaultText = "Loading...";

    explicit LoadingOverlay(engine::Transform* parent);

    void Open() override;
    void Close() override;
    bool isOpen() const;

    // The translated "Loading_In_Progress" text, once there is a text table.
    void SetText(std::string text);

private:
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::TextLabel> label_;
};

}  // namespace Tavo
