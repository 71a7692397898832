#pragma once
#include <string>
#include <string_view>

namespace engine {

// The system clipboard, as text (UTF-8). With a window it is SDL's, so other programs see what the game
// copies; without one (headless runs, tests) a clipboard of this process stands in.
class Clipboard {
public:
    // Empty when the clipboard holds no text.
    static std::string GetText();
    static void SetText(std::string_view text);
};

}  // namespace engine
