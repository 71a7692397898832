#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Reads template files: JSON object trees whose components carry field values. A template lives in the
// engine's asset scene, where nothing is active and no callback runs; CloneObject makes live copies.
//
//     { "active": true, "layer": 0, "tag": "Untagged",
//       "position": [x, y] or [x, y, z], "rotation": z degrees or [x, y, z], "scale": [x, y] or [x, y, z],
//       "components": [ { "type": "EngineModule", "enabled": true, "fields": { "thrust": 12 } } ],
//       "children": [ { "name": "Nozzle", ...the same members... } ] }
//
// The root takes its name from the file. Every member is optional except a child's "name". A member or
// field the type does not declare, a value of the wrong kind or a reference that leaves the tree fails
// with an AssetError naming the file, the object path and the field; nothing of a failed tree remains.
class TemplateLoader {
public:
    // `displayName` names the file in messages. Warnings go to the log and, when given, to `warnings`.
    static SceneObject* LoadFile(const std::filesystem::path& file, const std::string& displayName,
                                 std::string rootName, std::vector<std::string>* warnings = nullptr);
    static SceneObject* LoadText(std::string_view text, const std::string& displayName, std::string rootName,
                                 std::vector<std::string>* warnings = nullptr);
};

}  // namespace engine
