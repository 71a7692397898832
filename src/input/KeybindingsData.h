/*
 * Holds the key bindings with their defaults and lists them for the settings file. A
 * default-constructed record doubles as the source of defaults: KeybindingsPC completes short
 * arrays from one and takes the reset values of its rows from another. Nothing here keeps two
 * actions from sharing a key.
 */
#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/input/Key.h"

#include <tuple>
#include <vector>

namespace Tavo {

// The player's key bindings, as kept in the "Keybindings" settings file; members in file order. Users of
// the pairs read them by position (saveLoad: save, load; timewarp: slower, faster; ...).
struct KeybindingsData {
    using K = engine::KeyCode;

    Key openMenu = K::Escape;
    // The number of defaults in an array is also its least length after a load, since missing
    // positions are filled from here. A new key therefore belongs at the end, or keys already in
    // files change their meaning.
    std::vector<Key> saveLoad{K::F5, K::F9};
    Key selectAll = Key::Ctrl(K::A);
    std::vector<Key> copyPaste{Key::Ctrl(K::C), Key::Ctrl(K::V)};
    Key duplicate = Key::Ctrl(K::D);
    Key delete_ = K::Delete;
    // Differs from the plain Z in minMaxThrottle by ctrl alone: the press of a plain key does not
    // count while left Control is held.
    Key undo = Key::Ctrl(K::Z);
    Key redo = Key::Ctrl(K::Y);
    std::vector<Key> rotatePart{K::Q, K::E};
    std::vector<Key> flipPart{K::W, K::A, K::S, K::D};
    Key toggleIgnition = K::Space;
    std::vector<Key> adjustThrottle{K::LeftControl, K::LeftShift};
    std::vector<Key> minMaxThrottle{K::X, K::Z};
    Key toggleRCS = K::R;
    std::vector<Key> turnRocket{K::Q, K::E};
    std::vector<Key> moveRCS{K::W, K::A, K::S, K::D};
    Key activateStage = K::Return;
    Key toggleMap = K::M;
    std::vector<Key> timewarp{K::Comma, K::Period};
    std::vector<Key> switchRocket{K::LeftBracket, K::RightBracket};
    Key toggleConsole = K::F1;

    // CompleteFromDefaults walks this list too, so an array left out of it would not be completed.
    static constexpr auto JsonMembers() {
        using D = KeybindingsData;
        return std::tuple{JsonField("openMenu", &D::openMenu),
                          JsonField("saveLoad", &D::saveLoad),
                          JsonField("selectAll", &D::selectAll),
                          JsonField("copyPaste", &D::copyPaste),
                          JsonField("duplicate", &D::duplicate),
                          JsonField("delete", &D::delete_),
                          JsonField("undo", &D::undo),
                          JsonField("redo", &D::redo),
                          JsonField("rotatePart", &D::rotatePart),
                          JsonField("flipPart", &D::flipPart),
                          JsonField("toggleIgnition", &D::toggleIgnition),
                          JsonField("adjustThrottle", &D::adjustThrottle),
                          JsonField("minMaxThrottle", &D::minMaxThrottle),
                          JsonField("toggleRCS", &D::toggleRCS),
                          JsonField("turnRocket", &D::turnRocket),
                          JsonField("moveRCS", &D::moveRCS),
                          JsonField("activateStage", &D::activateStage),
                          JsonField("toggleMap", &D::toggleMap),
                          JsonField("timewarp", &D::timewarp),
                          JsonField("switchRocket", &D::switchRocket),
                          JsonField("toggleConsole", &D::toggleConsole)};
    }
};

}  // namespace Tavo
