#pragma once
#include "src/app/GeneratedAssets.h"
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/GLDrawer.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIFields.h"

namespace Tavo::testing {

// A build scene as its template will make it: the perspective build camera (camera manager, build camera,
// overlay drawer) looking at the middle of the area, the build area with its generated sprites under
// everything else, the orientation, the scene's manager and a cheats menu. Make it once the driver (and,
// for pictures, the renderer) exists; `Start` runs what the scene's start does.
struct BuildSceneRig {
    BuildSceneRig() {
        engine::UIFields::Register();
        BuildFields::Register();
        GeneratedAssets::AddResourceRoot();

        cheats = engine::SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>();

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Build Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        camera->SetBackgroundColor({0, 0, 0, 1});
        cameraManager = cameraObject->AddComponent<Cameras::CameraManager>();
        cameraManager->position.SetValue({10.0f, 20.0f});
        cameraManager->distance.SetValue(30.0f);
        drawer = cameraObject->AddComponent<GLDrawer>();
        buildCamera = cameraObject->AddComponent<BuildCamera>();
        buildCamera->cameraManager = cameraManager;
        buildCamera->minCameraDistance = 5.0f;
        buildCamera->maxCameraDistance = 60.0f;
        buildCamera->positionRubberbandingDistance = 6.0f;
        buildCamera->zoomRubberbandingDistance = 10.0f;
        buildCamera->rubberbandingTime = 0.3f;

        engine::SceneObject* area = engine::SceneObject::Create("Build Area");
        grid = area->AddComponent<BuildGridSize>();
        grid->gridSprite = Sprite(area, "Grid", -4);
        grid->centerMarker = Sprite(area, "Center Marker", -2);
        grid->border_Left = Sprite(area, "Border Left", -3);
        grid->border_Right = Sprite(area, "Border Right", -3);
        grid->border_Bottom = Sprite(area, "Border Bottom", -3);
        grid->border_Top = Sprite(area, "Border Top", -3);

        orientation = engine::SceneObject::Create("Orientation")->AddComponent<BuildOrientation>();
        orientation->buildCamera = buildCamera;

        manager = engine::SceneObject::Create("Build Manager")->AddComponent<BuildSceneManager>();
        manager->buildCamera = buildCamera;
        manager->buildGridSize = grid;
    }
    ~BuildSceneRig() { World::CheatsMenu::main = nullptr; }

    void Start() { grid->Initialize(); }

    static engine::SpriteRenderer* Sprite(engine::SceneObject* area, const char* name, int order) {
        auto* sprite =
            engine::SceneObject::Create(name, area->transform())->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingOrder(order);  // under the parts, which draw at order 0
        return sprite;
    }

    World::CheatsMenu* cheats = nullptr;
    engine::Camera* camera = nullptr;
    Cameras::CameraManager* cameraManager = nullptr;
    GLDrawer* drawer = nullptr;
    BuildCamera* buildCamera = nullptr;
    BuildGridSize* grid = nullptr;
    BuildOrientation* orientation = nullptr;
    BuildSceneManager* manager = nullptr;
};

}  // namespace Tavo::testing
