#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tavo {

class Button;
class CategoryParts;
class SizeFollower;
class TextAdapter;

// One entry of the picker's category menu.
class CategoryButton : public engine::Behaviour {
public:
    std::shared_ptr<CategoryParts> list;
    engine::Ref<Button> button;
    engine::Ref<TextAdapter> text;
    engine::Ref<engine::SceneObject> select;  // shown while this category is open
    engine::Ref<SizeFollower> size;

    void Selected(bool selected);
};

}  // namespace Tavo
