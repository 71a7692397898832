/*
 * Writes a rocket design to its folder as two JSON files and reads it back. TryLoad opens the
 * design file alone, so the version file has no say in whether a load succeeds.
 */
#include "src/world/saves/Blueprint.h"

#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include <utility>

namespace Tavo {

Blueprint::Blueprint(std::vector<PartSave> parts_, std::vector<StageSave> stages_, float center_,
                     float rotation_, bool interiorView_)
    : center(center_),
      parts(std::move(parts_)),
      stages(std::move(stages_)),
      rotation(rotation_),
      interiorView(interiorView_) {}

void Blueprint::Save(const FolderPath& folder, const Blueprint& blueprint, std::string_view version) {
    folder.CreateFolder();
    JsonFiles::SaveJson(folder.GetFile(kVersionFile), std::string(version));
    JsonFiles::SaveJson(folder.GetFile(kBlueprintFile), blueprint, true);
}

bool Blueprint::TryLoad(const FolderPath& folder, MsgLogger& logger, std::optional<Blueprint>& blueprint) {
    // Filled apart from the caller's `blueprint`, which therefore never holds a half-read design.
    Blueprint read;
    if (folder.FolderExists() && JsonFiles::TryLoad(folder.GetFile(kBlueprintFile), read)) {
        blueprint = std::move(read);
        return true;
    }
    // The caller may pass in an earlier design; clearing it keeps that from being taken for the
    // result of this load.
    blueprint.reset();
    Tavo_Translation& texts = TranslationState::current();
    logger.Log(texts.Load_Failed()
                   .Inject(texts.Blueprint(), "filetype")
                   .InjectText(folder.ToString(), "filepath")
                   .GetText());
    return false;
}

}  // namespace Tavo
