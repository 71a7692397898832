/*
 * Keeps the list of rows and moves the placeholder that marks where a carried row will land. While
 * a row is carried, its routine asks for a sibling index each frame and applies the answer itself.
 * That index comes either from trying out the layout at each place or from the nearest row, both
 * measured between world positions. On a drop the placeholder's index is read first, and only then
 * is the placeholder put away.
 */
#include "src/ui/widgets/ReorderingGroup.h"

#include "src/ui/widgets/ReorderingModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutProperties.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Tavo {

using engine::Vector2;

namespace {

// Brings a rectangle's transform up to date with its layout first, so a just-built layout is seen.
Vector2 WorldXY(const engine::Transform* transform) {
    if (const engine::RectTransform* rect = engine::RectTransform::Of(transform)) rect->Sync();
    return transform->position().XY();
}

}  // namespace

void ReorderingGroup::Add(ReorderingModule* module) {
    if (!module) return;
    modules.emplace_back(module);
    module->owner = this;
}

void ReorderingGroup::Remove(ReorderingModule* module) {
    const auto found = std::find(modules.begin(), modules.end(), engine::Ref<ReorderingModule>(module));
    // A module that is not in this group keeps its owner, which may be another group.
    if (found == modules.end()) return;
    modules.erase(found);
    module->owner = nullptr;
}

void ReorderingGroup::ActivatePositionIndicator(int siblingIndex, engine::Vector3 worldPosition,
                                                Vector2 size) {
    engine::RectTransform* indicator = positionIndicator.Get();
    if (!indicator) return;
    engine::Transform* t = indicator->transform();
    indicator->sceneObject()->SetActive(true);
    // The parent is set before the index, which counts among the group's children, and the world
    // position comes last so that it holds under the new parent.
    t->SetParent(transform());
    t->SetSiblingIndex(static_cast<size_t>(std::max(siblingIndex, 0)));
    // Inside a layout the group decides the size from the layout sizes; the rectangle would be overridden.
    if (auto* properties = indicator->GetComponent<engine::LayoutProperties>()) {
        properties->SetPreferredWidth(size.x);
        properties->SetPreferredHeight(size.y);
    } else {
        indicator->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        indicator->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
    t->SetPosition(worldPosition);
}

void ReorderingGroup::DeactivatePositionIndicator() {
    engine::RectTransform* indicator = positionIndicator.Get();
    if (!indicator) return;
    // Outside the group the placeholder no longer takes up one of the sibling indices that the
    // rows are counted by.
    indicator->transform()->SetParent(transform()->parent());
    indicator->sceneObject()->SetActive(false);
}

int ReorderingGroup::GetIndicatorSiblingIndex(ReorderingModule* carried) {
    if (!carried || !positionIndicator) return -1;
    const Vector2 carriedAt = WorldXY(carried->transform());
    return elementsDifferInSize ? SearchByLayout(carriedAt) : SearchByRows(carried, carriedAt);
}

int ReorderingGroup::SearchByLayout(Vector2 carried) {
    // Rows of different sizes shift each other, so each candidate place is laid out for real. The carried
    // row is not among the children: the rows and the placeholder fill exactly these indices.
    engine::Transform* indicator = positionIndicator->transform();
    engine::RectTransform* layoutRect =
        layoutGroup ? engine::RectTransform::Of(layoutGroup->transform()) : nullptr;
    const int count = static_cast<int>(modules.size());
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    // The carried row is still in `modules`, and the placeholder fills its place: with 2 extra
    // elements and 3 rows the tries are 2, 3 and 4.
    for (int index = extraElements; index < extraElements + count; ++index) {
        indicator->SetSiblingIndex(static_cast<size_t>(std::max(index, 0)));
        engine::UI::RebuildLayoutNow(layoutRect);
        const float distance = Vector2::Distance(WorldXY(indicator), carried);
        // The first try is taken whatever its distance; after that a tie keeps the lower index.
        if (best == -1 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    // The placeholder is left at the last index tried, so the caller has to apply the result. It
    // is -1 when the group has no rows.
    return best;
}

int ReorderingGroup::SearchByRows(const ReorderingModule* carried, Vector2 carriedAt) {
    // The placeholder's own distance is the one to beat, which keeps it still until a row is
    // nearer. At 10 units from the placeholder and 30 from the closest row the answer is -1; at 28
    // and 12 it is that row's index.
    float bestDistance = Vector2::Distance(WorldXY(positionIndicator->transform()), carriedAt);
    const ReorderingModule* nearest = nullptr;
    for (const engine::Ref<ReorderingModule>& ref : modules) {
        const ReorderingModule* row = ref.Get();
        if (!row || row == carried) continue;
        const float distance = Vector2::Distance(WorldXY(row->transform()), carriedAt);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = row;
        }
    }
    return nearest ? static_cast<int>(nearest->transform()->GetSiblingIndex()) : -1;
}

void ReorderingGroup::OnDisable() {
    // OnDrop clears `holding` itself, and does so only while the row still names this group as its
    // owner.
    if (ReorderingModule* carried = holding.Get()) carried->OnDrop();
}

}  // namespace Tavo
