#include "engine/render/KeptScreen.h"

#include "engine/core/Digest.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlTexture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

namespace {

/// Beyond this share of the picture a partial draw saves too little to be worth its boxes.
constexpr double MostDamage = 0.7;
/// Beyond this share of the picture lacking, a copy of it is brought up to date before it is shown.
constexpr double MostStaleCopied = 0.3;
/// Beyond this many runs of triangles to draw over a copy, the picture is brought up to date before it is shown, so
/// that the copies after it no longer draw all it lacked once more.
constexpr std::size_t MostStaleRunsCopied = 16;
/// Beyond this many drawn over a copy, the next copy brings the picture up to date first rather than draw them again:
/// once the picture lacks what no longer changes, every copy would.
constexpr std::size_t FewStaleRunsCopied = 8;
/// The most boxes that draws not yet shown on the window keep apart.
constexpr std::size_t MostPendingBoxes = 64;
/// Runs of more triangles than this are drawn without those that show only clear texels; for fewer, looking them up
/// costs more than drawing them.
constexpr std::size_t FewTriangles = 16;
/// A piece of more indices than this is not looked at for a cover. The interface's rounded panels with their shadows
/// have a thousand or more, and the notice's hides the island's creatures behind it.
constexpr std::size_t MostCoverIndices = 1 << 13;
/// In a frame in which more pieces than this changed, a piece whose box holds fewer pixels than this is looked at for a
/// cover only once it stands still: what it could hide is small among all that is drawn again, and a crowd's hundreds
/// of small pieces that move each frame were most of the looking, for none found.
constexpr std::size_t ManyChanges = 256;
constexpr std::int64_t LeastCoverArea = 1024;
/// Pixel centres nearer a cover's edge than this may fall outside it once its corners are rounded.
constexpr float EdgeMargin = 1.0f / 16;
constexpr std::uint8_t OpaqueAlpha = 255;

/// What a texture brings to a call: its pixels as they are now, and how its alpha is read.
void AddTexture(Digest& digest, Texture* texture)
{
    digest.Add(texture ? texture->Resident().Revision() : 0);
    digest.Add(texture ? static_cast<std::uint64_t>(texture->Alpha()) : 0);
}

void AddMaterial(Digest& digest, const Material* material)
{
    digest.Add(material);
    if (!material)
        return;
    digest.Add(&material->GetShader());
    for (const Material::Property& property : material->Properties()) {
        digest.Add(std::hash<std::string_view>()(property.name));
        digest.Add(property.value);
        AddTexture(digest, property.texture.Get());
    }
}

void AddRecolor(Digest& digest, const std::optional<DrawList::RecolorValues>& recolor)
{
    digest.Add(recolor.has_value());
    if (!recolor)
        return;
    for (const Vec3& target : recolor->targets)
        digest.Add(target);
    digest.Add(recolor->factor);
    digest.Add(recolor->addend);
    digest.Add(recolor->stone, recolor->effectStrength);
    AddTexture(digest, recolor->effect);
    digest.Add(recolor->effectTransform);
}

/// All of a call's state that decides its pixels, but for its vertices.
Digest StateOf(const DrawList& list, const DrawList::Call& call, const GlSurface& surface)
{
    Digest digest;
    digest.Add(list.TargetSize());
    AddTexture(digest, call.texture.Get());
    AddMaterial(digest, call.material.Get());
    AddRecolor(digest, call.recolor);
    const Blend& blend = call.blend;
    digest.Add(static_cast<std::uint64_t>(blend.sourceColor) | static_cast<std::uint64_t>(blend.destinationColor) << 8 |
               static_cast<std::uint64_t>(blend.sourceAlpha) << 16 |
               static_cast<std::uint64_t>(blend.destinationAlpha) << 24);
    digest.Add(call.clip.has_value());
    if (call.clip)
        digest.Add(Vec4(call.clip->x, call.clip->y, call.clip->width, call.clip->height));
    if (call.clipSoftness != Vec2(0))
        digest.Add(call.clipSoftness);
    digest.Add(call.canvasFromPixels);
    digest.Add(std::uint64_t{call.hasPicture} | std::uint64_t{call.hasDistanceFields} << 1);
    // Only whether the reductions are read, not by how much the pictures shrink, which a turn changes a little.
    digest.Add(call.texture->Resident().UsesLevelsFor(TexelsPerPixel(list, call, surface)));
    return digest;
}

Vec2 PixelsPerTargetPixel(const DrawList& list, const GlSurface& surface)
{
    return Vec2(surface.width, surface.height) / list.TargetSize();
}

/// The pixels of the surface whose centres a triangle from `min` to `max`, in the target's pixels, can cover: a pixel
/// is drawn only where its centre is inside, give or take the renderer's snapping of the corners to its grid.
PixelBox CentresReached(Vec2 min, Vec2 max, Vec2 scale, const GlSurface& surface)
{
    constexpr float Snap = 1.0f / 64;
    const Vec2 low = min * scale - 0.5f - Snap;
    const Vec2 high = max * scale - 0.5f + Snap;
    return {surface.x + CeilToInt(low.x), surface.y + CeilToInt(low.y), surface.x + FloorToInt(high.x) + 1,
            surface.y + FloorToInt(high.y) + 1};
}

/// The pixels of the surface that triangles with vertices within `area` can paint: those whose centres the area
/// reaches, within the clip and the surface. Not a pixel more, so that what changes beside a neighbour does not draw
/// the neighbour again.
PixelBox BoxOf(const DrawList& list, const DrawList::Call& call, const Rect& area, const GlSurface& surface)
{
    const PixelBox whole{surface.x, surface.y, surface.x + surface.width, surface.y + surface.height};
    PixelBox box = CentresReached(area.Min(), area.Max(), PixelsPerTargetPixel(list, surface), surface);
    if (call.clip)
        box = box.Intersection(ClipPixels(*call.clip, list.TargetSize(), surface));
    box = box.Intersection(whole);
    return box.IsEmpty() ? PixelBox{} : box;
}

/// Whether a call's pictures, where they are opaque, give the same pixels whatever lies under them.
bool MayCover(const DrawList::Call& call)
{
    if (call.material || call.recolor || call.texture->Alpha() == TextureAlpha::Transparency)
        return false;
    const auto readsTarget = [](BlendFactor factor) {
        return factor == BlendFactor::DestinationColor || factor == BlendFactor::OneMinusDestinationColor ||
               factor == BlendFactor::DestinationAlpha || factor == BlendFactor::OneMinusDestinationAlpha ||
               factor == BlendFactor::SourceAlphaSaturate;
    };
    // With a source alpha of 1, these keep nothing of what is there.
    const auto keepsNothing = [](BlendFactor factor) {
        return factor == BlendFactor::Zero || factor == BlendFactor::OneMinusSourceAlpha;
    };
    const Blend& blend = call.blend;
    return !readsTarget(blend.sourceColor) && !readsTarget(blend.sourceAlpha) && keepsNothing(blend.destinationColor) &&
           keepsNothing(blend.destinationAlpha);
}

/// Whether a call leaves the pixels under its texels that are clear in every channel as they are: its shader gives
/// nothing for them, and its blend then keeps what is there.
bool ShowsNothingOfClearTexels(const DrawList::Call& call)
{
    if (call.material || call.hasDistanceFields || call.texture->Alpha() != TextureAlpha::Coverage)
        return false;
    const auto keepsAll = [](BlendFactor factor) {
        return factor == BlendFactor::One || factor == BlendFactor::OneMinusSourceAlpha ||
               factor == BlendFactor::OneMinusSourceColor;
    };
    return keepsAll(call.blend.destinationColor) && keepsAll(call.blend.destinationAlpha);
}

/// A vertex of an opaque colour that shows its texel as it is, with no distance field.
bool IsPlainOpaque(const Vertex& vertex)
{
    return vertex.color.a == OpaqueAlpha && vertex.field.edge == 0;
}

/// The pixels whose centres lie inside the box of the surface from `low` to `high`, well inside.
PixelBox CentresWithin(Vec2 low, Vec2 high)
{
    low += EdgeMargin;
    high -= EdgeMargin;
    return {FloorToInt(low.x - 0.5f) + 1, FloorToInt(low.y - 0.5f) + 1, CeilToInt(high.x - 0.5f),
            CeilToInt(high.y - 0.5f)};
}

/// Whether two triangles fill, each pixel once, the rectangle that their four corners make.
bool FillsRectangle(std::span<const Vertex> vertices, std::span<const std::uint32_t> triangles)
{
    std::array<std::uint32_t, 4> corners{};
    std::size_t count = 0;
    for (const std::uint32_t index : triangles) {
        if (std::find(corners.begin(), corners.begin() + count, index) != corners.begin() + count)
            continue;
        if (count == corners.size())
            return false;
        corners[count++] = index;
    }
    if (count != corners.size())
        return false;
    Vec2 min = vertices[corners[0]].position;
    Vec2 max = min;
    for (const std::uint32_t corner : corners) {
        min = glm::min(min, vertices[corner].position);
        max = glm::max(max, vertices[corner].position);
    }
    if (min.x >= max.x || min.y >= max.y)
        return false;
    // Which corner each is: bit 0 for the right, bit 1 for the top.
    std::array<unsigned, 4> kinds{};
    unsigned seen = 0;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Vec2 position = vertices[corners[index]].position;
        if ((position.x != min.x && position.x != max.x) || (position.y != min.y && position.y != max.y))
            return false;
        kinds[index] = (position.x == max.x ? 1u : 0u) | (position.y == max.y ? 2u : 0u);
        seen |= 1u << kinds[index];
    }
    if (seen != 0b1111)
        return false;
    std::array<unsigned, 2> used{};
    for (std::size_t index = 0; index < triangles.size(); ++index)
        used[index / 3] |= 1u << (std::find(corners.begin(), corners.end(), triangles[index]) - corners.begin());
    // Each uses three corners, and the two that both use lie across a diagonal.
    const unsigned shared = used[0] & used[1];
    if (std::popcount(used[0]) != 3 || std::popcount(used[1]) != 3 || std::popcount(shared) != 2)
        return false;
    unsigned across = 0;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        if ((shared >> index & 1u) != 0)
            across ^= kinds[index];
    }
    return across == 0b11;
}

