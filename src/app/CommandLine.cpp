/*
 * Reads the arguments in one pass from left to right into a value that Apply later hands to the
 * engine. A help request or an error ends the pass at once and returns a fresh value with run
 * cleared, so options read before it are dropped.
 */
#include "src/app/CommandLine.h"

#include "engine/device/AppLinks.h"

#include <charconv>

namespace Tavo {
namespace {

constexpr int kUsageError = 2;

CommandLine Refused(std::string message) {
    CommandLine refused;
    refused.run = false;
    refused.exitCode = kUsageError;
    refused.error = "kestrel: " + std::move(message) + "\n" + CommandLine::kUsage;
    return refused;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string_view>& args) {
    CommandLine line;
    bool framesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            CommandLine help;
            help.run = false;
            help.output = kUsage;
            return help;
        }
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--frames") {
            if (i + 1 == args.size()) return Refused("--frames needs a number of frames");
            const std::string_view value = args[++i];
            // Parsing stops at the first character that is not part of the number, so the end
            // check is what refuses "10x". Negative counts are refused too, which keeps -1 free to
            // mean that no count was given; 0 is accepted.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), line.frames);
            if (error != std::errc() || end != value.data() + value.size() || line.frames < 0)
                return Refused("--frames needs a whole number, not '" + std::string(value) + "'");
            framesGiven = true;
        } else if (arg == "--link") {
            // Another option in its place means the address was left out.
            if (i + 1 == args.size() || args[i + 1].empty() || args[i + 1].front() == '-')
                return Refused("--link needs the link's address");
            // An empty address was refused above, so a link that is already filled can only come
            // from an earlier --link.
            if (!line.link.empty()) return Refused("--link can be given only once");
            line.link = std::string(args[++i]);
        } else {
            return Refused("unknown option '" + std::string(arg) + "'");
        }
    }
    // A window runs until the player closes it; a frame count there would be silently ignored.
    if (framesGiven && !line.headless) return Refused("--frames works only with --headless");
    return line;
}

void CommandLine::Apply() const {
    engine::AppLinks::SetLaunchUrl(link);
}

}  // namespace Tavo
