/*
 * Collects triangles in one vertex and one index array, split into runs that each have one
 * picture, and hands every run with indices to a draw list. Additions go to the last run, whose
 * indices count from its own first vertex. Whatever alters the triangles also sets a flag, which
 * `Draw` turns into a new version number for the list.
 */
#include "engine/ui/UiMesh.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <utility>

namespace Engine {

void UiMesh::Use(Ref<Sprite> sprite)
{
    StartRun(std::move(sprite), nullptr);
}

void UiMesh::Use(Ref<Texture> texture)
{
    StartRun(nullptr, std::move(texture));
}

void UiMesh::StartRun(Ref<Sprite> sprite, Ref<Texture> texture)
{
    Change();
    // The run begins where both arrays end now, with counts of zero, so its vertex indices start
    // again at 0.
    runs.push_back({std::move(sprite), std::move(texture), vertices.size(), indices.size()});
}

void UiMesh::AddQuad(const Rect& area, Rgba8 color, const Rect& uv, DistanceField field)
{
    const auto corner = [&](Vec2 fraction) {
        return Vertex{area.Min() + area.Size() * fraction, uv.Min() + uv.Size() * fraction, color, field};
    };
    AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void UiMesh::AddQuad(const std::array<Vertex, 4>& corners)
{
    const int first = AddVertex(corners[0]);
    for (const Vertex& corner : std::span(corners).subspan(1))
        AddVertex(corner);
    // The two triangles share the diagonal from the first corner to the third: with `first` at 4
    // they are 4, 5, 6 and 6, 7, 4.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

int UiMesh::AddVertex(const Vertex& vertex)
{
    // Vertices added before any `Use` get a run without a picture. Its offsets of 0 fit, as the
    // arrays are empty whenever `runs` is.
    if (runs.empty())
        runs.emplace_back();
    Change();
    vertices.push_back(vertex);
    return static_cast<int>(runs.back().vertexCount++);
}

void UiMesh::AddTriangle(int first, int second, int third)
{
    Change();
    for (const int index : {first, second, third})
        indices.push_back(static_cast<VertexIndex>(index));
    // Needs an existing run, so a `Use` or an `AddVertex` has to come first.
    runs.back().indexCount += 3;
}

void UiMesh::Clear()
{
    Change();
    runs.clear();
    vertices.clear();
    indices.clear();
}

Rect UiMesh::Bounds() const
{
    if (vertices.empty())
        return {};
    // Starting from a real vertex keeps the origin out of the box when no vertex lies there.
    Vec2 min = vertices.front().position;
    Vec2 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Rect::FromCorners(min, max);
}

void UiMesh::Rewrite(FunctionRef<void(std::span<Vertex>)> rewrite)
{
    // Gives each index a vertex of its own, so that changing one triangle leaves its neighbours
    // alone. A quad of 4 vertices and 6 indices becomes 6 vertices with the indices 0 to 5.
    std::vector<Vertex> unshared;
    for (Run& run : runs) {
        for (std::size_t corner = 0; corner < run.indexCount; ++corner) {
            VertexIndex& index = indices[run.firstIndex + corner];
            unshared.push_back(vertices[run.firstVertex + index]);
            index = static_cast<VertexIndex>(corner);
        }
        // The new vertices lie in index order, one for each, so a run's vertex range equals its
        // index range. The loop above still needs the old `firstVertex`, hence the change after
        // it.
        run.firstVertex = run.firstIndex;
        run.vertexCount = run.indexCount;
    }
    vertices = std::move(unshared);
    rewrite(vertices);
    Change();
}

void UiMesh::PrefetchKept() const
{
    constexpr std::size_t Line = 64;
    const auto* const bytes = reinterpret_cast<const char*>(kept.data());
    for (std::size_t offset = 0; offset < kept.size() * sizeof(KeptPiece); offset += Line)
        __builtin_prefetch(bytes + offset);
}

void UiMesh::PrefetchKeptContents() const
{
    for (const KeptPiece& piece : kept)
        piece.Prefetch();
}

void UiMesh::Draw(DrawList& list, Material* material, Rgba8 tint)
{
    // Versions are counted for all meshes together, so that no two states of any mesh share one.
    static std::uint64_t lastVersion = 0;
    if (std::exchange(isChanged, false))
        version = ++lastVersion;
    if (kept.size() != runs.size())
        kept.resize(runs.size());
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const Run& run = runs[index];
        // A run without indices is not drawn but keeps its place in `kept`, which is matched to
        // `runs` by position.
        if (run.indexCount == 0)
            continue;
        list.Add({.sprite = run.sprite.Get(), .texture = run.texture.Get(), .material = material, .tint = tint},
                 std::span(vertices).subspan(run.firstVertex, run.vertexCount),
                 std::span(indices).subspan(run.firstIndex, run.indexCount), kept[index], version);
    }
}

} // namespace Engine