/// The largest box of pixels, as far in from each side of the polygon's bounds, whose centres all lie well inside a
/// convex polygon; empty when the polygon is not convex.
PixelBox InsideConvex(std::span<const Vec2> corners)
{
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    float area = 0;
    Vec2 min = corners[0];
    Vec2 max = min;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        area += cross(corners[index], corners[(index + 1) % corners.size()]);
        min = glm::min(min, corners[index]);
        max = glm::max(max, corners[index]);
    }
    const float turn = area > 0 ? 1.0f : -1.0f;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Vec2 a = corners[index];
        const Vec2 b = corners[(index + 1) % corners.size()];
        const Vec2 c = corners[(index + 2) % corners.size()];
        if (cross(b - a, c - b) * turn < 0)
            return {};
    }
    // Convex: the box is inside when its four outermost centres are.
    const auto holds = [&](const PixelBox& box) {
        if (box.IsEmpty())
            return false;
        const std::array<Vec2, 4> points{Vec2(box.x0 + 0.5f, box.y0 + 0.5f), Vec2(box.x1 - 0.5f, box.y0 + 0.5f),
                                         Vec2(box.x1 - 0.5f, box.y1 - 0.5f), Vec2(box.x0 + 0.5f, box.y1 - 0.5f)};
        for (std::size_t index = 0; index < corners.size(); ++index) {
            const Vec2 a = corners[index];
            const Vec2 edge = corners[(index + 1) % corners.size()] - a;
            const float margin = EdgeMargin * glm::length(edge);
            for (const Vec2 point : points) {
                if (cross(edge, point - a) * turn < margin)
                    return false;
            }
        }
        return true;
    };
    constexpr int Steps = 12;
    if (holds(CentresWithin(min, max)))
        return CentresWithin(min, max);
    // The most that leaves a pixel or two, then halving the doubt.
    float fits = std::min(max.x - min.x, max.y - min.y) / 2 - 1;
    float fails = 0;
    if (fits <= 0 || !holds(CentresWithin(min + fits, max - fits)))
        return {};
    for (int step = 0; step < Steps; ++step) {
        const float middle = (fits + fails) / 2;
        (holds(CentresWithin(min + middle, max - middle)) ? fits : fails) = middle;
    }
    return CentresWithin(min + fits, max - fits);
}

