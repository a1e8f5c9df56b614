/*
 * Gathers painted shapes as vertices in target pixels and indices, grouped into calls that share
 * one drawing state. `Begin` sets the view; the transform and clips then apply to the pieces added
 * after them. A piece first finds its call, is then noted in the piece list, and last appends its
 * vertices and indices, an order the bookkeeping relies on. The stretch from `StartBlock` to
 * `Keep` can be copied out, counted from its own start, and `AddKept` puts it back later, joining
 * the call before it where the state matches.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Digest.h"
#include "engine/render/Atlas.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

#include <span>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

constexpr std::size_t QuadCorners = 4;
constexpr std::array<std::uint32_t, 6> QuadTriangles{0, 1, 2, 0, 2, 3};

Vec3 RgbOf(const Color& color)
{
    return {color.r, color.g, color.b};
}

bool UsesKeys(const Paint& paint)
{
    return paint.sprite && paint.recolor && paint.recolor->active;
}

// Folds the tint modes into a factor and an addend. Multiply puts the whole tint in the factor;
// the others put its colour times its alpha in the addend, and Overlay also lowers the colour's
// factor to the rest, 0.75 at alpha 0.25. Targets and effect keep their defaults when not in use,
// so that idle settings do not set two calls apart. The paint must have a recolor.
DrawList::RecolorValues ValuesOf(const Paint& paint)
{
    const Recolor& recolor = *paint.recolor;
    DrawList::RecolorValues values{.factor = Vec4(1), .stone = Clamp01(recolor.stone)};
    if (UsesKeys(paint))
        std::ranges::transform(recolor.targets, values.targets.begin(), RgbOf);
    if (recolor.tintMode == TintMode::Multiply)
        values.factor = Vec4(RgbOf(recolor.tint), recolor.tint.a);
    else
        values.addend = RgbOf(recolor.tint) * recolor.tint.a;
    if (recolor.tintMode == TintMode::Overlay)
        values.factor = Vec4(Vec3(1 - recolor.tint.a), 1);
    if (recolor.HasEffect()) {
        values.effect = recolor.effect.Get();
        values.effectTransform = recolor.effectTransform;
        values.effectStrength = recolor.effectStrength;
    }
    return values;
}

/// The square of the texels for each pixel, judged by the first edges.
float SquaredShrink(std::span<const Vertex> vertices, Vec2 textureSize)
{
    // Looks at three edges at most. An edge of 64 texels that covers 32 pixels gives 4096 / 1024 =
    // 4. The positions must already be in pixels, and an edge of no length is passed over, as it
    // would divide by zero.
    float most = 0;
    for (std::size_t index = 1; index < std::min(vertices.size(), QuadCorners); ++index) {
        const Vec2 texels = (vertices[index].uv - vertices[index - 1].uv) * textureSize;
        const Vec2 pixels = vertices[index].position - vertices[index - 1].position;
        if (pixels != Vec2(0))
            most = std::max(most, glm::dot(texels, texels) / glm::dot(pixels, pixels));
    }
    return most;
}

/// Whether a piece with this state goes on in the call `last`, rather than opening one of its own.
bool Continues(const DrawList::Call& last, const Texture* texture, const Material* material,
               const std::optional<DrawList::RecolorValues>& recolor, const std::optional<Rect>& clip,
               Vec2 clipSoftness, const Blend& blend, bool hasPicture, const Vec4& canvasFromPixels)
{
    // The canvas mapping and the picture flag matter just for calls with a material; without one,
    // pieces from different canvases can still share a call.
    const bool sharesMaterial =
        last.material == material &&
        (!material || (last.hasPicture == hasPicture && last.canvasFromPixels == canvasFromPixels));
    return last.texture == texture && sharesMaterial && last.clip == clip && last.clipSoftness == clipSoftness &&
           last.recolor == recolor && last.blend == blend;
}

/// What the vertices of a piece bring to the call it lies in.
void AddFlags(DrawList::Call& call, std::span<const Vertex> vertices, Vec2 textureSize)
{
    for (const Vertex& vertex : vertices) {
        call.hasDistanceFields |= vertex.field.edge != 0;
        call.hasVertexColors |= vertex.color != Rgba8::White();
    }
    call.squaredShrink = std::max(call.squaredShrink, SquaredShrink(vertices, textureSize));
}

} // namespace

void DrawList::Block::Clear()
{
    vertices.clear();
    indices.clear();
    calls.clear();
    pieces.clear();
    textureSizes.clear();
    // Zero stands for lying nowhere, so `AddKept` copies the new contents instead of relying on an
    // old place.
    placedRecording = 0;
}

// Tells whether the kept numbers still hold. Texture coordinates go with the atlas layout, the
// shrink goes with the texture's size, and the blend was copied from the material's shader when
// the call was opened. The sizes run parallel to the calls.
bool DrawList::Block::IsCurrent() const
{
    if (atlasLayout != Atlas::Get().Layout())
        return false;
    for (std::size_t index = 0; index < calls.size(); ++index) {
        const Call& call = calls[index];
        if (call.texture->Size() != textureSizes[index] ||
            (call.material && call.material->GetShader().blend != call.blend))
            return false;
    }
    return true;
}

// Marks where a stretch begins. Stretches nest: `Keep` takes off the newest opening, so the last
// one started must be the first one kept. The opening's call stays unset until the first piece
// after it arrives.
DrawList::BlockStart DrawList::StartBlock()
{
    openings.push_back({pieces.size()});
    return {static_cast<std::uint32_t>(vertices.size()), static_cast<std::uint32_t>(indices.size()), calls.size(),
            pieces.size()};
}

void DrawList::Keep(const BlockStart& start, Block& block)
{
    block.Clear();
    block.atlasLayout = Atlas::Get().Layout();
    const std::optional<Call> opening = std::move(openings.back().call);
    openings.pop_back();
    // Nothing was added.
    if (!opening)
        return;
    const auto vertexEnd = static_cast<std::uint32_t>(vertices.size());
    const auto indexEnd = static_cast<std::uint32_t>(indices.size());
    block.vertices.assign(vertices.begin() + start.vertex, vertices.end());
    block.indices.reserve(indexEnd - start.index);
    // Counted from the block's own first vertex: with 100 vertices before it, index 102 becomes 2.
    for (const std::uint32_t index : std::span(indices).subspan(start.index))
        block.indices.push_back(index - start.vertex);

    for (std::size_t index = start.piece; index < pieces.size(); ++index) {
        Piece piece = pieces[index];
        // A piece ends where the next one begins, or at the end of the lists. The digest has to be
        // worked out before the offsets below are taken off, because the spans are read from the
        // full lists.
        if (!piece.hasShape) {
            const std::uint32_t nextIndex = index + 1 < pieces.size() ? pieces[index + 1].firstIndex : indexEnd;
            const std::uint32_t nextVertex = index + 1 < pieces.size() ? pieces[index + 1].firstVertex : vertexEnd;
            piece.digest = ShapeOf(std::span(vertices).subspan(piece.firstVertex, nextVertex - piece.firstVertex),
                                   std::span(indices).subspan(piece.firstIndex, nextIndex - piece.firstIndex),
                                   piece.firstVertex, piece.bounds);
            piece.hasShape = true;
        }
        piece.firstIndex -= start.index;
        piece.firstVertex -= start.vertex;
        block.pieces.push_back(piece);
    }

    // The first piece opened a call or went on in the one before; either way the block's first call is the one it
    // would have opened, with what its own pieces bring.
    const std::size_t firstCall =
        start.call < calls.size() && calls[start.call].firstIndex == start.index ? start.call : start.call - 1;
    for (std::size_t index = firstCall; index < calls.size(); ++index) {
        Call call = index == firstCall ? *opening : calls[index];
        // A call that began before the block is cut at the block's start: if it covers indices 30
        // to 90 and the block starts at 60, the copy gets first index 0 and count 30.
        const std::uint32_t begin = std::max(calls[index].firstIndex, start.index);
        call.firstIndex = begin - start.index;
        call.indexCount = calls[index].firstIndex + calls[index].indexCount - begin;
        block.textureSizes.push_back(call.texture->Size());
        block.calls.push_back(std::move(call));
    }
    // The call in the list may carry flags from pieces before the block, so the first call's are
    // gathered from the block's own vertices, up to the piece that begins the next call.
    Call& first = block.calls.front();
    const std::uint32_t firstEnd = first.firstIndex + first.indexCount;
    for (std::size_t index = 0; index < block.pieces.size() && block.pieces[index].firstIndex < firstEnd; ++index) {
        const bool isLast = index + 1 == block.pieces.size();
        const std::uint32_t end =
            isLast ? static_cast<std::uint32_t>(block.vertices.size()) : block.pieces[index + 1].firstVertex;
        const std::uint32_t begin = block.pieces[index].firstVertex;
        AddFlags(first, std::span(block.vertices).subspan(begin, end - begin), first.texture->Size());
    }
}

// Puts a block at the end of the lists, shifted to its new place. It does not ask `IsCurrent`;
// that is left to the caller.
void DrawList::AddKept(const Block& block)
{
    if (block.pieces.empty())
        return;
    const auto firstVertex = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    // The recording before left it here, and nothing has been written over it since: this one wrote only below it.
    const bool liesHere = block.placedRecording != 0 && block.placedRecording == lastRecording &&
                          block.placedVertex == firstVertex && block.placedIndex == firstIndex;
    // When the block lies here already, growing the lists is enough. Both starts have to match,
    // since the stored indices include the vertex offset.
    if (liesHere) {
        vertices.Extend(block.vertices.size());
        indices.Extend(block.indices.size());
    } else {
        vertices.Append(block.vertices);
        std::uint32_t* out = indices.Extend(block.indices.size());
        for (const std::uint32_t index : block.indices)
            *out++ = firstVertex + index;
    }
    // Noted on either path, so that the next recording can skip the copy if the block comes at the
    // same place.
    block.placedRecording = recording;
    block.placedVertex = firstVertex;
    block.placedIndex = firstIndex;

    const Call& opening = block.calls.front();
    // A stretch started around this one opens with its first call.
    for (auto around = openings.rbegin(); around != openings.rend() && around->piece == pieces.size(); ++around)
        around->call = opening;
    // Where the state matches the call before, the block's first call is merged by adding its
    // count, which works because the new indices follow directly on that call's. The others keep
    // the neighbours they were recorded with, so they need no comparison.
    std::size_t next = 0;
    if (!calls.empty() &&
        Continues(calls.back(), opening.texture.Get(), opening.material.Get(), opening.recolor, opening.clip,
                  opening.clipSoftness, opening.blend, opening.hasPicture, opening.canvasFromPixels)) {
        Call& last = calls.back();
        last.indexCount += opening.indexCount;
        last.hasDistanceFields |= opening.hasDistanceFields;
        last.hasVertexColors |= opening.hasVertexColors;
        last.squaredShrink = std::max(last.squaredShrink, opening.squaredShrink);
        next = 1;
    }
    for (; next < block.calls.size(); ++next) {
        Call& call = calls.emplace_back(block.calls[next]);
        call.firstIndex += firstIndex;
    }
    // Copied whole and then moved in place: a copy of each through the stack, its two counts changed on the way,
    // waited on the store of those counts before it could be read back, and how long it waited followed where the
    // stack and the list happened to lie.
    const std::size_t firstPiece = pieces.size();
    pieces.insert(pieces.end(), block.pieces.begin(), block.pieces.end());
    for (Piece& piece : std::span(pieces).subspan(firstPiece)) {
        piece.firstIndex += firstIndex;
        piece.firstVertex += firstVertex;
    }
}

std::uint64_t DrawList::NextRecording()
{
    // One counter serves all lists, so a number stands for one recording of one list. It hands out
    // 1 first, which leaves 0 for a block that is not placed.
    static std::uint64_t last = 0;
    return ++last;
}

void DrawList::Begin(const Matrix& view, Vec2 size, AtlasGroup group)
{
    Clear();
    // The order matters: `SetTransform` reads the view, and both the saved world mapping and the
    // canvas mapping are taken from its result.
    pixelsFromWorld = view;
    atlasGroup = group;
    targetSize = size;
    SetTransform(Matrix(1));
    worldMapping = pixelsFromLocal;
    MarkCanvasSpace();
}

void DrawList::Clear()
{
    // An empty list keeps its numbers. Otherwise a second clear in a row, as when `Begin` follows
    // `Clear`, would forget the recording in which blocks were last placed, and they would be
    // copied again.
    if (!vertices.empty() || !indices.empty())
        lastRecording = std::exchange(recording, NextRecording());
    clips.clear();
    clipSoftnesses.clear();
    vertices.clear();
    indices.clear();
    calls.clear();
    pieces.clear();
    keptRegions.clear();
    openings.clear();
}

void DrawList::SetTransform(const Matrix& worldFromLocal)
{
    // In double up to here, so that things far from the world's origin do not shiver.
    const auto project = [this](const glm::dvec4& column) {
        return Vec2(glm::dvec2(pixelsFromWorld[0]) * column.x + glm::dvec2(pixelsFromWorld[1]) * column.y +
                    glm::dvec2(pixelsFromWorld[2]) * column.z + glm::dvec2(pixelsFromWorld[3]) * column.w);
    };
    // The local z axis is left out because vertex positions are flat. The node's own depth still
    // counts, through the origin column.
    pixelsFromLocal = {project(worldFromLocal[0]), project(worldFromLocal[1]), project(worldFromLocal[3])};
}

void DrawList::ResetTransform()
{
    // Drops the clips as well, so they have to be pushed again afterwards. The canvas mapping
    // stays as it was.
    pixelsFromLocal = worldMapping;
    clips.clear();
    clipSoftnesses.clear();
}

void DrawList::MarkCanvasSpace()
{
    // The inverse of the present mapping, read from its diagonal alone, so it fits a transform
    // without a turn. With scale 2 and origin 100, pixel 140 becomes 140 * 0.5 - 50 = 20.
    const Vec2 scale = 1.0f / Vec2(pixelsFromLocal.xAxis.x, pixelsFromLocal.yAxis.y);
    canvasFromPixels = Vec4(scale, -pixelsFromLocal.origin * scale);
}

void DrawList::PushClip(const Rect& area, Vec2 softness)
{
    // Cut by the clip already in force, so an inner clip cannot show more than the outer one, and
    // the last entry alone tells what is visible.
    clips.push_back(VisiblePixels().Intersection(ToPixels(area)));
    clipSoftnesses.push_back(softness * Vec2(glm::length(pixelsFromLocal.xAxis), glm::length(pixelsFromLocal.yAxis)));
}

void DrawList::PopClip()
{
    if (!clips.empty())
        clips.pop_back();
    if (!clipSoftnesses.empty())
        clipSoftnesses.pop_back();
}

bool DrawList::IsVisible(const Rect& area) const
{
    // Compares boxes, so a turned area may count as visible when just a corner of its box reaches
    // in.
    return VisiblePixels().Overlaps(ToPixels(area));
}

void DrawList::Add(const Paint& paint, std::span<const Vertex> corners, std::span<const VertexIndex> triangles)
{
    // An empty piece would otherwise open a call with nothing to draw.
    if (triangles.empty())
        return;
    Marks marks;
    AddTriangles(AddVertices(paint, RegionOf(paint), corners, triangles.size(), marks), triangles);
}

void DrawList::Add(const Paint& paint, std::span<const Vertex> corners, std::span<const VertexIndex> triangles,
                   KeptPiece& kept, std::uint64_t version)
{
    if (triangles.empty())
        return;
    if (!takesKept)
        return Add(paint, corners, triangles);
    const TextureRegion* const region = RegionOf(paint);
    Texture& texture = TextureOf(paint, region);
    // Holds what the finished vertices depend on. `version` stands for the corners and triangles,
    // so the caller must change it whenever they change. Clip and material are absent because they
    // bear on the call, which is looked up afresh; a recolor that picks another region shows in
    // the texture and the coordinates.
    const KeptPiece::Key key{.version = version,
                             .xAxis = pixelsFromLocal.xAxis,
                             .yAxis = pixelsFromLocal.yAxis,
                             .origin = pixelsFromLocal.origin,
                             .texture = &texture,
                             .textureSize = texture.Size(),
                             .uv = region ? region->Uv() : Rect{0, 0, 1, 1},
                             .hasPicture = paint.sprite || paint.texture,
                             .tint = paint.tint};
    // On a mismatch the piece is made the usual way, and its mapped vertices are copied back out
    // of the list. The marks are the piece's own; the call's may include those of its neighbours.
    if (kept.key != key) {
        const auto firstIndex = static_cast<std::uint32_t>(indices.size());
        Marks marks;
        AddTriangles(AddVertices(paint, region, corners, triangles.size(), marks), triangles);
        Piece& piece = pieces.back();
        const std::span<const Vertex> made = std::span(vertices).subspan(piece.firstVertex);
        kept.key = key;
        kept.vertices.assign(made.begin(), made.end());
        kept.triangles.assign(triangles.begin(), triangles.end());
        kept.hasDistanceFields = marks.hasDistanceFields;
        kept.hasVertexColors = marks.hasVertexColors;
        kept.squaredShrink = marks.squaredShrink;
        kept.digest = ShapeOf(made, std::span(indices).subspan(firstIndex), piece.firstVertex, kept.bounds);
        piece.hasShape = true;
        piece.digest = kept.digest;
        piece.bounds = kept.bounds;
        return;
    }

    // The call is found as for any other piece, since its neighbours decide it.
    Call& call = CallFor(paint, texture);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Pushed after `CallFor`, which goes by the piece count to see whether an opening is still
    // waiting for its first piece.
    pieces.push_back({static_cast<std::uint32_t>(indices.size()), first, true, kept.digest, kept.bounds});
    call.indexCount += kept.triangles.size();
    call.hasDistanceFields |= kept.hasDistanceFields;
    call.hasVertexColors |= kept.hasVertexColors;
    call.squaredShrink = std::max(call.squaredShrink, kept.squaredShrink);
    vertices.Append(kept.vertices);
    std::uint32_t* out = indices.Extend(kept.triangles.size());
    for (const std::uint32_t index : kept.triangles)
        *out++ = first + index;
}

std::uint64_t DrawList::ShapeOf(std::span<const Vertex> corners, std::span<const std::uint32_t> triangles,
                                std::uint32_t firstVertex, Rect& bounds)
{
    // Indices are counted from the piece's first vertex, so a shape at the same pixels gives the
    // same digest wherever it lies in the list.
    Digest digest;
    Vec2 min = corners.empty() ? Vec2(0) : corners.front().position;
    Vec2 max = min;
    for (const Vertex& vertex : corners) {
        digest.Add(vertex.position);
        digest.Add(vertex.uv);
        const Rgba8 color = vertex.color;
        const DistanceField field = vertex.field;
        digest.Add(std::uint64_t{color.r} | std::uint64_t{color.g} << 8 | std::uint64_t{color.b} << 16 |
                   std::uint64_t{color.a} << 24 | std::uint64_t{field.edge} << 32 |
                   std::uint64_t{field.softness} << 40 | std::uint64_t{field.spread} << 48);
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    // Two indices go in at a time: with first vertex 10, the indices 10, 11, 12 are added as 0
    // with 1, then 2 with a zero to fill the pair.
    for (std::size_t index = 0; index < triangles.size(); index += 2) {
        const std::uint64_t next = index + 1 < triangles.size() ? triangles[index + 1] - firstVertex : 0;
        digest.Add(std::uint64_t{triangles[index] - firstVertex} | next << 32);
    }
    bounds = Rect::FromCorners(min, max);
    return digest.Value();
}

void DrawList::AddQuads(const Paint& paint, std::span<const Vertex> corners)
{
    const std::size_t quadCount = corners.size() / QuadCorners;
    if (quadCount == 0)
        return;
    Marks marks;
    std::uint32_t first = AddVertices(paint, RegionOf(paint), corners, quadCount * QuadTriangles.size(), marks);
    for (std::size_t quad = 0; quad < quadCount; ++quad, first += QuadCorners) {
        for (const std::uint32_t index : QuadTriangles)
            indices.push_back(first + index);
    }
}

void DrawList::AddQuad(const Paint& paint, const Rect& area, DistanceField field)
{
    // The one quad of every sprite, written straight into the list: the same numbers as `AddQuads` gives, without
    // putting the corners together first.
    const TextureRegion* const region = RegionOf(paint);
    const Rect uv = region ? region->Uv() : Rect{0, 0, 1, 1};
    Call& call = OpenPiece(paint, region, QuadTriangles.size());
    // Without a picture the scale is 0, so the four corners read the same spot of the region.
    const Vec2 uvScale = paint.sprite || paint.texture ? uv.Size() : Vec2(0);
    const Rgba8 color = paint.tint != Rgba8::White() ? Rgba8::White() * paint.tint : Rgba8::White();
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const Vec2 min = area.Min();
    const Vec2 size = area.Size();
    // The colour and the field are put together once: storing them byte by byte for each corner and then copying the
    // vertex whole stalled on reading back what had just been stored.
    Vertex vertex{.color = color, .field = field};
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        vertex.position = pixelsFromLocal(min + size * corner);
        vertex.uv = uv.Min() + corner * uvScale;
        vertices.push_back(vertex);
    }
    for (const std::uint32_t index : QuadTriangles)
        indices.push_back(first + index);

    call.hasDistanceFields |= field.edge != 0;
    call.hasVertexColors |= color != Rgba8::White();
    call.squaredShrink =
        std::max(call.squaredShrink, SquaredShrink(std::span(vertices).subspan(first), call.texture->Size()));
}

Rect DrawList::ToPixels(const Rect& area) const
{
    // Half the box is half the sum of what both axes cover, signs dropped. An area of 100 x 50
    // turned by a quarter, at scale 1, reaches 25 x 50 from its centre.
    const Vec2 centre = pixelsFromLocal(area.Center());
    const Vec2 reach =
        (glm::abs(pixelsFromLocal.xAxis * area.width) + glm::abs(pixelsFromLocal.yAxis * area.height)) / 2.0f;
    return Rect::FromCorners(centre - reach, centre + reach);
}

Rect DrawList::VisiblePixels() const
{
    return clips.empty() ? Rect{0, 0, targetSize.x, targetSize.y} : clips.back();
}

TextureRegion* DrawList::RegionOf(const Paint& paint)
{
    TextureRegion* region = paint.region;
    // A region given with the paint wins, then the sprite recoloured by its keys, then the plain
    // sprite, and white for a paint without a picture. A whole texture is left with no region and
    // uses coordinates from 0 to 1.
    if (region) {
        // Placed already.
    } else if (UsesKeys(paint)) {
        ColorKeys keys;
        std::ranges::transform(paint.recolor->keys, keys.begin(), Rgba8::From);
        region = &paint.sprite->KeyedRegion(keys, atlasGroup);
    } else if (paint.sprite) {
        region = &paint.sprite->Region(atlasGroup);
    } else if (!paint.texture) {
        region = &Atlas::Get().White(atlasGroup);
    }
    if (region && keepsRegions)
        keptRegions.emplace_back(region);
    return region;
}

DrawList::Call& DrawList::CallFor(const Paint& paint, Texture& texture)
{
    // A recolor takes the place of the material and brings its own blend.
    Material* const material = paint.recolor ? nullptr : paint.material;
    const auto recolor = paint.recolor ? std::optional(ValuesOf(paint)) : std::nullopt;
    const auto clip = clips.empty() ? std::nullopt : std::optional(clips.back());
    const Vec2 clipSoftness = CurrentClipSoftness();
    const Blend blend = paint.recolor ? paint.recolor->blend : material ? material->GetShader().blend : Blend();
    const bool hasPicture = paint.sprite || paint.texture;
    const auto opened = [&] {
        // The call starts at the present end of the indices, so it has to be found before the
        // piece's indices are added.
        return Call{.texture = texture,
                    .material = material,
                    .recolor = recolor,
                    .blend = blend,
                    .clip = clip,
                    .clipSoftness = clipSoftness,
                    .canvasFromPixels = canvasFromPixels,
                    .hasPicture = hasPicture,
                    .firstIndex = static_cast<std::uint32_t>(indices.size())};
    };
    // Goes from the newest opening outwards and stops at the first that already has a piece, since
    // those further out have one too.
    for (auto opening = openings.rbegin(); opening != openings.rend() && opening->piece == pieces.size(); ++opening)
        opening->call = opened();

    // Just the last call is tried: joining an earlier one would draw the piece beneath what came
    // in between.
    if (!calls.empty() &&
        Continues(calls.back(), &texture, material, recolor, clip, clipSoftness, blend, hasPicture, canvasFromPixels))
        return calls.back();
    return calls.emplace_back(opened());
}

Texture& DrawList::TextureOf(const Paint& paint, const TextureRegion* region)
{
    if (region)
        return region->GetTexture();
    // RegionOf gives a region to every paint but one of a whole texture, so this is never met.
    if (!paint.texture)
        throw std::logic_error("A paint with neither a region nor a texture");
    return *paint.texture;
}

DrawList::Call& DrawList::OpenPiece(const Paint& paint, const TextureRegion* region, std::size_t indexCount)
{
    // The call comes before the push because `CallFor` goes by the piece count. The indices are
    // counted in advance, so the caller must append exactly `indexCount` of them before the next
    // piece.
    Call& call = CallFor(paint, TextureOf(paint, region));
    pieces.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(vertices.size())});
    call.indexCount += indexCount;
    return call;
}

std::uint32_t DrawList::AddVertices(const Paint& paint, const TextureRegion* region, std::span<const Vertex> corners,
                                    std::size_t indexCount, Marks& marks)
{
    Call& call = OpenPiece(paint, region, indexCount);

    // Plain white is one spot, whatever coordinates its vertices carry.
    const Rect uv = region ? region->Uv() : Rect{0, 0, 1, 1};
    const Vec2 uvScale = paint.sprite || paint.texture ? uv.Size() : Vec2(0);
    const bool isTinted = paint.tint != Rgba8::White();
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Copied whole, then changed in place: a vertex put together in a temporary and then stored costs far more, since
    // reading back its small parts stalls.
    vertices.Append(corners);
    const Mapping mapping = pixelsFromLocal;
    const Vec2 uvMin = uv.Min();
    const Rgba8 tint = paint.tint;
    bool hasDistanceFields = false;
    bool hasVertexColors = false;
    for (Vertex& vertex : std::span(vertices).subspan(first)) {
        vertex.position = mapping(vertex.position);
        // In a region that starts at 0.25 and is 0.5 wide, a coordinate of 0.8 lands at 0.25 + 0.4
        // = 0.65.
        vertex.uv = uvMin + vertex.uv * uvScale;
        if (isTinted)
            vertex.color = vertex.color * tint;
        hasDistanceFields |= vertex.field.edge != 0;
        hasVertexColors |= vertex.color != Rgba8::White();
    }
    marks = {hasDistanceFields, hasVertexColors,
             SquaredShrink(std::span(vertices).subspan(first), call.texture->Size())};
    call.hasDistanceFields |= marks.hasDistanceFields;
    call.hasVertexColors |= marks.hasVertexColors;
    call.squaredShrink = std::max(call.squaredShrink, marks.squaredShrink);
    return first;
}

void DrawList::AddTriangles(std::uint32_t firstVertex, std::span<const VertexIndex> triangles)
{
    // The piece's own indices count from 0: with first vertex 200, the triangle 0, 1, 2 is stored
    // as 200, 201, 202.
    std::uint32_t* out = indices.Extend(triangles.size());
    for (const VertexIndex index : triangles)
        *out++ = firstVertex + index;
}

} // namespace Engine
