/*
 * Stores actions per key and feeds key pairs into axis variables, then runs both from one call per
 * frame. Dispatch goes through the global key-down actions first, then this node's down, held and
 * up actions, and updates the axes last. An action therefore runs before the axes take in this
 * frame's keys.
 */
#include "src/input/KeysNode.h"

#include "src/input/InputKey.h"

#include <algorithm>

namespace Tavo {

namespace {

void AddUnique(std::vector<InputKey*>& keys, InputKey* key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

void KeysNode::AddOnKeyDown(InputKey* key, std::function<void()> action) {
    onKeyDownActions.GetOrAdd(key).push_back(std::move(action));
}

void KeysNode::AddOnKey(InputKey* key, std::function<void()> action) {
    onKeyActions.GetOrAdd(key).push_back(std::move(action));
}

void KeysNode::AddOnKeyUp(InputKey* key, std::function<void()> action) {
    onKeyUpActions.GetOrAdd(key).push_back(std::move(action));
}

// One KeyAxis is kept per variable, found by the variable's address, and later pairs join it.
// Pairs (A, D) and (Left, Right) on one variable give the negative keys A, Left and the positive
// keys D, Right; a repeated key is added once.
Variables::Float_Local& KeysNode::AddAxis(std::pair<InputKey*, InputKey*> negativePositive,
                                          Variables::Float_Local& variable) {
    auto it = std::find_if(axis.begin(), axis.end(), [&](const auto& e) { return e.first == &variable; });
    if (it == axis.end()) {
        axis.emplace_back(&variable, KeyAxis{});
        it = axis.end() - 1;
    }
    AddUnique(it->second.positiveKeys, negativePositive.second);
    AddUnique(it->second.negativeKeys, negativePositive.first);
    it->second.output = &variable;
    return variable;
}

// The snapshots let an action add or remove bindings without breaking the loop that called it.
// Each key is tested again inside, since a copy holds all keys of the map, not just the changed
// ones.
void KeysNode::Dispatch(const KeyActionMap<std::function<void()>>& globalKeyDownActions) {
    const auto down = [](const InputKey& key) { return key.IsKeyDown(); };
    const auto held = [](const InputKey& key) { return key.IsKey(); };
    const auto up = [](const InputKey& key) { return key.IsKeyUp(); };
    // Most frames no key changes: the copies are taken only when some action will run.
    if (globalKeyDownActions.AnyKey(down))
        for (const auto& [key, action] : globalKeyDownActions.Snapshot())
            if (key->IsKeyDown() && action) action();
    if (onKeyDownActions.AnyKey(down))
        for (const auto& [key, actions] : onKeyDownActions.Snapshot())
            if (key->IsKeyDown())
                for (const auto& action : actions) action();
    if (onKeyActions.AnyKey(held))
        for (const auto& [key, actions] : onKeyActions.Snapshot())
            if (key->IsKey())
                for (const auto& action : actions) action();
    if (onKeyUpActions.AnyKey(up))
        for (const auto& [key, actions] : onKeyUpActions.Snapshot())
            if (key->IsKeyUp())
                for (const auto& action : actions) action();
    for (const auto& [variable, keyAxis] : axis) keyAxis.Update();
}

}  // namespace Tavo