/// The texture coordinates under `box`, of a rectangle from `min` to `max` of the surface whose corners are at
/// `pixels` and `uvs`, where u follows x alone and v follows y alone, as a picture's quad has them. Empty otherwise.
std::optional<Rect> TexelsUnder(const PixelBox& box, Vec2 min, Vec2 max, std::span<const Vec2> pixels,
                                std::span<const Vec2> uvs)
{
    // u at the left and the right, v at the bottom and the top.
    std::array<std::optional<float>, 4> sides;
    for (std::size_t corner = 0; corner < pixels.size(); ++corner) {
        for (int axis = 0; axis < 2; ++axis) {
            std::optional<float>& side = sides[2 * axis + (pixels[corner][axis] == min[axis] ? 0 : 1)];
            if (side && *side != uvs[corner][axis])
                return std::nullopt;
            side = uvs[corner][axis];
        }
    }
    if (std::ranges::any_of(sides, [](const std::optional<float>& side) { return !side; }))
        return std::nullopt;
    const auto at = [&](int axis, int pixel) {
        return Lerp(*sides[2 * axis], *sides[2 * axis + 1],
                    (static_cast<float>(pixel) - min[axis]) / (max[axis] - min[axis]));
    };
    return Rect::FromCorners({at(0, box.x0), at(1, box.y0)}, {at(0, box.x1), at(1, box.y1)});
}

