#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace Tavo {

class Button;
class GzipWriter;
class WorldReference;

// Hidden long-press exports for whoever examines a player's files: a whole world, or the game's logs, as
// one gzip-compressed Base64 text on the clipboard.
//
// The text, once decoded and decompressed, is a stream of 32-bit little-endian signed lengths and bytes:
// a world export starts with the world name (length, UTF-8 bytes); then one entry per file: the name's
// length in UTF-8 bytes, the name, the data's length, the data. World entries are named by their path
// in the world folder ("Persistent/Rockets.txt"), log entries by their file name.
class ClipboardExport {
public:
    // The long press asks first, since it replaces whatever the player had copied; "Cancel" leaves the
    // clipboard alone.
    static void AttachWorldExport(Button& button, const WorldReference& world);
    static void AttachLogsExport(Button& button);

    // Copy at once. A file that can't be read stops the export: a toast and a log line name it and the
    // clipboard keeps what it held. True when the clipboard got the export.
    static bool ExportWorld(const WorldReference& world);
    // The files directly in the logs folder but the log writer's counter ("counter" with any extension).
    static bool ExportLogs();

    static void WriteEntry(std::string_view name, std::span<const std::uint8_t> bytes,
                           GzipWriter& compressor);
};

}  // namespace Tavo
