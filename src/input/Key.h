#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/input/InputKey.h"

#include "engine/input/KeyCode.h"

#include <string>
#include <tuple>

namespace Tavo {

// A key binding: a key, and whether the left Control key must be held for its press to count.
class Key : public InputKey {
public:
    engine::KeyCode key = engine::KeyCode::None;
    bool ctrl = false;

    Key() = default;
    Key(engine::KeyCode code) : key(code) {}  // NOLINT: converts like the key it binds
    static Key Ctrl(engine::KeyCode code) {
        Key k(code);
        k.ctrl = true;
        return k;
    }

    // The left Control key's held state equals `ctrl`.
    bool HoldingControl() const;
    // Fires only with Control held as `ctrl` asks: a plain key does not fire while Control is held.
    bool IsKeyDown() const override;
    bool IsKey() const override;
    bool IsKeyUp() const override;

    // "Ctrl + " and the key's name.
    std::string Text() const;
    static std::string KeyName(engine::KeyCode code);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("key", &Key::key), JsonField("ctrl", &Key::ctrl)};
    }
};

}  // namespace Tavo
