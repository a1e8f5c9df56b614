/*
 * Turns a pass's vertices and 32-bit triangle lists into vertex arrays and batches with 16-bit
 * indices. Begin comes first, then Add or AddSlotted for the calls, and the arrays are read once
 * all are added. Both find the lowest and highest vertex that the triangles use, write that
 * stretch unless the call's last one already covers it, and add a batch whose indices count from
 * the stretch's start. Ranges too long for 16 bits go through AddSplit. Unslotted stretches are
 * tried in the packed form first and fall back to the whole one.
 */
#include "engine/render/gl/VertexBatches.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr std::size_t TriangleCorners = 3;

/// The packed form of a texture coordinate, and whether it gives the coordinate back exactly.
std::uint16_t Pack(float uv, bool& exact)
{
    // Scaling by a power of two is exact, so the graphics card's product of the steps and their size is too.
    const float steps = uv * VertexBatches::UvSteps;
    // Converting a float outside the range of 16 bits is undefined, so it is clamped first, which
    // also turns NaN into 0. The comparison with the unclamped steps then finds the loss: 0.5
    // gives 16384 exactly, while 2.0 gives 65536, is kept as 65535 and counts as inexact.
    const float kept = std::fmin(std::fmax(steps, 0.0f), 65'535.0f);
    const auto whole = static_cast<std::uint16_t>(kept);
    exact &= static_cast<float>(whole) == steps;
    return whole;
}

} // namespace

void VertexBatches::Begin(std::span<const Vertex> passVertices, std::size_t callCount)
{
    vertices = passVertices;
    // The packed vertices keep their size and only their count starts over, so everything must
    // read them up to packedCount.
    packedCount = 0;
    whole.clear();
    indices.clear();
    batches.clear();
    // The old stretches point into arrays that are now being refilled, so none may be reused in
    // the next pass.
    callStretches.assign(callCount, std::nullopt);
}

VertexBatches::Span VertexBatches::Add(std::size_t call, std::span<const std::uint32_t> triangles)
{
    const auto first = static_cast<std::uint32_t>(batches.size());
    // Taking the least and greatest of an empty list is undefined, so this must come first.
    if (triangles.empty())
        return {first, first};
    const auto [lowest, highest] = std::ranges::minmax(triangles);
    std::optional<Stretch>& stretch = callStretches[call];
    if (!stretch || lowest < stretch->first || highest > stretch->last) {
        // A difference of 65,535 still fits, being 65,536 vertices. Split stretches aren't
        // remembered, so the call keeps the one it had.
        if (highest - lowest >= MostVertices) {
            AddSplit(triangles, std::nullopt);
            return {first, static_cast<std::uint32_t>(batches.size())};
        }
        stretch = Write(lowest, highest);
    }
    AddBatch(*stretch, triangles);
    return {first, static_cast<std::uint32_t>(batches.size())};
}

VertexBatches::Span VertexBatches::AddSlotted(std::size_t call, std::span<const std::uint32_t> triangles,
                                              std::uint8_t slot, bool join)
{
    const auto first = static_cast<std::uint32_t>(batches.size());
    if (triangles.empty())
        return {first, first};
    const auto [lowest, highest] = std::ranges::minmax(triangles);
    if (highest - lowest >= MostVertices) {
        AddSplit(triangles, slot);
        return {first, static_cast<std::uint32_t>(batches.size())};
    }
    // A call drawn in several boxes takes its stretch again only as it was marked.
    std::optional<Stretch>& stretch = callStretches[call];
    const bool reuses = stretch && stretch->slot == slot && lowest >= stretch->first && highest <= stretch->last;
    if (!reuses)
        stretch = Write(lowest, highest, slot);
    Batch* const last = batches.empty() ? nullptr : &batches.back();
    // Going on in the batch before needs the stretch to follow its vertices, within what its indices can reach.
    if (join && last && !last->packed && !reuses && stretch->written >= last->firstVertex &&
        stretch->written - last->firstVertex + (stretch->last - stretch->first + 1) <= MostVertices &&
        stretch->written == last->firstVertex + last->vertexCount) {
        // If the batch before starts at vertex 40 and has 100, the new stretch was written at 140,
        // so its indices are raised by 100.
        const std::uint32_t offset = stretch->written - last->firstVertex;
        std::uint16_t lowestIndex = last->lowest;
        std::uint16_t highestIndex = last->highest;
        for (const std::uint32_t index : triangles) {
            const auto local = static_cast<std::uint16_t>(index - stretch->first + offset);
            lowestIndex = std::min(lowestIndex, local);
            highestIndex = std::max(highestIndex, local);
            indices.push_back(local);
        }
        // The batch before is the newest, so its indices end the list and those just pushed follow
        // on without a gap.
        last->indexCount += static_cast<std::uint32_t>(triangles.size());
        last->vertexCount = offset + (stretch->last - stretch->first + 1);
        last->hasDistanceFields |= stretch->hasDistanceFields;
        last->lowest = lowestIndex;
        last->highest = highestIndex;
        // The joined batch is given again, so calls that were joined get the same span: with 5
        // batches, 4 up to 5. Drawing each call's span in turn would draw it more than once.
        return {first - 1, first};
    }
    AddBatch(*stretch, triangles);
    return {first, static_cast<std::uint32_t>(batches.size())};
}

