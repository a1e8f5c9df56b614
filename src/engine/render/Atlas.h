#pragma once

#include "engine/render/AtlasGroup.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/TextureRegion.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// Packs pictures into shared pages as they are first drawn. A picture's space is reused once its region is released,
/// and a page goes with its last region.
class Atlas {
public:
    static Atlas& Get();

    /// Uploads pictures of one size to the same place in neighbouring planes, and returns the place in the first.
    Ref<TextureRegion> Add(std::span<const Bitmap> planes, AtlasGroup group = AtlasGroup::Scene);
    /// Places a copy of a picture split by its keys, `remainder` and `shares` as the two planes of a keyed page hold
    /// them, with the keys shown in `targets`, as the key-colour shader shows them. Each of its levels is made from
    /// the planes' levels, so that the copy read anywhere at any size is the shader's colour within a step a channel.
    Ref<TextureRegion> AddRecolored(const Bitmap& remainder, const Bitmap& shares, const std::array<Rgba8, 3>& targets,
                                    AtlasGroup group = AtlasGroup::Scene);
    /// A white spot, so that plain shapes are drawn together with the group's pictures.
    TextureRegion& White(AtlasGroup group = AtlasGroup::Scene);
    /// Whether the region lies on a page that other pictures may share, rather than on one of its own.
    bool IsShared(const TextureRegion& region) const;
    /// Places what comes next on new pages, and lets go of its white spots, as when every picture is to be placed
    /// anew: the pages before go with the last of their pictures.
    void StartOver();
    /// Changes with each `StartOver`, so that what was made from the places before can tell that they went.
    std::uint64_t Layout() const { return layout; }

private:
    struct SharedPage {
        Weak<AtlasPage> page;
        AtlasGroup group;
    };

    std::pair<Ref<AtlasPage>, AtlasPage::Slot> Allocate(Vec2Int size, int planeCount, AtlasGroup group);

    std::vector<SharedPage> pages;
    std::array<Ref<TextureRegion>, 2> whites;
    std::uint64_t layout = 0;
};

} // namespace Engine
