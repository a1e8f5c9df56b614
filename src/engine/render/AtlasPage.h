#pragma once

#include "engine/render/Texture.h"

#include <optional>
#include <vector>

namespace Engine {

/// A texture that is shared out in slots, packed on shelves. It may hold several planes side by side, in which case a
/// slot has the same place in each.
class AtlasPage final : public Texture {
public:
    struct Slot {
        Vec2Int origin{};
        Vec2Int size{};
    };

    AtlasPage(Vec2Int planeSize, int planeCount);

    Vec2Int PlaneSize() const { return planeSize; }
    int PlaneCount() const { return Width() / planeSize.x; }

    /// A slot of at least that size, or none when the page is too full.
    std::optional<Slot> Allocate(Vec2Int size);
    void Free(const Slot& slot) { freeSlots.push_back(slot); }

private:
    struct Shelf {
        int bottom = 0;
        int height = 0;
        int usedWidth = 0;
    };

    std::optional<Slot> Reuse(Vec2Int size);
    Shelf* FindShelf(Vec2Int size);

    Vec2Int planeSize;
    std::vector<Shelf> shelves;
    std::vector<Slot> freeSlots;
};

} // namespace Engine
