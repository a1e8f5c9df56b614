#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AtlasGroup.h"
#include "engine/render/KeptPiece.h"
#include "engine/render/Recolor.h"
#include "engine/render/Vertex.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Material;
class Sprite;
class Texture;
class TextureRegion;

/// What triangles are painted with: a sprite, a whole texture or, with neither, plain white.
struct Paint {
    Sprite* sprite = nullptr;
    Texture* texture = nullptr;
    Material* material = nullptr;
    /// Multiplies the colour of every vertex.
    Rgba8 tint = Rgba8::White();
    /// Draws through the key-colour shader, in place of the material.
    const Recolor* recolor = nullptr;
    /// Where the sprite's picture lies, in place of its own: a copy of it in other colours.
    TextureRegion* region = nullptr;
};

/// The triangles of one camera's picture, in painting order. Neighbours that share an atlas page, a material and a
/// clip rectangle become one draw call. Its storage is reused, so a steady frame allocates nothing.
///
///     list.SetTransform(GetNode().WorldMatrix());
///     list.AddQuad({.sprite = sprite.Get(), .tint = Rgba8::From(color)}, sprite->Bounds());
class DrawList {
public:
    /// The key-colour shader's inputs: three targets, then a factor and an addend for the colour, then the stone look.
    struct RecolorValues {
        std::array<Vec3, 3> targets{};
        Vec4 factor{};
        Vec3 addend{};
        float stone = 0;
        Texture* effect = nullptr;
        Vec4 effectTransform{1, 1, 0, 0};
        float effectStrength = 0;

        bool operator==(const RecolorValues&) const = default;
    };

    /// A run of triangles that is drawn at once.
    struct Call {
        Ref<Texture> texture;
        Ref<Material> material;
        std::optional<RecolorValues> recolor;
        Blend blend;
        /// In the target's pixels, from its bottom left.
        std::optional<Rect> clip;
        /// How far in from the clip's edges, in pixels across and up, what is drawn fades in; zero for hard edges.
        Vec2 clipSoftness{0};
        /// Canvas units from target pixels: a scale in x and y, then an offset in z and w.
        Vec4 canvasFromPixels{1, 1, 0, 0};
        bool hasPicture = true;
        bool hasDistanceFields = false;
        /// Whether any vertex has another colour than white.
        bool hasVertexColors = false;
        /// The square of the most texels that any of its pictures squeezes into one of the target's pixels.
        float squaredShrink = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// What one `Add` gave: its indices from `firstIndex` and its vertices from `firstVertex`, each up to the next
    /// piece's. Pieces lie within their calls.
    struct Piece {
        std::uint32_t firstIndex = 0;
        std::uint32_t firstVertex = 0;
        /// Whether its shape is known already, as it is for a kept piece: the digest of its vertices and triangles,
        /// and the box around its vertices.
        bool hasShape = false;
        std::uint64_t digest = 0;
        Rect bounds;
    };

    /// A stretch of a list, kept by the one who added it to be added again as it was (`Keep`, `AddKept`): its
    /// vertices in the target's pixels, its triangles counted from its first vertex, its pieces, each with its shape,
    /// and its calls, counted from its first index. The first call is the one its first piece opened or joined.
    struct Block {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Call> calls;
        std::vector<Piece> pieces;
        /// The size of each call's texture then, which decided how far its pictures shrink.
        std::vector<Vec2> textureSizes;
        /// The atlas's layout then: once its pictures are placed anew, the texture coordinates here read what was.
        std::uint64_t atlasLayout = 0;
        /// Where it was last added to a list whole: the recording, and its first vertex and index there.
        mutable std::uint64_t placedRecording = 0;
        mutable std::uint32_t placedVertex = 0;
        mutable std::uint32_t placedIndex = 0;

        void Clear();
        /// Whether its calls' textures and materials are as they were, so that it may be added again.
        bool IsCurrent() const;
    };
    /// What decides how the list takes what is added next, but for the transform: the view, the target, the canvas
    /// space and the clip.
    struct Context {
        Matrix pixelsFromWorld{1};
        Vec2 targetSize{};
        Vec4 canvasFromPixels{};
        std::optional<Rect> clip;
        Vec2 clipSoftness{0};

