#include "src/menus/TitleScreenLayout.h"

#include <algorithm>
#include <vector>

namespace Tavo {
namespace {

constexpr float kGap = 14;
// Below this the title would read as small print and the buttons grow hard to hit: the title gives way.
constexpr float kSmallestScale = 0.5f;
// The column alone never shrinks past this, even onto the version: a home screen needs a Play to press.
constexpr float kSmallestColumn = 0.25f;
// A banner narrower than this share of its width is too small to read.
constexpr float kSmallestBanner = 0.5f;
// A place that keeps the title and the column at least this large wins over a later one that keeps them
// larger still: the banner stays with the top row where it can.
constexpr float kComfortableScale = 0.9f;

}  // namespace

bool TitleScreenLayout::Clear(const Box& box) const {
    if (box.left < kGap || box.right > width - kGap || box.top < kGap || box.bottom > height - kGap)
        return false;
    for (const std::optional<Box>& piece : {gear, news, version})
        if (piece && piece->Overlaps(box)) return false;
    return true;
}

std::optional<TitleScreenLayout::Box> TitleScreenLayout::BannerBeside(float left, float right,
                                                                      float top) const {
    const float w = std::min(bannerSize.x, right - left);
    if (bannerSize.x <= 0 || w < bannerSize.x * kSmallestBanner) return std::nullopt;
    const float middle = (left + right) / 2;
    const Box box{middle - w / 2, top, middle + w / 2, top + bannerSize.y * w / bannerSize.x};
    if (!Clear(box)) return std::nullopt;
    return box;
}

TitleScreenLayout::Places TitleScreenLayout::Stack(const std::optional<Box>& above) const {
    const float middle = width / 2;
    const float sceneGap = columnTop - (titleTop + titleHeight);
    float bottom = height - kEdgeMargin;
    const Box columnAcross{middle - columnWidth / 2 - kGap, 0, middle + columnWidth / 2 + kGap, 0};
    if (version && version->OverlapsAcross(columnAcross)) bottom = std::min(bottom, version->top - kGap);
    // The highest top a stack `reach` wide may take: clear of every piece of the top row across from it.
    // A shrunk stack is narrower, so it may rise between pieces that a full-size one meets.
    std::vector<float> tops{kGap};
    for (const std::optional<Box>& piece : {gear, news, above})
        if (piece) tops.push_back(piece->bottom + kGap);
    std::sort(tops.begin(), tops.end());
    const auto clearAt = [&](float top, float reach) {
        const Box across{middle - reach / 2 - kGap, 0, middle + reach / 2 + kGap, 0};
        for (const std::optional<Box>& piece : {gear, news, above})
            if (piece && piece->OverlapsAcross(across) && piece->bottom + kGap > top) return false;
        return true;
    };

    Places places;
    // Nearest the scene's place that fits, shrunk only where the band is too short.
    const float need = titleHeight + sceneGap + columnHeight;
    for (const float top : tops) {
        const float scale = std::min(1.0f, (bottom - top) / need);
        if (scale < kSmallestScale || !clearAt(top, std::max(titleWidth, columnWidth) * scale)) continue;
        places.scale = scale;
        places.titleTop = std::max(top, std::min(titleTop, bottom - need * scale));
        places.columnTop = places.titleTop + (titleHeight + sceneGap) * scale;
        return places;
    }
    places.titleShown = false;
    places.scale = kSmallestColumn;
    places.columnTop = tops.back();
    for (const float top : tops) {
        const float scale = std::clamp((bottom - top) / columnHeight, kSmallestColumn, 1.0f);
        if (!clearAt(top, columnWidth * scale)) continue;
        places.scale = scale;
        places.columnTop = std::max(top, std::min(columnTop, bottom - columnHeight * scale));
        break;
    }
    return places;
}

TitleScreenLayout::Places TitleScreenLayout::Fit() const {
    if (!banner) return Stack(std::nullopt);
    const float middle = width / 2;
    const float gearLeft = gear ? gear->left - kGap : width - kEdgeMargin;
    // Where the banner may stand, in the order preferred: the scene's place, under the news button, in the
    // top row between the news button and the gear, and beside the column under the gear.
    std::vector<Box> choices;
    const Box scene{middle - bannerSize.x / 2, bannerTop, middle + bannerSize.x / 2,
                    bannerTop + bannerSize.y};
    if (Clear(scene)) choices.push_back(scene);
    if (news) {
        Box below = scene;
        below.top = news->bottom + kGap;
        below.bottom = below.top + bannerSize.y;
        if (Clear(below)) choices.push_back(below);
        if (const std::optional<Box> beside = BannerBeside(news->right + kGap, gearLeft, bannerTop))
            choices.push_back(*beside);
    }
    std::optional<Places> best;
    const auto better = [](const Places& a, const Places& b) {
        if (a.titleShown != b.titleShown) return a.titleShown;
        return a.scale > b.scale;
    };
    for (const Box& choice : choices) {
        Places places = Stack(choice);
        places.banner = choice;
        if (places.titleShown && places.scale >= kComfortableScale) return places;
        if (!best || better(places, *best)) best = places;
    }
    // Beside the column: the stack keeps the whole band, the banner the room to its right.
    Places places = Stack(std::nullopt);
    // A full margin from the column, so the banner does not read as one of its buttons.
    const float columnRight = middle + columnWidth * places.scale / 2 + kEdgeMargin;
    float top = (gear ? gear->bottom : bannerTop) + kGap;
    if (places.titleShown && columnRight < middle + titleWidth * places.scale / 2 + kGap)
        top = std::max(top, places.titleTop + titleHeight * places.scale + kGap);
    if (const std::optional<Box> beside = BannerBeside(columnRight, width - kEdgeMargin, top)) {
        places.banner = *beside;
        if (!best || better(places, *best)) best = places;
    }
    if (best) return *best;
    // Nowhere clear: the scene's place, the stack below it.
    places = Stack(scene);
    places.banner = scene;
    return places;
}

}  // namespace Tavo
