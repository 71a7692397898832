#pragma once
#include "src/app/Base.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::testing {

// Saves of new parts of the given variants, each set on top of the one before with their centres lined up,
// the stack's lowest part at (x, 0). An unknown variant fails the test and gives no saves.
inline std::vector<PartSave> StackedPartSaves(const std::vector<std::string>& variants, float x = 0) {
    std::vector<Part*> parts;
    float top = 0;
    for (const std::string& variant : variants) {
        const auto found = Base::partsLoader->partVariants.find(variant);
        if (found == Base::partsLoader->partVariants.end()) {
            ADD_FAILURE() << "no variant " << variant;
            for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
            return {};
        }
        Part* part = Base::partsLoader->CreatePart(found->second, false);
        engine::Rect bounds;
        EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {part})) << variant;
        PartGridUtility::MoveParts({x - bounds.center().x, top - bounds.yMin()}, false, {part});
        top += bounds.height;
        parts.push_back(part);
    }
    std::vector<PartSave> saves = PartSave::CreateSaves(parts);
    for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
    return saves;
}

}  // namespace Tavo::testing