        bool operator==(const Context&) const = default;
    };
    /// Where a stretch of the list starts.
    struct BlockStart {
        std::uint32_t vertex = 0;
        std::uint32_t index = 0;
        std::size_t call = 0;
        std::size_t piece = 0;
    };

    /// The digest of a piece's vertices and of its triangles, counted from `firstVertex`, and the box around them.
    static std::uint64_t ShapeOf(std::span<const Vertex> vertices, std::span<const std::uint32_t> triangles,
                                 std::uint32_t firstVertex, Rect& bounds);

    /// Empties the list for a target of `size` pixels that sees the world through `pixelsFromWorld`. Pictures first
    /// drawn in it are placed among the group's.
    void Begin(const Matrix& pixelsFromWorld, Vec2 size, AtlasGroup group = AtlasGroup::Scene);
    void Clear();

    /// Sets the space of the positions and rectangles that follow.
    void SetTransform(const Matrix& worldFromLocal);
    /// Goes back to world space and lifts all clips. Each renderer starts so.
    void ResetTransform();
    /// Takes the current transform as the canvas space in which a masking material measures its "_ClipRange".
    void MarkCanvasSpace();

    /// Hides what falls outside `area`, or outside the enclosing clip, until `PopClip`. A turned area clips to its box.
    /// With `softness`, in the area's units across and up, what is drawn fades out towards the area's edges.
    void PushClip(const Rect& area, Vec2 softness = Vec2(0));
    void PopClip();
    /// Whether any of `area` lies inside the target and the current clip.
    bool IsVisible(const Rect& area) const;

    /// Adds triangles, three indices each.
    void Add(const Paint& paint, std::span<const Vertex> corners, std::span<const VertexIndex> triangles);
    /// The same, through what `kept` holds of the last time: taken again by a copy while `version` (the caller's, of
    /// the vertices and triangles, never 0), the transform, the tint and the picture's place on its page are as they
    /// were, and made anew and kept otherwise.
    void Add(const Paint& paint, std::span<const Vertex> corners, std::span<const VertexIndex> triangles,
             KeptPiece& kept, std::uint64_t version);
    /// Whether kept pieces are taken again, as they are by default. A list that is to show what a new recording would
    /// give makes every piece anew, and leaves what was kept as it is.
    void TakeKept(bool value) { takesKept = value; }
    /// Whether what was kept may be taken again: by default, and not in a list that holds on to its atlas space.
    bool TakesKept() const { return takesKept && !keepsRegions; }

    Context CurrentContext() const
    {
        return {pixelsFromWorld, targetSize, canvasFromPixels,
                clips.empty() ? std::nullopt : std::optional(clips.back()), CurrentClipSoftness()};
    }
    /// Starts a stretch that may be kept once added. Stretches nest: each is kept before the one around it.
    BlockStart StartBlock();
    /// Copies what was added since `start`, the stretch started last and not yet kept, into `block`.
    void Keep(const BlockStart& start, Block& block);
    /// Adds a kept stretch again: the list is then as if what made it had been added once more in the same state.
    /// Added where it lay in the recording before, its vertices and triangles are still there and are not copied.
    void AddKept(const Block& block);
    /// Adds quadrilaterals, four vertices each, in order around the edge.
    void AddQuads(const Paint& paint, std::span<const Vertex> corners);
    /// Adds a rectangle that shows the whole picture.
    void AddQuad(const Paint& paint, const Rect& area, DistanceField field = {});

    /// The vertices, in the target's pixels and with the texture coordinates of their atlas pages.
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    std::span<const Call> Calls() const { return calls; }
    std::span<const Piece> Pieces() const { return pieces; }
    Vec2 TargetSize() const { return targetSize; }
    /// Whose pictures those first drawn in it are placed among.
    AtlasGroup Group() const { return atlasGroup; }

