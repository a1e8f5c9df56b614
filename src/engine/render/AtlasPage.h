#pragma once

#include "engine/render/Texture.h"

#include <optional>
#include <vector>

namespace Engine {

/// A texture that is shared out in slots, each laid as low as it fits on the outline of those before it. It may hold
/// several planes side by side, in which case a slot has the same place in each.
class AtlasPage final : public Texture {
public:
    struct Slot {
        Vec2Int origin{};
        Vec2Int size{};
    };

    AtlasPage(Vec2Int planeSize, int planeCount, TextureStorage storage = TextureStorage::Whole);

    Vec2Int PlaneSize() const { return planeSize; }
    int PlaneCount() const { return Width() / planeSize.x; }

    /// A slot of at least that size, or none when the page is too full.
    std::optional<Slot> Allocate(Vec2Int size);
    /// Gives the slot back. Where nothing lies above it, the outline comes down to where it began, with any slot given
    /// back before that it then uncovers, so that pictures that come and go in turn, as a screen's do, find the same
    /// room each time rather than piling up over places that fit none of them.
    void Free(const Slot& slot);

private:
    /// A stretch of the outline: the columns from `x`, `width` wide, are taken up to `top`.
    struct Step {
        int x = 0;
        int width = 0;
        int top = 0;
    };

    std::optional<Slot> Reuse(Vec2Int size);
    std::optional<Slot> Place(Vec2Int size);
    /// Lowers the outline to the slot's bottom over its columns, if the slot is what lies highest in each of them.
    bool Uncover(const Slot& slot);
    /// Sets the outline over the columns from `left` up to `right` to `top`.
    void SetOutline(int left, int right, int top);

    Vec2Int planeSize;
    std::vector<Step> outline;
    std::vector<Slot> freeSlots;
};

} // namespace Engine
