/*
 * Sizes and draws the build area and answers whether a point lies in it. Initialize fills empty
 * sprite renderers, then UpdateBuildSpaceSize sets the size variable and lays the sprites out from
 * it. The infinite-area cheat is read afresh at each query, but the size changes with it when
 * UpdateBuildSpaceSize runs, so that has to follow a toggle. While the area is infinite, Update
 * keeps the grid under the camera.
 */
#include "src/builds/BuildGridSize.h"

#include "src/builds/BuildCamera.h"
#include "src/builds/BuildSceneManager.h"
#include "src/foundation/util/MathUtility.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <string>

namespace Tavo {
namespace {

void Place(engine::SpriteRenderer* sprite, engine::Vector2 position) {
    if (sprite)
        sprite->transform()->SetLocalPosition(
            {position.x, position.y, sprite->transform()->localPosition().z});
}

void Scale(engine::SpriteRenderer* sprite, engine::Vector2 scale) {
    if (sprite) sprite->transform()->SetLocalScale({scale.x, scale.y, 1.0f});
}

void ScaleY(engine::SpriteRenderer* sprite, float y) {
    if (!sprite) return;
    const engine::Vector3 scale = sprite->transform()->localScale();
    sprite->transform()->SetLocalScale({scale.x, y, scale.z});
}

// The picture as a sprite of `unitPixels` texels per world unit about the pivot; null when it is missing.
std::shared_ptr<engine::Sprite> AreaSprite(const char* name, engine::Vector2 pivot, float unitPixels) {
    const auto picture = engine::Resources::Load<engine::Sprite>(name);
    if (!picture || !picture->texture()) {
        engine::Log::Error(std::string("BuildGridSize: no build-area picture named '") + name + "'");
        return nullptr;
    }
    // The grid repeats across the area; the others are stretched and never sample past their edge.
    picture->texture()->SetWrap(engine::TextureWrap::Repeat);
    auto sprite = engine::Sprite::Create(picture->texture(), {}, pivot, unitPixels);
    if (sprite) sprite->SetName(name);
    return sprite;
}

void Fill(engine::SpriteRenderer* renderer, const char* name, engine::Vector2 pivot, float unitPixels) {
    // A picture set in the scene is kept; a missing one is logged by AreaSprite and leaves the
    // renderer empty.
    if (renderer && !renderer->sprite()) renderer->SetSprite(AreaSprite(name, pivot, unitPixels));
}

}  // namespace

void BuildGridSize::LoadSprites() {
    Fill(gridSprite.Get(), "Build_Grid", {0.0f, 0.0f}, 16.0f);
    Fill(centerMarker.Get(), "Center_Marker", {0.5f, 0.0f}, 8.0f / 0.1f);  // 0.1 units wide
    for (const engine::Ref<engine::SpriteRenderer>& border :
         {border_Left, border_Right, border_Bottom, border_Top})
        Fill(border.Get(), "Build_Border", {0.5f, 0.5f}, 4.0f);
    if (!newBackgroundTest) newBackgroundTest = AreaSprite("Build_Grid_New", {0.0f, 0.0f}, 16.0f);
}

bool BuildGridSize::IsInfinite() {
    return World::CheatsMenu::Current().infiniteBuildArea;
}

engine::Vector2 BuildGridSize::GetBuildAreaSize(bool zeroWhenInfinite) {
    if (zeroWhenInfinite && IsInfinite()) return {0.0f, 0.0f};
    return kAreaSize;
}

void BuildGridSize::Initialize() {
    LoadSprites();
    UpdateBuildSpaceSize();
    // Comes after LoadSprites, which fills newBackgroundTest. The sprite is set directly because
    // Fill would leave the renderer's present picture alone.
    if (!World::BuildFeatureFlags::DisableNewBuild && newBackgroundTest)
        if (engine::SpriteRenderer* grid = gridSprite.Get()) grid->SetSprite(newBackgroundTest);
}

void BuildGridSize::UpdateBuildSpaceSize() {
    size.SetValue(GetBuildAreaSize(true));
    RefreshSprites();
    // Taken from the finite size, 20 / 2 = 10, so mirroring in BuildGrid still has its line when
    // `size` is (0, 0).
    centerX = GetBuildAreaSize(false).x / 2.0f;
}

bool BuildGridSize::InsideGrid(engine::Vector2 worldPoint, float margin) const {
    if (IsInfinite()) return true;
    const engine::Vector3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    const engine::Vector2 s = size.Value();
    // With a margin of 0.5 and a width of 20, x passes between -0.5 and 20.5, both ends excluded.
    return -margin < local.x && local.x < s.x + margin && -margin < local.y && local.y < s.y + margin;
}

void BuildGridSize::RefreshSprites() {
    const bool infinite = IsInfinite();
    const engine::Vector2 s = size.Value();
    if (infinite) {
        if (engine::SpriteRenderer* grid = gridSprite.Get()) grid->SetTiledSize(infiniteGridSpriteSize);
        ScaleY(centerMarker.Get(), infiniteGridSpriteSize.y);
        FollowCamera();
    } else {
        // The grid is resized by tiling rather than scaling, so its cells keep their size.
        if (engine::SpriteRenderer* grid = gridSprite.Get()) grid->SetTiledSize(s);
        // Puts the grid back at the origin, from where FollowCamera may have carried it.
        Place(gridSprite.Get(), {0.0f, 0.0f});
        ScaleY(centerMarker.Get(), s.y);
        Place(centerMarker.Get(), {s.x / 2.0f, 0.0f});
    }
    // Each border is 100 units thick and centred 50 beyond its edge, so the left one covers x from
    // -100 to 0. Top and bottom are 200 wider than the area, from -100 to 120, which fills the
    // corners.
    Place(border_Left.Get(), {-50.0f, s.y / 2.0f});
    Place(border_Right.Get(), {s.x + 50.0f, s.y / 2.0f});
    Scale(border_Left.Get(), {100.0f, s.y});
    Scale(border_Right.Get(), {100.0f, s.y});
    Place(border_Bottom.Get(), {s.x / 2.0f, -50.0f});
    Place(border_Top.Get(), {s.x / 2.0f, s.y + 50.0f});
    Scale(border_Bottom.Get(), {s.x + 200.0f, 100.0f});
    Scale(border_Top.Get(), {s.x + 200.0f, 100.0f});
    for (const engine::Ref<engine::SpriteRenderer>& border :
         {border_Left, border_Right, border_Bottom, border_Top})
        if (engine::SpriteRenderer* sprite = border.Get()) sprite->sceneObject()->SetActive(!infinite);
}

void BuildGridSize::Update() {
    if (IsInfinite()) FollowCamera();
}

void BuildGridSize::FollowCamera() {
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    const BuildCamera* camera = manager ? manager->buildCamera.Get() : nullptr;
    if (!camera) return;
    // Half the sprite size turns the camera's centre into the lower-left corner: a camera at
    // (10.4, 50) gives (-49.6, -70), rounded to (-50, -70). Whole steps make the pattern jump by
    // units instead of sliding with the camera.
    const engine::Vector2 corner =
        MathUtility::RoundToStep(camera->CameraPosition() - infiniteGridSpriteSize / 2.0f, 1.0f);
    Place(gridSprite.Get(), corner);
    // The centre line keeps its x and follows the camera in height alone.
    Place(centerMarker.Get(), {centerX, corner.y});
}

}  // namespace Tavo