    /// Makes the list hold on to its atlas space, for a list that may be rasterised after its sprites have gone.
    void KeepRegions() { keepsRegions = true; }

private:
    /// A growing array of plain values whose elements past its end keep what was last written there, even as it
    /// grows, so that a recording can find what the one before it left.
    template<typename T>
    class Stock {
    public:
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        T* data() { return items.get(); }
        const T* data() const { return items.get(); }
        T* begin() { return data(); }
        T* end() { return data() + count; }
        const T* begin() const { return data(); }
        const T* end() const { return data() + count; }
        T& operator[](std::size_t index) { return items[index]; }
        const T& operator[](std::size_t index) const { return items[index]; }

        void clear() { count = 0; }
        /// Takes `more` elements in at the end, as they are, and gives the first.
        T* Extend(std::size_t more)
        {
            if (count + more > room)
                Grow(count + more);
            T* const added = data() + count;
            count += more;
            return added;
        }
        void push_back(const T& value) { *Extend(1) = value; }
        void Append(std::span<const T> values) { std::ranges::copy(values, Extend(values.size())); }

    private:
        void Grow(std::size_t wanted)
        {
            const std::size_t grown = std::max(wanted, 2 * room);
            auto larger = std::make_unique_for_overwrite<T[]>(grown);
            std::copy_n(items.get(), room, larger.get());
            items = std::move(larger);
            room = grown;
        }

        std::unique_ptr<T[]> items;
        std::size_t count = 0;
        std::size_t room = 0;
    };

    /// A 2D affine map.
    struct Mapping {
        Vec2 xAxis{1, 0};
        Vec2 yAxis{0, 1};
        Vec2 origin{0, 0};

        Vec2 operator()(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    };

    /// What the vertices of one piece bring to its call.
    struct Marks {
        bool hasDistanceFields = false;
        bool hasVertexColors = false;
        float squaredShrink = 0;
    };

    static std::uint64_t NextRecording();
    Rect ToPixels(const Rect& area) const;
    Rect VisiblePixels() const;
    Vec2 CurrentClipSoftness() const { return clipSoftnesses.empty() ? Vec2(0) : clipSoftnesses.back(); }
    TextureRegion* RegionOf(const Paint& paint);
    /// The texture that `region`, as `RegionOf` gave it, lies on, or the paint's whole texture where it gave none.
    static Texture& TextureOf(const Paint& paint, const TextureRegion* region);
    Call& CallFor(const Paint& paint, Texture& texture);
    /// Starts a piece of `indexCount` indices in the call that `paint` goes to; `region` is where its picture lies,
    /// as `RegionOf` gave it.
    Call& OpenPiece(const Paint& paint, const TextureRegion* region, std::size_t indexCount);
    /// Starts a piece with its vertices, which bring `marks` to its call, and gives the index of the first.
    std::uint32_t AddVertices(const Paint& paint, const TextureRegion* region, std::span<const Vertex> corners,
                              std::size_t indexCount, Marks& marks);
    void AddTriangles(std::uint32_t firstVertex, std::span<const VertexIndex> triangles);

    Matrix pixelsFromWorld{1};
    AtlasGroup atlasGroup = AtlasGroup::Scene;
    Mapping worldMapping;
    Mapping pixelsFromLocal;
    Vec2 targetSize{};
    Vec4 canvasFromPixels{1, 1, 0, 0};
    std::vector<Rect> clips;
    /// The softness of each clip, in pixels.
    std::vector<Vec2> clipSoftnesses;
    Stock<Vertex> vertices;
    Stock<std::uint32_t> indices;
    /// This recording and the one before that wrote anything, numbered for all lists together, so that a kept stretch
    /// knows whether it still lies where it was.
    std::uint64_t recording = NextRecording();
    std::uint64_t lastRecording = 0;
    std::vector<Call> calls;
    std::vector<Piece> pieces;
    bool keepsRegions = false;
    bool takesKept = true;
    /// For each stretch started and not yet kept, its first piece and the call that that would open on its own.
    struct Opening {
        std::size_t piece = 0;
        std::optional<Call> call;
    };
    std::vector<Opening> openings;
    std::vector<Ref<TextureRegion>> keptRegions;
};

} // namespace Engine
