#pragma once

namespace Tavo {

class Button;
class WorldReference;

// Hidden long-press exports for whoever examines a player's files: a whole world, or the game's logs, as
// one gzip-compressed Base64 text on the clipboard.
class ClipboardExport {
public:
    static void AttachWorldExport(Button& button, const WorldReference& world);
    static void AttachLogsExport(Button& button);
};

}  // namespace Tavo
