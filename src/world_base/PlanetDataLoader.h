#pragma once
#include "src/world_base/PlanetData.h"
#include "src/world_base/PlanetData_Old.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class MsgLogger;

// Reads planet files: JSON with the version marker, or the sectioned format of earlier custom solar
// systems, which is converted on every load (files are never rewritten). Writes them as JSON.
class PlanetDataLoader {
public:
    PlanetDataLoader() = delete;

    // The file's data, or none with a line in the log ("ERROR: json format: " + name, or "ERROR: json
    // format or legacy conversion " + name). `converted` is set for a file in the older format.
    static std::optional<PlanetData> LoadPlanetData(std::string_view name, std::string_view text,
                                                    MsgLogger& log, bool& converted, bool& success);

    // Whether the text carries the version marker of the JSON form: "version" with 1.5 as text or number,
    // with or without the space, and followed by a comma. A version written last is not recognised.
    static bool IsJsonPlanetFile(std::string_view text);
    // JSON planet text without the version test (built-in files). Throws JsonError.
    static PlanetData ReadPlanetJson(std::string_view text);
    // Indented JSON beginning with "version": "1.5", so every file written is recognised on load.
    static std::string ToPlanetFile(const PlanetData& data);

    // The sections of an older file; throws on anything malformed.
    static PlanetData_Old ParseLegacy(std::string_view text);
    static PlanetData ConvertLegacy(const PlanetData_Old& old);
    // The lines with the repeat count of each AddHeightMap (repeats round the planet) turned into the
    // width in metres that one repeat covers.
    static std::vector<std::string> ConvertLegacyTerrainFormula(const PlanetData_Old& old,
                                                                const std::vector<std::string>& lines);
};

}  // namespace Tavo