/// The pixels that a piece paints with opaque colour whatever lies under them: those inside the largest rectangle of
/// two of its triangles, or the largest box inside a convex fan of them, that shows only opaque texels.
PixelBox CoverOf(const DrawList& list, const DrawList::Call& call, std::span<const std::uint32_t> indices,
                 const GlSurface& surface)
{
    if (indices.size() > MostCoverIndices)
        return {};
    const std::span<const Vertex> vertices = list.Vertices();
    const PixelBox whole{surface.x, surface.y, surface.x + surface.width, surface.y + surface.height};
    PixelBox within = call.clip ? whole.Intersection(ClipPixels(*call.clip, list.TargetSize(), surface)) : whole;
    const Vec2 scale = PixelsPerTargetPixel(list, surface);
    // Near the edges of a soft clip what it shows fades in, and what lies under it shows through. The fade is as wide
    // in the surface's pixels as the softness is in the target's, whatever the surface's scale.
    if (call.clip && call.clipSoftness != Vec2(0)) {
        const int across = CeilToInt(call.clipSoftness.x * std::max(scale.x, 1.0f));
        const int up = CeilToInt(call.clipSoftness.y * std::max(scale.y, 1.0f));
        within = {within.x0 + across, within.y0 + up, within.x1 - across, within.y1 - up};
        if (within.IsEmpty())
            return {};
    }
    const Vec2 origin(surface.x, surface.y);
    const auto pixel = [&](std::uint32_t index) { return origin + vertices[index].position * scale; };
    const auto isPlain = [&](std::size_t first) {
        return IsPlainOpaque(vertices[indices[first]]) && IsPlainOpaque(vertices[indices[first + 1]]) &&
               IsPlainOpaque(vertices[indices[first + 2]]);
    };
    const bool ignoresAlpha = call.texture->Alpha() == TextureAlpha::Ignored;
    PixelBox best;
    std::vector<Vec2> polygon;
    for (std::size_t first = 0; first + 3 <= indices.size();) {
        if (!isPlain(first)) {
            first += 3;
            continue;
        }
        // The triangles of a fan share their first corner, and each starts where the one before ended.
        std::size_t end = first + 3;
        while (end + 3 <= indices.size() && indices[end] == indices[first] && indices[end + 1] == indices[end - 1] &&
               isPlain(end))
            end += 3;
        PixelBox inside;
        // A rectangle of two triangles, whichever way they are cut: its bounds.
        const auto rectangle = [&]() -> std::optional<std::pair<Vec2, Vec2>> {
            if (end - first != 6 || !FillsRectangle(vertices, indices.subspan(first, 6)))
                return std::nullopt;
            Vec2 min = pixel(indices[first]);
            Vec2 max = min;
            for (std::size_t index = first; index < end; ++index) {
                min = glm::min(min, pixel(indices[index]));
                max = glm::max(max, pixel(indices[index]));
            }
            return std::pair(min, max);
        };
        std::optional<std::pair<Vec2, Vec2>> bounds;
        if (end - first >= 6) {
            polygon.assign(1, pixel(indices[first]));
            polygon.push_back(pixel(indices[first + 1]));
            for (std::size_t corner = first + 2; corner < end; corner += 3)
                polygon.push_back(pixel(indices[corner]));
            inside = InsideConvex(polygon);
            bounds = rectangle();
        } else if (end + 3 <= indices.size() && isPlain(end) && FillsRectangle(vertices, indices.subspan(first, 6))) {
            end += 3;
            bounds = rectangle();
            inside = CentresWithin(bounds->first, bounds->second);
        }
        inside = inside.Intersection(within);
        if (inside.Area() > best.Area()) {
            Vec2 uvMin = vertices[indices[first]].uv;
            Vec2 uvMax = uvMin;
            for (std::size_t index = first; index < end; ++index) {
                uvMin = glm::min(uvMin, vertices[indices[index]].uv);
                uvMax = glm::max(uvMax, vertices[indices[index]].uv);
            }
            // Of a picture larger than the screen, as the sky is, only the texels under what shows must be opaque:
            // its soft edges may lie beyond it.
            Rect read = Rect::FromCorners(uvMin, uvMax);
            if (bounds) {
                std::array<Vec2, 6> pixels{};
                std::array<Vec2, 6> uvs{};
                for (std::size_t corner = 0; corner < pixels.size(); ++corner) {
                    pixels[corner] = pixel(indices[first + corner]);
                    uvs[corner] = vertices[indices[first + corner]].uv;
                }
                read = TexelsUnder(inside, bounds->first, bounds->second, pixels, uvs).value_or(read);
            }
            if (ignoresAlpha || call.texture->Resident().IsOpaqueWithin(read, TexelsPerPixel(list, call, surface)))
                best = inside;
        }
        first = end;
    }
    return best;
}

