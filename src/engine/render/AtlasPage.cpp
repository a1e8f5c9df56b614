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

AtlasPage::AtlasPage(Vec2Int planeSize, int planeCount)
    : Texture(planeSize.x * planeCount, planeSize.y, GlTexture::PictureLevels), planeSize(planeSize)
{}

std::optional<AtlasPage::Slot> AtlasPage::Allocate(Vec2Int size)
{
    if (const std::optional<Slot> slot = Reuse(size))
        return slot;
    Shelf* const shelf = FindShelf(size);
    if (!shelf)
        return std::nullopt;
    const Slot slot{{shelf->usedWidth, shelf->bottom}, {size.x, shelf->height}};
    shelf->usedWidth += size.x;
    return slot;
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

AtlasPage::Shelf* AtlasPage::FindShelf(Vec2Int size)
{
    for (Shelf& shelf : shelves) {
        if (FitsSnugly(size.y, shelf.height) && shelf.usedWidth + size.x <= planeSize.x)
            return &shelf;
    }
    const int bottom = shelves.empty() ? 0 : shelves.back().bottom + shelves.back().height;
    if (bottom + size.y > planeSize.y || size.x > planeSize.x)
        return nullptr;
    return &shelves.emplace_back(Shelf{bottom, size.y, 0});
}

} // namespace Engine