VertexBatches::Stretch VertexBatches::Write(std::uint32_t first, std::uint32_t last, std::optional<std::uint8_t> slot)
{
    const std::span<const Vertex> stretch = vertices.subspan(first, last - first + 1);
    // The packed form has no place for a slot, so marked vertices go straight to the whole form.
    if (slot)
        return WriteWhole(stretch, first, last, slot);
    const std::size_t written = packedCount;
    packedCount += stretch.size();
    // Only grown, so that a steady frame neither allocates nor clears.
    if (packed.size() < packedCount)
        packed.resize(packedCount);
    bool exact = true;
    bool hasDistanceFields = false;
    // Member by member, since a vertex put together in a temporary and then stored stalls on reading its small parts.
    PackedVertex* out = packed.data() + written;
    for (const Vertex& vertex : stretch) {
        out->position = vertex.position;
        out->u = Pack(vertex.uv.x, exact);
        out->v = Pack(vertex.uv.y, exact);
        out->color = vertex.color;
        hasDistanceFields |= vertex.field.edge != 0;
        ++out;
    }
    // The packed form can't hold a distance field either, so one such vertex makes the entire
    // stretch whole.
    exact &= !hasDistanceFields;
    if (exact)
        return {first, last, true, static_cast<std::uint32_t>(written), false};
    // Gives back the room of the failed attempt, and the next packed stretch overwrites it.
    packedCount = written;
    return WriteWhole(stretch, first, last, std::nullopt);
}

VertexBatches::Stretch VertexBatches::WriteWhole(std::span<const Vertex> stretch, std::uint32_t first,
                                                 std::uint32_t last, std::optional<std::uint8_t> slot)
{
    const std::size_t written = whole.size();
    whole.resize(written + stretch.size());
    bool hasDistanceFields = false;
    WholeVertex* out = whole.data() + written;
    for (const Vertex& vertex : stretch) {
        out->position = vertex.position;
        out->uv = vertex.uv;
        out->color = vertex.color;
        out->field = vertex.field;
        // Unmarked vertices get 0, but the stretch returned below keeps the slot as absent, so
        // AddSlotted doesn't mistake them for vertices marked with slot 0.
        out->slot = slot.value_or(0);
        hasDistanceFields |= vertex.field.edge != 0;
        ++out;
    }
    return {first, last, false, static_cast<std::uint32_t>(written), hasDistanceFields, slot};
}

// The triangles must lie within the stretch, which may be longer than they need. For a stretch
// from vertex 200, the indices 210, 211 and 212 become 10, 11 and 12, with lowest 10 and highest
// 12, while vertexCount covers the full stretch.
void VertexBatches::AddBatch(const Stretch& stretch, std::span<const std::uint32_t> triangles)
{
    // The first index is taken from the list's size, so the batch has to be made before its
    // indices are pushed.
    Batch& batch = batches.emplace_back(Batch{
        stretch.packed, stretch.written, static_cast<std::uint32_t>(indices.size()),
        static_cast<std::uint32_t>(triangles.size()), stretch.last - stretch.first + 1, stretch.hasDistanceFields});
    std::uint16_t lowest = UINT16_MAX;
    std::uint16_t highest = 0;
    for (const std::uint32_t index : triangles) {
        const auto local = static_cast<std::uint16_t>(index - stretch.first);
        lowest = std::min(lowest, local);
        highest = std::max(highest, local);
        indices.push_back(local);
    }
    batch.lowest = lowest;
    batch.highest = highest;
}

bool VertexBatches::HasDistanceFields(Span span) const
{
    // An empty span has none, so the answer is false.
    return std::ranges::any_of(std::span(batches).subspan(span.first, span.end - span.first),
                               &Batch::hasDistanceFields);
}

// Takes triangles in their order and closes a batch when the next one would stretch it too far. A
// vertex that several batches use is written once for each.
void VertexBatches::AddSplit(std::span<const std::uint32_t> triangles, std::optional<std::uint8_t> slot)
{
    // Whole triangles, as many as keep the batch's vertices within what its indices can tell apart.
    std::size_t start = 0;
    std::uint32_t lowest = triangles[0];
    std::uint32_t highest = triangles[0];
    const auto close = [&](std::size_t end) {
        AddBatch(Write(lowest, highest, slot), triangles.subspan(start, end - start));
    };
    for (std::size_t corner = 0; corner + TriangleCorners <= triangles.size(); corner += TriangleCorners) {
        const auto [low, high] = std::ranges::minmax(triangles.subspan(corner, TriangleCorners));
        // With vertices 0 to 65,000 taken so far, a triangle up to 65,535 still fits, but one that
        // reaches 65,536 starts the next batch.
        if (std::max(highest, high) - std::min(lowest, low) >= MostVertices) {
            close(corner);
            start = corner;
            lowest = low;
            highest = high;
        } else {
            lowest = std::min(lowest, low);
            highest = std::max(highest, high);
        }
    }
    // The loop closes a batch only when a further triangle doesn't fit, so the last one is still
    // open here.
    close(triangles.size());
}

} // namespace Engine