std::uint64_t DigestOf(const Color& background)
{
    Digest digest;
    digest.Add(std::uint64_t{'B'});
    digest.Add(Vec4(background.r, background.g, background.b, background.a));
    return digest.Value();
}

std::uint64_t DigestOf(const Material& effect)
{
    Digest digest;
    digest.Add(std::uint64_t{'E'});
    AddMaterial(digest, &effect);
    return digest.Value();
}

} // namespace

KeptScreen::KeptScreen() = default;

KeptScreen::~KeptScreen() = default;

void KeptScreen::Forget()
{
    picture.reset();
    lastMarks.clear();
    stale.clear();
    runsOverCopy = 0;
}

GlTexture& KeptScreen::Draw(std::span<const RenderPass> passes, Vec2Int size)
{
    Compare(passes, size);
    return DrawPicture(passes);
}

void KeptScreen::Compare(std::span<const RenderPass> passes, Vec2Int size)
{
    bool drawsAll = !picture || picture->Width() != size.x || picture->Height() != size.y;
    isPictureNew = drawsAll;
    if (drawsAll) {
        picture.reset();
        picture = std::make_unique<GlTexture>(size.x, size.y, 1);
    }
    const GlSurface surface = picture->Surface();
    whole = {surface.x, surface.y, surface.x + surface.width, surface.y + surface.height};
    drawsAll |= Note(passes, surface);

    damage.clear();
    if (drawsAll) {
        matches.assign(marks.size(), Unmatched);
        FindCovers(surface, marks.size());
    } else {
        FindDamage(surface);
    }
    if (drawsAll || IsMostOf(damage))
        damage.assign(1, whole);
}

GlTexture& KeptScreen::DrawPicture(std::span<const RenderPass> passes)
{
    // What changed since the picture was last drawn: in this frame, and in those drawn elsewhere since.
    stale.insert(stale.end(), damage.begin(), damage.end());
    Render(passes, picture->Surface(), stale);
    stale.clear();
    runsOverCopy = 0;
    return *picture;
}

void KeptScreen::DrawOnto(std::span<const RenderPass> passes, const GlSurface& target, std::span<const PixelBox> boxes)
{
    stale.insert(stale.end(), damage.begin(), damage.end());
    MergeBoxes(stale);
    if (IsMostOf(stale))
        stale.assign(1, whole);
    Render(passes, target, boxes);
}

void KeptScreen::DrawCopy(std::span<const RenderPass> passes, const GlSurface& target)
{
    stale.insert(stale.end(), damage.begin(), damage.end());
    MergeBoxes(stale);
    // A picture made for this frame holds nothing, and the frame is drawn whole anyway: onto the target alone, so that
    // the first frame draws on one surface and copies nothing. The picture lacks all of it until a copy is asked for.
    if (isPictureNew) {
        Render(passes, target, stale);
        return;
    }
    GlDevice& device = GlDevice::Get();
    // What the picture lacks stays lacking until it is brought up to date: each copy drawn while the window keeps
    // losing our frames, as when another program draws in it between ours, would draw it all once more.
    const std::size_t lacking = RunsWithin(stale);
    if (ShareOf(stale) > MostStaleCopied || lacking > MostStaleRunsCopied || runsOverCopy > FewStaleRunsCopied) {
        Render(passes, picture->Surface(), stale);
        stale.clear();
        runsOverCopy = 0;
        device.Show(*picture, target);
    } else {
        // The picture keeps lacking what it lacked, and now this frame's changes too.
        device.Show(*picture, target);
        Render(passes, target, stale);
        runsOverCopy = lacking;
    }
}

double KeptScreen::ShareOf(std::span<const PixelBox> boxes) const
{
    std::int64_t area = 0;
    for (const PixelBox& box : boxes)
        area += box.Area();
    return static_cast<double>(area) / static_cast<double>(whole.Area());
}

std::size_t KeptScreen::RunsWithin(std::span<const PixelBox> boxes) const
{
    // As a partial draw makes them, pass by pass: a run within each box that it touches.
    std::size_t count = 0;
    std::size_t firstPiece = 0;
    for (const std::size_t piecesOfPass : pieceCounts) {
        const std::span<const DrawRun> pieces = std::span(pieceRuns).subspan(firstPiece, piecesOfPass);
        firstPiece += piecesOfPass;
        for (std::size_t first = 0; first < pieces.size();) {
            PixelBox runBox;
            const std::size_t end = RunEnd(pieces, first, boxes, runBox);
            count += static_cast<std::size_t>(
                std::ranges::count_if(boxes, [&](const PixelBox& box) { return box.Overlaps(runBox); }));
            first = end;
        }
    }
    return count;
}

