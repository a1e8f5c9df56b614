#include "engine/render/Atlas.h"

#include "engine/core/Global.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/GlTexture.h"

#include <algorithm>

namespace Engine {

namespace {

/// One texel of the smallest reduction. Slots are aligned to it and have it as a margin, so that none bleeds.
constexpr int Margin = 1 << (GlTexture::PictureLevels - 1);

/// A length of the pages at full size, for art rasterised at a lower density shortened in step with it: a page then
/// holds as much art in a small window as in a large one, in fewer pixels, and the art is split between shared
/// pages and pages of its own as it is at full size.
int Scaled(int length)
{
    return RoundToInt(static_cast<float>(length) * std::min(Sprite::RasterDensity(), 1.0f)) / Margin * Margin;
}

int PageSide()
{
    return Scaled(2048);
}

/// Anything larger gets a page of its own size, whatever room the shared pages have. Were it to take a shared page's
/// room when there was some, where it lay would hang on what else was placed at that moment: a screen's pictures that
/// were going as the next scene's came would leave it alone on a page that stores every row up to its top.
int LargestSharedSide()
{
    return PageSide() / 4;
}

/// A region that gives its slot back.
class AtlasRegion final : public TextureRegion {
public:
    AtlasRegion(const Ref<AtlasPage>& page, const AtlasPage::Slot& slot, const Rect& uv)
        : TextureRegion(page, uv), page(*page), slot(slot)
    {}
    ~AtlasRegion() override { page.Free(slot); }

private:
    AtlasPage& page;
    AtlasPage::Slot slot;
};

/// The picture in the bottom left of a larger one, a margin away from the corner, with its edges drawn outwards.
Bitmap Framed(const Bitmap& picture, Vec2Int size)
{
    Bitmap framed(size.x, size.y);
    const int top = size.y - Margin - picture.Height();
    for (int y = 0; y < size.y; ++y) {
        const auto row =
            picture.Pixels().subspan(std::clamp(y - top, 0, picture.Height() - 1) * picture.Width(), picture.Width());
        Rgba8* const start = &framed.At(0, y);
        std::fill(std::ranges::copy(row, std::fill_n(start, Margin, row.front())).out, start + size.x, row.back());
    }
    return framed;
}

/// The region of a picture of `pictureSize` placed in `slot`, a margin in from its corner.
Ref<TextureRegion> Placed(const Ref<AtlasPage>& page, const AtlasPage::Slot& slot, Vec2Int pictureSize)
{
    const Vec2 corner(slot.origin + Margin);
    return Make<AtlasRegion>(page, slot,
                             Rect::FromCorners(corner / page->Size(), (corner + Vec2(pictureSize)) / page->Size()));
}

/// The size that a picture takes on a page, with its margin, on the grid of the smallest reduction.
Vec2Int FramedSize(Vec2Int pictureSize)
{
    return (pictureSize + 3 * Margin - 1) / Margin * Margin;
}

/// A level of a keyed picture recoloured: each texel what is left of it, plus each key's share in its target, no
/// brighter than the texel is opaque, as the key-colour shader sums them. All premultiplied.
Bitmap Recolored(const Bitmap& remainder, const Bitmap& shares, const std::array<Rgba8, 3>& targets)
{
    Bitmap copy(remainder.Width(), remainder.Height());
    const std::span<const Rgba8> left = remainder.Pixels();
    const std::span<const Rgba8> parts = shares.Pixels();
    const std::span<Rgba8> out = copy.Pixels();
    constexpr int Full = 255;
    const auto channel = [&](std::uint8_t base, Rgba8 share, std::uint8_t first, std::uint8_t second,
                             std::uint8_t third, std::uint8_t alpha) {
        const int sum = Full * base + first * share.r + second * share.g + third * share.b;
        return static_cast<std::uint8_t>(std::min((sum + Full / 2) / Full, int{alpha}));
    };
    for (std::size_t index = 0; index < out.size(); ++index) {
        const Rgba8 texel = left[index];
        const Rgba8 share = parts[index];
        out[index] = {channel(texel.r, share, targets[0].r, targets[1].r, targets[2].r, texel.a),
                      channel(texel.g, share, targets[0].g, targets[1].g, targets[2].g, texel.a),
                      channel(texel.b, share, targets[0].b, targets[1].b, targets[2].b, texel.a), texel.a};
    }
    return copy;
}

} // namespace

Atlas& Atlas::Get()
{
    return Global<Atlas>();
}

Ref<TextureRegion> Atlas::Add(std::span<const Bitmap> planes, AtlasGroup group)
{
    const Vec2Int pictureSize(planes.front().Width(), planes.front().Height());
    const Vec2Int framedSize = FramedSize(pictureSize);
    const auto [page, slot] = Allocate(framedSize, static_cast<int>(planes.size()), group);
    for (int x = slot.origin.x; const Bitmap& plane : planes) {
        page->Resident().Upload(Framed(plane, framedSize), x, slot.origin.y);
        x += page->PlaneSize().x;
    }
    return Placed(page, slot, pictureSize);
}

Ref<TextureRegion> Atlas::AddRecolored(const Bitmap& remainder, const Bitmap& shares,
                                       const std::array<Rgba8, 3>& targets, AtlasGroup group)
{
    const Vec2Int pictureSize(remainder.Width(), remainder.Height());
    const Vec2Int framedSize = FramedSize(pictureSize);
    const auto [page, slot] = Allocate(framedSize, 1, group);
    Bitmap left = Framed(remainder, framedSize);
    Bitmap parts = Framed(shares, framedSize);
    left.Premultiply();
    parts.Premultiply();
    GlTexture& resident = page->Resident();
    std::vector<Bitmap> levels;
    for (int level = 0; level < resident.Levels(); ++level) {
        if (level > 0) {
            left = GlTexture::Halved(left);
            parts = GlTexture::Halved(parts);
        }
        levels.push_back(Recolored(left, parts, targets));
    }
    resident.UploadLevels(std::move(levels), slot.origin.x, slot.origin.y);
    return Placed(page, slot, pictureSize);
}

TextureRegion& Atlas::White(AtlasGroup group)
{
    Ref<TextureRegion>& white = whites[static_cast<std::size_t>(group)];
    if (!white) {
        const Bitmap spot(1, 1, Rgba8::White());
        white = Add({&spot, 1}, group);
    }
    return *white;
}

bool Atlas::IsShared(const TextureRegion& region) const
{
    return std::ranges::any_of(pages,
                               [&](const SharedPage& shared) { return shared.page.Get() == &region.GetTexture(); });
}

void Atlas::StartOver()
{
    pages.clear();
    whites = {};
    ++layout;
}

std::pair<Ref<AtlasPage>, AtlasPage::Slot> Atlas::Allocate(Vec2Int size, int planeCount, AtlasGroup group)
{
    if (std::max(size.x, size.y) > LargestSharedSide())
        return {Make<AtlasPage>(size, planeCount), {{0, 0}, size}};

    std::erase_if(pages, [](const SharedPage& shared) { return !shared.page; });
    for (const auto& [page, pageGroup] : pages) {
        if (const auto slot =
                pageGroup == group && page->PlaneCount() == planeCount ? page->Allocate(size) : std::nullopt)
            return {page, *slot};
    }
    // A group's first page takes most of its pictures; what overflows it is mostly a few creatures' copies in their
    // own colours, for which a page of the full height stood four fifths empty.
    const bool overflows = std::ranges::any_of(pages, [&](const SharedPage& shared) {
        return shared.group == group && shared.page->PlaneCount() == planeCount;
    });
    const int height = overflows ? PageSide() / 2 : PageSide();
    // Its pictures are laid from the bottom up, and it stores only the rows that they reach.
    const auto page = Make<AtlasPage>(Vec2Int(PageSide() / planeCount, height), planeCount, TextureStorage::AsFilled);
    pages.push_back({page, group});
    return {page, page->Allocate(size).value()};
}

} // namespace Engine
