#include "engine/render/AtlasPage.h"

#include "engine/render/gl/GlTexture.h"

#include <algorithm>

namespace Engine {

namespace {

/// Whether a space is long enough for something, and not more than half as long again.
bool FitsSnugly(int length, int space)
{
    return length <= space && 2 * space <= 3 * length;
}

} // namespace

AtlasPage::AtlasPage(Vec2Int planeSize, int planeCount, TextureStorage storage)
    : Texture(planeSize.x * planeCount, planeSize.y, GlTexture::PictureLevels, storage),
      planeSize(planeSize),
      outline{{0, planeSize.x, 0}}
{}

std::optional<AtlasPage::Slot> AtlasPage::Allocate(Vec2Int size)
{
    if (const std::optional<Slot> slot = Reuse(size))
        return slot;
    return Place(size);
}

std::optional<AtlasPage::Slot> AtlasPage::Reuse(Vec2Int size)
{
    const auto found = std::ranges::find_if(freeSlots, [&](const Slot& slot) {
        return FitsSnugly(size.x, slot.size.x) && FitsSnugly(size.y, slot.size.y);
    });
    if (found == freeSlots.end())
        return std::nullopt;
    const Slot slot = *found;
    freeSlots.erase(found);
    return slot;
}

void AtlasPage::Free(const Slot& slot)
{
    if (!Uncover(slot)) {
        freeSlots.push_back(slot);
        return;
    }
    // A slot given back earlier may lie highest now.
    while (std::erase_if(freeSlots, [this](const Slot& given) { return Uncover(given); }) > 0) {
    }
}

bool AtlasPage::Uncover(const Slot& slot)
{
    const int left = slot.origin.x;
    const int right = left + slot.size.x;
    const int top = slot.origin.y + slot.size.y;
    const bool highest = std::ranges::all_of(
        outline, [&](const Step& step) { return step.x + step.width <= left || step.x >= right || step.top == top; });
    if (highest)
        SetOutline(left, right, slot.origin.y);
    return highest;
}

void AtlasPage::SetOutline(int left, int right, int top)
{
    std::vector<Step> changed;
    changed.reserve(outline.size() + 2);
    for (const Step& step : outline) {
        const int end = step.x + step.width;
        if (step.x < left)
            changed.push_back({step.x, std::min(end, left) - step.x, step.top});
        if (step.x < right && end > left && (changed.empty() || changed.back().x + changed.back().width <= left))
            changed.push_back({left, right - left, top});
        if (end > right)
            changed.push_back({std::max(step.x, right), end - std::max(step.x, right), step.top});
    }
    // Neighbours of one height become one step.
    outline.clear();
    for (const Step& step : changed) {
        if (!outline.empty() && outline.back().top == step.top)
            outline.back().width += step.width;
        else
            outline.push_back(step);
    }
}

std::optional<AtlasPage::Slot> AtlasPage::Place(Vec2Int size)
{
    // The slot goes where its top would be lowest, and of those places the leftmost, starting at a step's left end.
    std::optional<Slot> best;
    for (auto first = outline.begin(); first != outline.end() && first->x + size.x <= planeSize.x; ++first) {
        int bottom = 0;
        for (auto step = first; step != outline.end() && step->x < first->x + size.x; ++step)
            bottom = std::max(bottom, step->top);
        if (bottom + size.y <= planeSize.y && (!best || bottom < best->origin.y))
            best = Slot{{first->x, bottom}, size};
    }
    if (!best)
        return std::nullopt;

    // The slot's columns take its top; the step it ends in keeps the columns beyond it.
    const int left = best->origin.x;
    const int right = left + size.x;
    const auto start = std::ranges::find_if(outline, [&](const Step& step) { return step.x == left; });
    auto end = start;
    while (end != outline.end() && end->x + end->width <= right)
        ++end;
    if (end != outline.end() && end->x < right) {
        end->width -= right - end->x;
        end->x = right;
    }
    const auto placed = outline.insert(outline.erase(start, end), Step{left, size.x, best->origin.y + size.y});
    // Neighbours of one height become one step, so that the outline stays short.
    if (const auto next = placed + 1; next != outline.end() && next->top == placed->top) {
        placed->width += next->width;
        outline.erase(next);
    }
    if (placed != outline.begin()) {
        if (const auto previous = placed - 1; previous->top == placed->top) {
            previous->width += placed->width;
            outline.erase(placed);
        }
    }
    return best;
}

} // namespace Engine
