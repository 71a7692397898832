#include "src/input/KeybindingsPC.h"

namespace Tavo {

namespace {

// Records replaced by a load stay alive: actions registered before the load still hold their Keys.
std::vector<std::shared_ptr<KeybindingsData>>& Retired() {
    static std::vector<std::shared_ptr<KeybindingsData>> retired;
    return retired;
}

}  // namespace

std::shared_ptr<KeybindingsData>& KeybindingsPC::current() {
    static std::shared_ptr<KeybindingsData> record = std::make_shared<KeybindingsData>();
    return record;
}

KeybindingsData& KeybindingsPC::keys() {
    return *current();
}

void KeybindingsPC::OnCreate() {
    main = this;
    Load();
}

void KeybindingsPC::SaveKeybindings() {
    settings = keys();
    Save();
}

void KeybindingsPC::OnLoad() {
    Retired().push_back(current());
    current() = std::make_shared<KeybindingsData>(settings);
}

}  // namespace Tavo
