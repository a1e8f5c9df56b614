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

/// Anything larger gets a page of its own.
int LargestSharedSide()
{
    return Scaled(800);
}

/// Anything larger that finds no room gets a page of its own too, rather than one of the full size that it would
/// leave mostly empty.
int LargestToOpenPage()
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

} // namespace

Atlas& Atlas::Get()
{
    return Global<Atlas>();
}

Ref<TextureRegion> Atlas::Add(std::span<const Bitmap> planes, AtlasGroup group)
{
    const Vec2Int pictureSize(planes.front().Width(), planes.front().Height());
    const Vec2Int framedSize = (pictureSize + 3 * Margin - 1) / Margin * Margin;
    const auto [page, slot] = Allocate(framedSize, static_cast<int>(planes.size()), group);
    for (int x = slot.origin.x; const Bitmap& plane : planes) {
        page->Resident().Upload(Framed(plane, framedSize), x, slot.origin.y);
        x += page->PlaneSize().x;
    }
    const Vec2 corner(slot.origin + Margin);
    return Make<AtlasRegion>(page, slot,
                             Rect::FromCorners(corner / page->Size(), (corner + Vec2(pictureSize)) / page->Size()));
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
    if (std::max(size.x, size.y) > LargestToOpenPage())
        return {Make<AtlasPage>(size, planeCount), {{0, 0}, size}};
    const auto page = Make<AtlasPage>(Vec2Int(PageSide() / planeCount, PageSide()), planeCount);
    pages.push_back({page, group});
    return {page, page->Allocate(size).value()};
}

} // namespace Engine