std::size_t KeptScreen::RunEnd(std::span<const DrawRun> pieces, std::size_t first, std::span<const PixelBox> boxes,
                               PixelBox& runBox)
{
    const auto touches = [&](const DrawRun& piece) {
        return std::ranges::any_of(boxes, [&](const PixelBox& box) { return box.Overlaps(piece.box); });
    };
    runBox = {};
    if (!touches(pieces[first]))
        return first + 1;
    runBox = pieces[first].box;
    std::size_t end = first + 1;
    for (; end < pieces.size() && pieces[end].call == pieces[first].call &&
           pieces[end - 1].firstIndex + pieces[end - 1].indexCount == pieces[end].firstIndex && touches(pieces[end]);
         ++end)
        runBox = runBox.Union(pieces[end].box);
    return end;
}

bool KeptScreen::IsMostOf(std::span<const PixelBox> boxes) const
{
    return ShareOf(boxes) > MostDamage;
}

void KeptScreen::Render(std::span<const RenderPass> passes, const GlSurface& target, std::span<const PixelBox> boxes)
{
    drawn.assign(boxes.begin(), boxes.end());
    MergeBoxes(drawn);
    const bool drawsAll = IsMostOf(drawn);
    if (drawsAll)
        drawn.assign(1, whole);
    redrawnShare = ShareOf(drawn);

    // Should a draw fail half way, what it drew on is no longer the last frame's.
    lastMarks.clear();
    runsDrawn = 0;
    GlDevice& device = GlDevice::Get();
    if (drawsAll) {
        device.Clear(target, Color::Black());
        for (const RenderPass& pass : passes)
            device.Execute(pass, target);
    } else if (!drawn.empty()) {
        DrawDamage(passes, target);
    }
    std::swap(lastMarks, marks);
}

void KeptScreen::DrawDamage(std::span<const RenderPass> passes, const GlSurface& target)
{
    // The marks and boxes are in the picture's pixels, and the target may lie elsewhere in its framebuffer.
    const GlSurface surface{0, whole.x0, whole.y0, whole.x1 - whole.x0, whole.y1 - whole.y0};
    const Vec2Int shift(target.x - surface.x, target.y - surface.y);
    const auto moved = [&](PixelBox box) {
        return PixelBox{box.x0 + shift.x, box.y0 + shift.y, box.x1 + shift.x, box.y1 + shift.y};
    };
    // What lies under the last mark that covers a box cannot show in it.
    covers.clear();
    for (const PixelBox& box : drawn) {
        std::size_t cover = marks.size();
        while (cover > 0 && !marks[cover - 1].cover.Contains(box))
            --cover;
        covers.push_back(cover);
    }
    const auto isBare = [&](std::size_t box, std::size_t mark) { return covers[box] <= mark + 1; };

    GlDevice& device = GlDevice::Get();
    cleared.clear();
    for (std::size_t box = 0; box < drawn.size(); ++box) {
        if (covers[box] == 0)
            cleared.push_back(moved(drawn[box]));
    }
    device.Clear(target, Color::Black(), cleared);

    std::size_t firstPiece = 0;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const DrawList& list = passes[pass].list;
        const std::span<const DrawRun> pieces = std::span(pieceRuns).subspan(firstPiece, pieceCounts[pass]);
        const std::span<const std::size_t> placesOfPieces = std::span(pieceMarks).subspan(firstPiece, pieces.size());
        firstPiece += pieces.size();

        cleared.clear();
        for (std::size_t box = 0; box < drawn.size(); ++box) {
            if (passes[pass].background && isBare(box, backgroundMarks[pass]))
                cleared.push_back(moved(drawn[box]));
        }
        // Neighbours of one call that touch the damage become one run, drawn within each box that it touches from
        // the first of its pieces that no cover hides there.
        runs.clear();
        indices.clear();
        for (std::size_t first = 0; first < pieces.size();) {
            PixelBox runBox;
            const std::size_t end = RunEnd(pieces, first, drawn, runBox);
            if (runBox.IsEmpty()) {
                first = end;
                continue;
            }
            const std::uint32_t runEnd = pieces[end - 1].firstIndex + pieces[end - 1].indexCount;
            for (std::size_t box = 0; box < drawn.size(); ++box) {
                const PixelBox within = drawn[box].Intersection(runBox);
                if (within.IsEmpty())
                    continue;
                std::size_t start = first;
                while (start < end && !isBare(box, placesOfPieces[start]))
                    ++start;
                if (start < end)
                    AddTriangles(list, pieces[start].call, pieces[start].firstIndex, runEnd, within, within == runBox,
                                 drawn[box], surface, shift);
            }
            first = end;
        }
        runsDrawn += runs.size();
        const PartialDraw partial{cleared, runs, indices};
        device.Execute(passes[pass], target, &partial);
    }
}

