#pragma once
#include "src/ui/widgets/MsgDrawer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo::testing {

// The game's toast for part-module tests: it keeps every line instead of showing it.
class ToastLines final : public MsgDrawer {
public:
    std::vector<std::string> lines;
    void Log(std::string_view message) override { lines.emplace_back(message); }
};

}  // namespace Tavo::testing
