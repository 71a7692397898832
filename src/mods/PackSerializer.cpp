#include "src/mods/PackSerializer.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

thread_local const PackSerializer* active = nullptr;

}  // namespace

const PackSerializer* PackSerializer::Active() {
    return active;
}

PackSerializer::Scope::Scope(const PackSerializer& serializer) : previous_(active) {
    active = &serializer;
}

PackSerializer::Scope::~Scope() {
    active = previous_;
}

void PackSerializer::CheckDepth(const JsonNode& object) const {
    // Breadth by level with an explicit list, so a hostile file can't exhaust the stack; a level past the
    // limit ends the walk at once.
    std::vector<JsonNode> level{object};
    for (int depth = 1; !level.empty(); ++depth) {
        if (depth > maxDepth)
            throw JsonError("the record nests deeper than " + std::to_string(maxDepth) + " levels");
        std::vector<JsonNode> next;
        for (const JsonNode& node : level) {
            const bool array = node.IsArray();
            if (!array && !node.IsObject()) continue;
            for (std::size_t i = 0; i < node.Size(); ++i) {
                JsonNode child = array ? node.Element(i) : node.ValueAt(i);
                if (child.IsArray() || child.IsObject()) next.push_back(child);
            }
        }
        level = std::move(next);
    }
}

}  // namespace Tavo