void KeptScreen::AddTriangles(const DrawList& list, std::uint32_t call, std::uint32_t firstIndex,
                              std::uint32_t endIndex, const PixelBox& box, bool isWithin, const PixelBox& damage,
                              const GlSurface& surface, Vec2Int shift)
{
    const auto offset = static_cast<std::uint32_t>(indices.size());
    const std::span<const std::uint32_t> all = list.Indices().subspan(firstIndex, endIndex - firstIndex);
    const DrawList::Call& drawn = list.Calls()[call];
    const GlTexture* const clearOf =
        all.size() > 3 * FewTriangles && ShowsNothingOfClearTexels(drawn) ? &drawn.texture->Resident() : nullptr;
    if (isWithin && !clearOf) {
        indices.insert(indices.end(), all.begin(), all.end());
    } else {
        // Only those that reach a pixel of the box, and show something there: a run whose bounds merely graze the box
        // is then not drawn at all, and the renderer is spared setting up the rest, as of a long text, or the clear
        // cells of a creature's mesh.
        const std::span<const Vertex> vertices = list.Vertices();
        const Vec2 scale = Vec2(surface.width, surface.height) / list.TargetSize();
        const float texelsPerPixel = TexelsPerPixel(list, drawn, surface);
        // Neighbours often read the same texels, as every triangle of a plain shape reads its one white spot.
        std::optional<Rect> lastRead;
        bool lastIsClear = false;
        for (std::size_t index = 0; index + 2 < all.size(); index += 3) {
            const Vertex& a = vertices[all[index]];
            const Vertex& b = vertices[all[index + 1]];
            const Vertex& c = vertices[all[index + 2]];
            if (!isWithin && !CentresReached(glm::min(a.position, glm::min(b.position, c.position)),
                                             glm::max(a.position, glm::max(b.position, c.position)), scale, surface)
                                  .Overlaps(box))
                continue;
            if (clearOf) {
                const Rect read =
                    Rect::FromCorners(glm::min(a.uv, glm::min(b.uv, c.uv)), glm::max(a.uv, glm::max(b.uv, c.uv)));
                if (read != lastRead) {
                    lastIsClear = clearOf->IsClearWithin(read, texelsPerPixel);
                    lastRead = read;
                }
                if (lastIsClear)
                    continue;
            }
            indices.insert(indices.end(), all.begin() + static_cast<std::ptrdiff_t>(index),
                           all.begin() + static_cast<std::ptrdiff_t>(index + 3));
        }
    }
    const auto count = static_cast<std::uint32_t>(indices.size()) - offset;
    if (count == 0)
        return;
    // The run's triangles paint only pixels of `box`, so they are drawn within the whole damaged box, and within
    // their clip: neighbouring runs then share one scissor and may be drawn at once.
    PixelBox paints = damage;
    if (drawn.clip)
        paints = paints.Intersection(ClipPixels(*drawn.clip, list.TargetSize(), surface));
    runs.push_back(
        {call, offset, count, {paints.x0 + shift.x, paints.y0 + shift.y, paints.x1 + shift.x, paints.y1 + shift.y}});
}

