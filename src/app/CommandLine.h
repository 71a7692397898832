#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// What the player asked for on the command line. Parsing never exits: the entry point prints `output` to
// standard output and `error` to standard error, then stops with `exitCode` unless `run` is set.
class CommandLine {
public:
    static constexpr const char* kUsage =
        "usage: kestrel [--help] [--headless [--frames N]] [--link URL]\n"
        "  -h, --help    show this help and exit\n"
        "  --headless    run without a window, drawing nothing\n"
        "  --frames N    with --headless: stop after N frames\n"
        "  --link URL    start as if opened through this app link (a shared rocket)\n";

    bool run = true;
    int exitCode = 0;
    std::string output;
    std::string error;

    bool headless = false;
    long frames = -1;  // headless frame count; -1 runs until quit
    std::string link;  // the app link the game starts through; empty without one

    // The arguments after the program's name.
    static CommandLine Parse(const std::vector<std::string_view>& args);

    // Hands the engine what it keeps for the whole run (the launch link). Before the game starts.
    void Apply() const;
};

}  // namespace Tavo
