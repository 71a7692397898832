/*
 * Packs a world's files or the logs into one gzip stream and puts it on the clipboard as Base64
 * text. A long press on an attached button leads to a question, and confirming it runs the export.
 * Export owns the buffer and hands the compressor to a callback, which writes one entry after
 * another through WriteEntry. Errors travel up as exceptions and end in Export, which logs them,
 * shows a toast and returns false.
 */
#include "src/menus/ClipboardExport.h"

#include "src/world_base/WorldReference.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/GzipWriter.h"
#include "src/input/CloseMode.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/input/Clipboard.h"

#include <array>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr int kExportTag = 0;  // its address keys the long-press handlers

// A file the export could not read: the name the player sees and the reason for the log.
class UnreadableFile : public std::runtime_error {
public:
    UnreadableFile(std::string name, const std::string& reason)
        : std::runtime_error(reason), name(std::move(name)) {}
    std::string name;
};

void WriteLength(std::size_t length, GzipWriter& compressor) {
    // A length above the signed 32-bit limit is refused instead of cut: a shortened length would
    // make a reader lose its place in everything after it.
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("more than 2 GiB can't be exported");
    const auto value = static_cast<std::uint32_t>(length);
    // Lowest byte first, whatever the machine's own order: 300 is written as 44, 1, 0, 0.
    const std::array<std::uint8_t, 4> bytes = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    compressor.Write(bytes);
}

void WriteText(std::string_view text, GzipWriter& compressor) {
    WriteLength(text.size(), compressor);  // UTF-8 bytes, so a reader can take the name whole
    compressor.Write(text);
}

void WriteFile(const std::string& name, const FilePath& file, GzipWriter& compressor) {
    std::vector<std::uint8_t> bytes;
    try {
        // The file is read whole before anything of its entry is written. Only the reading is
        // inside the try, so a failure while compressing is not blamed on this file.
        bytes = file.ReadBytes();
    } catch (const std::exception& error) {
        throw UnreadableFile(name, file.ToString() + ": " + error.what());
    }
    ClipboardExport::WriteEntry(name, bytes, compressor);
}

// Builds the whole text before the clipboard is touched, so a failure leaves it as it was. `what` names
// the export in the log; `place` is what the toast names when no single file is to blame.
bool Export(std::string_view what, const std::string& place,
            const std::function<void(GzipWriter&)>& writeContent) {
    // Declared outside the try because the toast after both handlers needs it.
    std::string failedName;
    try {
        std::vector<std::uint8_t> compressed;
        {
            GzipWriter compressor(compressed);
            writeContent(compressor);
            // The stream has to be ended before the buffer is encoded, or the text would hold an
            // incomplete gzip stream.
            compressor.Finish();
        }
        engine::Clipboard::SetText(Base64::Encode(compressed));
        return true;
    } catch (const UnreadableFile& error) {
        // This handler has to stand before the general one: UnreadableFile is a std::exception too
        // and would be caught there, losing the file's name.
        engine::Log::Error("Clipboard export of " + std::string(what) + ": can't read " + error.what() +
                           "; the clipboard is unchanged");
        failedName = error.name;
    } catch (const std::exception& error) {
        engine::Log::Error("Clipboard export of " + std::string(what) + " failed: " + error.what() +
                           "; the clipboard is unchanged");
        failedName = place;
    }
    // Reached only after a failure, since success has already returned.
    MsgDrawer::MainOrNone().Log(
        TranslationState::current().Export_Failed().InjectText(failedName, "file").GetText());
    return false;
}

void AskThen(MenuGenerator::TextFunction question, std::function<void()> exportNow) {
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, std::move(question), [] { return TranslationState::current().Copy().ToText(); },
        std::move(exportNow));
}

}  // namespace

void ClipboardExport::AttachWorldExport(Button& button, const WorldReference& world) {
    // The handler takes a copy of the world, as the reference may be gone by the time of the
    // press. The number in the key keeps this handler apart from the logs export, which uses 2
    // with the same address.
    button.onLongClick += engine::Handler<>::Owned(button, engine::HandlerKey(&kExportTag, 1), [world] {
        AskThen([] { return TranslationState::current().Export_World_Question().ToText(); },
                [world] { ExportWorld(world); });
    });
}

void ClipboardExport::AttachLogsExport(Button& button) {
    button.onLongClick += engine::Handler<>::Owned(button, engine::HandlerKey(&kExportTag, 2), [] {
        AskThen([] { return TranslationState::current().Export_Logs_Question().ToText(); },
                [] { ExportLogs(); });
    });
}

bool ClipboardExport::ExportWorld(const WorldReference& world) {
    // Capturing by reference is enough here, because Export runs the callback before it returns.
    return Export("the world " + world.worldName, world.worldName, [&world](GzipWriter& compressor) {
        // The world's name leads the stream, ahead of the first file entry.
        WriteText(world.worldName, compressor);
        // Names are stored relative to the world's folder: with the folder "saves/Alpha", the file
        // "saves/Alpha/a/b.txt" is stored as "a/b.txt". The slash belongs to the prefix so that no
        // name starts with one.
        const std::string prefix = world.path.ToString() + "/";
        for (const FilePath& file : world.path.GetFiles(true)) {
            // The walk only yields paths inside the folder, so the prefix is always there.
            const std::string& path = file.ToPathString();
            WriteFile(path.substr(path.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0), file,
                      compressor);
        }
    });
}

bool ClipboardExport::ExportLogs() {
    return Export("the logs", "Logs", [](GzipWriter& compressor) {
        // Unlike a world's export, this stream has no leading name and begins with the first
        // file's entry.
        for (const FilePath& file : FileLocations::GetLogsFolder().GetFiles(false)) {
            if (file.FileNameWithoutExtension() == "counter") continue;  // the log writer's slot counter
            WriteFile(file.FileName(), file, compressor);
        }
    });
}

// An entry is the name's length, the name, the data's length and the data. The lengths let a
// reader step from one entry to the next without separators, and as no count is written, the
// entries run to the end of the stream. A 3-byte file called "a.txt" takes 4 + 5 + 4 + 3 = 16
// bytes before compression; an empty file is kept, with a length of 0.
void ClipboardExport::WriteEntry(std::string_view name, std::span<const std::uint8_t> bytes,
                                 GzipWriter& compressor) {
    WriteText(name, compressor);
    WriteLength(bytes.size(), compressor);
    compressor.Write(bytes);
}

}  // namespace Tavo
