/*
 * Turns live stages into their saved form by replacing each part pointer with its index in a given
 * part list, which Staging::Load later reads back.
 */
#include "src/world/staging/StageSave.h"

#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"

#include <unordered_map>

namespace Tavo {

std::vector<StageSave> StageSave::CreateSaves(const Staging& staging, const std::vector<Part*>& parts) {
    std::unordered_map<const Part*, int> indexes;
    indexes.reserve(parts.size());
    // The first place of a part listed twice, as a search from the front finds it.
    for (std::size_t i = 0; i < parts.size(); ++i) indexes.emplace(parts[i], static_cast<int>(i));
    std::vector<StageSave> saves;
    saves.reserve(staging.stages.size());
    for (const Staging::StagePtr& stage : staging.stages) {
        StageSave save{stage->stageId, {}};
        save.partIndexes.reserve(stage->parts.size());
        for (const Part* part : stage->parts) {
            const auto found = indexes.find(part);
            // A part missing from the list is skipped, but its stage is still saved: with the list
            // {A, B}, a stage of B and C saves {1}.
            if (found != indexes.end()) save.partIndexes.push_back(found->second);
        }
        saves.push_back(std::move(save));
    }
    return saves;
}

}  // namespace Tavo