bool KeptScreen::Note(std::span<const RenderPass> passes, const GlSurface& surface)
{
    const PixelBox whole{surface.x, surface.y, surface.x + surface.width, surface.y + surface.height};
    bool hasEffects = false;
    marks.clear();
    pieceRuns.clear();
    pieceLists.clear();
    pieceMarks.clear();
    pieceCounts.clear();
    backgroundMarks.clear();
    for (const RenderPass& pass : passes) {
        const std::size_t firstPiece = pieceRuns.size();
        // First, since bringing a camera's picture up to date changes its texture.
        GlDevice::Prepare(pass);
        backgroundMarks.push_back(marks.size());
        if (pass.background)
            marks.push_back({DigestOf(*pass.background), whole, whole, NoPiece});
        // Each piece of a call is a mark of its own, so that a sprite that moves damages its own box and not its
        // whole call's.
        const DrawList& list = pass.list;
        const auto pieces = list.Pieces();
        std::size_t piece = 0;
        for (std::uint32_t index = 0; index < list.Calls().size(); ++index) {
            const DrawList::Call& call = list.Calls()[index];
            const Digest state = StateOf(list, call, surface);
            for (const std::uint32_t end = call.firstIndex + call.indexCount;
                 piece < pieces.size() && pieces[piece].firstIndex < end; ++piece) {
                const bool isLast = piece + 1 == pieces.size();
                const std::uint32_t firstIndex = pieces[piece].firstIndex;
                const std::uint32_t firstVertex = pieces[piece].firstVertex;
                const auto indices = list.Indices().subspan(
                    firstIndex, (isLast ? list.Indices().size() : pieces[piece + 1].firstIndex) - firstIndex);
                const auto vertices = list.Vertices().subspan(
                    firstVertex, (isLast ? list.Vertices().size() : pieces[piece + 1].firstVertex) - firstVertex);
                // A kept piece comes with its shape; another's is found here.
                Rect area = pieces[piece].bounds;
                Digest digest = state;
                digest.Add(pieces[piece].hasShape ? pieces[piece].digest
                                                  : DrawList::ShapeOf(vertices, indices, firstVertex, area));
                const PixelBox box = BoxOf(list, call, area, surface);
                pieceMarks.push_back(marks.size());
                marks.push_back({digest.Value(), box, {}, pieceRuns.size()});
                pieceRuns.push_back({index, firstIndex, static_cast<std::uint32_t>(indices.size()), box});
                pieceLists.push_back(&list);
            }
        }
        pieceCounts.push_back(pieceRuns.size() - firstPiece);
        for (const Ref<Material>& effect : pass.effects) {
            marks.push_back({DigestOf(*effect), whole, {}, NoPiece});
            hasEffects = true;
        }
    }
    return hasEffects;
}

void KeptScreen::FindCovers(const GlSurface& surface, std::size_t changed)
{
    const bool looksAtSmall = changed <= ManyChanges;
    for (std::size_t index = 0; index < marks.size(); ++index) {
        Mark& mark = marks[index];
        if (mark.piece == NoPiece)
            continue;
        // Its equal of the last frame found it already, unless it was not looked for.
        if (matches[index] != Unmatched && lastMarks[matches[index]].isCoverKnown) {
            mark.cover = lastMarks[matches[index]].cover;
            mark.isCoverKnown = true;
            continue;
        }
        mark.isCoverKnown = looksAtSmall || mark.box.Area() >= LeastCoverArea;
        if (!mark.isCoverKnown)
            continue;
        const DrawRun& piece = pieceRuns[mark.piece];
        const DrawList& list = *pieceLists[mark.piece];
        const DrawList::Call& call = list.Calls()[piece.call];
        if (MayCover(call))
            mark.cover = CoverOf(list, call, list.Indices().subspan(piece.firstIndex, piece.indexCount), surface);
    }
}

void ShownFrames::Add(std::span<const PixelBox> damage)
{
    pending.insert(pending.end(), damage.begin(), damage.end());
    // Many draws that were never shown leave one box around all they changed.
    if (pending.size() > MostPendingBoxes) {
        PixelBox all;
        for (const PixelBox& box : pending)
            all = all.Union(box);
        pending.assign(1, all);
    }
}

std::optional<std::span<const PixelBox>> ShownFrames::Missing(int age, std::uint64_t framesShown, const Layout& layout)
{
    pendingLayout = layout;
    // The buffer holds the frame of that number, and lacks what each frame after it changed.
    const std::uint64_t held = framesShown + 1 - static_cast<std::uint64_t>(age);
    if (age <= 0 || static_cast<std::size_t>(age) > frames.size() || framesShown < static_cast<std::uint64_t>(age))
        return std::nullopt;
    missing = pending;
    const std::span<const Frame> since = std::span(frames).last(static_cast<std::size_t>(age));
    for (std::size_t index = 0; index < since.size(); ++index) {
        // Each frame since must have been this picture's, in the same place: no other drawing is known.
        const Frame& frame = since[index];
        if (frame.number != held + index || frame.layout != layout)
            return std::nullopt;
        if (index > 0)
            missing.insert(missing.end(), frame.damage.begin(), frame.damage.end());
    }
    return std::span<const PixelBox>(missing);
}

void ShownFrames::Shown(std::uint64_t frameNumber)
{
    if (frames.size() == MostAge) {
        // The oldest's storage is reused for the newest.
        std::rotate(frames.begin(), frames.begin() + 1, frames.end());
        frames.back().damage.swap(pending);
    } else {
        frames.push_back({.number = 0, .layout = {}, .damage = std::move(pending)});
    }
    frames.back().number = frameNumber;
    frames.back().layout = pendingLayout;
    pending.clear();
}

} // namespace Engine
