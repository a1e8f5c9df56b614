#include "engine/render/gl/VertexBatches.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr std::size_t TriangleCorners = 3;

/// The packed form of a texture coordinate, which gives it back exactly, or none.
std::optional<std::uint16_t> PackedUv(float uv)
{
    // Scaling by a power of two is exact, so the graphics card's product of the steps and their size is too.
    const float steps = uv * VertexBatches::UvSteps;
    if (!(steps >= 0 && steps <= 65'535) || std::floor(steps) != steps)
        return std::nullopt;
    return static_cast<std::uint16_t>(steps);
}

} // namespace

void VertexBatches::Begin(std::span<const Vertex> passVertices, std::size_t callCount)
{
    vertices = passVertices;
    packed.clear();
    whole.clear();
    indices.clear();
    batches.clear();
    callStretches.assign(callCount, std::nullopt);
}

VertexBatches::Span VertexBatches::Add(std::size_t call, std::span<const std::uint32_t> callTriangles,
                                       std::span<const std::uint32_t> triangles)
{
    const auto first = static_cast<std::uint32_t>(batches.size());
    if (triangles.empty())
        return {first, first};
    const Stretch& stretch = StretchOf(call, callTriangles);
    if (stretch.last - stretch.first < MostVertices)
        AddBatch(stretch, triangles);
    else
        AddSplit(triangles);
    return {first, static_cast<std::uint32_t>(batches.size())};
}

const VertexBatches::Stretch& VertexBatches::StretchOf(std::size_t call, std::span<const std::uint32_t> callTriangles)
{
    std::optional<Stretch>& stretch = callStretches[call];
    if (stretch)
        return *stretch;
    const auto [lowest, highest] = std::ranges::minmax(callTriangles);
    // One too large to share is only measured; each adding splits its own triangles.
    stretch = highest - lowest < MostVertices ? Write(lowest, highest) : Stretch{lowest, highest};
    return *stretch;
}

VertexBatches::Stretch VertexBatches::Write(std::uint32_t first, std::uint32_t last)
{
    const std::span<const Vertex> stretch = vertices.subspan(first, last - first + 1);
    const auto written = static_cast<std::uint32_t>(packed.size());
    for (const Vertex& vertex : stretch) {
        const auto u = PackedUv(vertex.uv.x);
        const auto v = PackedUv(vertex.uv.y);
        if (!u || !v || vertex.field.edge != 0) {
            packed.resize(written);
            const auto wholeWritten = static_cast<std::uint32_t>(whole.size());
            whole.insert(whole.end(), stretch.begin(), stretch.end());
            return {first, last, false, wholeWritten};
        }
        packed.push_back({vertex.position, *u, *v, vertex.color});
    }
    return {first, last, true, written};
}

void VertexBatches::AddBatch(const Stretch& stretch, std::span<const std::uint32_t> triangles)
{
    batches.push_back({stretch.packed, stretch.written, static_cast<std::uint32_t>(indices.size()),
                       static_cast<std::uint32_t>(triangles.size())});
    for (const std::uint32_t index : triangles)
        indices.push_back(static_cast<std::uint16_t>(index - stretch.first));
}

void VertexBatches::AddSplit(std::span<const std::uint32_t> triangles)
{
    // Whole triangles, as many as keep the batch's vertices within what its indices can tell apart.
    std::size_t start = 0;
    std::uint32_t lowest = triangles[0];
    std::uint32_t highest = triangles[0];
    const auto close = [&](std::size_t end) {
        AddBatch(Write(lowest, highest), triangles.subspan(start, end - start));
    };
    for (std::size_t corner = 0; corner + TriangleCorners <= triangles.size(); corner += TriangleCorners) {
        const auto [low, high] = std::ranges::minmax(triangles.subspan(corner, TriangleCorners));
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
    close(triangles.size());
}

} // namespace Engine
