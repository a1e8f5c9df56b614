#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Ref.h"
#include "engine/render/KeptPiece.h"
#include "engine/render/Vertex.h"

#include <array>
#include <span>
#include <vector>

namespace Engine {

class DrawList;
class Material;
class Sprite;
class Texture;

/// The triangles of one graphic, in its node's space. They are kept from frame to frame, and so is what a draw list
/// made of them, which it takes again while they, their place and their tint stay as they are.
class UiMesh {
public:
    static constexpr Rect WholePicture{0, 0, 1, 1};

    /// Paints what is added next with a picture. Until the first call the paint is plain white.
    void Use(Ref<Sprite> sprite);
    void Use(Ref<Texture> texture);

    /// Adds a rectangle that shows the part `uv` of the picture.
    void AddQuad(const Rect& area, Rgba8 color, const Rect& uv = WholePicture, DistanceField field = {});
    /// Adds a quadrilateral: bottom left, top left, top right, bottom right.
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// Adds a vertex and returns its index, which holds until the next `Use`.
    int AddVertex(const Vertex& vertex);
    void AddTriangle(int first, int second, int third);

    void Clear();
    bool IsEmpty() const { return indices.empty(); }
    /// The box around its vertices.
    Rect Bounds() const;
    /// Lets a function change the triangles, given as three vertices each.
    void Rewrite(FunctionRef<void(std::span<Vertex>)> rewrite);
    void Draw(DrawList& list, Material* material, Rgba8 tint);
    /// Asks for what `Draw` reads, in two steps some time apart: first what the list kept of each run, then where that
    /// lies.
    void PrefetchKept() const;
    void PrefetchKeptContents() const;

private:
    /// Consecutive triangles with one picture.
    struct Run {
        Ref<Sprite> sprite;
        Ref<Texture> texture;
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
    };

    void StartRun(Ref<Sprite> sprite, Ref<Texture> texture);
    void Change() { isChanged = true; }

    std::vector<Run> runs;
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    /// What the list made of each run when last drawn, and the version of the triangles then.
    std::vector<KeptPiece> kept;
    std::uint64_t version = 0;
    bool isChanged = true;
};

} // namespace Engine
