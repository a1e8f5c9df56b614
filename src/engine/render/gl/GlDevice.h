#pragma once

#include "engine/render/RenderPass.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/VertexBatches.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

/// A box of a framebuffer's pixels, from (`x0`, `y0`) at its bottom left up to, not including, (`x1`, `y1`).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const { return IsEmpty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    PixelBox Intersection(const PixelBox& other) const
    {
        return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
    PixelBox Union(const PixelBox& other) const;
    bool Overlaps(const PixelBox& other) const
    {
        return std::max(x0, other.x0) < std::min(x1, other.x1) && std::max(y0, other.y0) < std::min(y1, other.y1);
    }
    bool Contains(const PixelBox& other) const
    {
        return other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1 && !IsEmpty();
    }

    bool operator==(const PixelBox&) const = default;
};

/// The pixels of `surface` that a clip rectangle in the pixels of a target of `targetSize` keeps, as drawing rounds it.
PixelBox ClipPixels(const Rect& clip, Vec2 targetSize, const GlSurface& surface);

/// The texels of a call's texture that its pictures squeeze at most into one pixel of `surface`.
float TexelsPerPixel(const DrawList& list, const DrawList::Call& call, const GlSurface& surface);

/// Triangles of one of a pass's calls, drawn again, and the box of pixels that they are drawn within, which holds every
/// pixel that they paint.
struct DrawRun {
    std::uint32_t call = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    PixelBox box;
};

/// Where a pass is drawn again over what is there: the boxes of the surface to fill with its background first, and
/// the runs of triangles to draw, each only within its box. Runs whose boxes overlap are in the order of the calls.
struct PartialDraw {
    std::span<const PixelBox> cleared;
    std::span<const DrawRun> runs;
    /// What the runs' indices point into, in place of the pass's own.
    std::span<const std::uint32_t> indices;
};

/// Rasterises recorded passes. It holds nothing of the game, so it lasts as long as the graphics context does.
class GlDevice {
public:
    static GlDevice& Get();
    /// The driver's name for the interface and its version.
    std::string Version() const;

    /// Fills a surface with a colour.
    void Clear(const GlSurface& surface, const Color& color);
    /// Fills only the boxes of a surface with a colour.
    void Clear(const GlSurface& surface, const Color& color, std::span<const PixelBox> boxes);
    /// Draws a pass, or, given a `partial`, only within its boxes.
    void Execute(const RenderPass& pass, const GlSurface& surface, const PartialDraw* partial = nullptr);
    /// Makes the textures of a pass up to date on the graphics card, which may draw other pictures first.
    static void Prepare(const RenderPass& pass);
    /// Copies a whole picture onto a surface of its size.
    void Show(GlTexture& picture, const GlSurface& surface);
    /// Copies boxes of a picture, in its pixels, onto the same places of a surface of its size.
    void Show(GlTexture& picture, const GlSurface& surface, std::span<const PixelBox> boxes);

    /// Whether neighbouring calls are drawn at once where one draw can paint them, as by default. Each drawn alone,
    /// they give the same picture, in more draws.
    void SetBatching(bool value) { batching = value; }
    /// Whether every program reads the inputs that coloured text gives it, as the device's first drawing frame does,
    /// which draws the same picture: the software renderer compiles the code that sets a triangle up for each layout
    /// of a fragment program's inputs at its first draw, on every start, and the first frame is the one waited for.
    void SetOneInputLayout(bool value) { oneInputLayout = value; }
    /// How many programs it holds, for finding what it keeps.
    std::size_t ProgramCount() const { return programs.size() + batchedPrograms.size(); }

    /// A program not drawn with in this many of the frames that the device draws in is let go, and linked again when
    /// it is next drawn with: the software renderer holds a megabyte or more for each, and the drawing it compiled for
    /// it. A screen that stands still draws in no frames, so it keeps what it will draw with again.
    static constexpr std::uint64_t IdleDrawingFrames = 300;
    /// Lets go at once of every program that its latest drawing frame did not draw with, as when memory runs low.
    void LetIdleProgramsGo();

private:
    /// A program, and the last of the device's drawing frames that drew with it.
    struct UsedProgram {
        UsedProgram(const std::string& vertexSource, const std::string& fragmentSource)
            : program(vertexSource, fragmentSource)
        {}
        GlProgram program;
        std::uint64_t lastDrawn = 0;
    };
    /// Neighbouring calls, or runs of a partial draw, that are drawn at once: those of plain pictures and of key
    /// colours alone, of one blend and clip, from up to two pictures and with up to `Shader::MostKeySets` sets of key
    /// colours, each vertex taking its own through its slot. A call that cannot join its neighbours is a group alone.
    struct Group {
        std::size_t firstItem = 0;
        std::size_t endItem = 0;
        std::array<Texture*, 2> pages{};
        /// Whether each picture is read with its reductions, and how far the first call that reads it shrinks it.
        std::array<bool, 2> pageLevels{};
        std::array<float, 2> pageShrinks{};
        /// Its sets of key colours in `keySets`, by their place there.
        std::size_t firstSet = 0;
        std::size_t setCount = 0;
        /// Which of its pictures holds the shares of all its key colours, when it has any.
        std::optional<std::size_t> keyPage;
        bool hasVertexColors = false;
        VertexBatches::Span span;
    };
    /// The vectors of a set of key colours.
    static constexpr std::size_t KeySetVectors = 5;
    /// A pass of fewer calls, or runs, draws each alone: the renderer's cost of a draw tells only in a crowd, and the
    /// batched programs cost memory to compile, which a screen of few calls is spared.
    static constexpr std::size_t FewestBatchedItems = 64;

    GlDevice();

    void Upload();
    /// Counts the frame, once in each that the device draws in, and lets go of the programs that have been idle.
    void BeginDrawing();
    void DrawBatches(GlProgram& program, VertexBatches::Span span);
    void DrawCalls(const DrawList& list, const GlSurface& surface, const PartialDraw* partial);
    /// Cuts the calls, or the runs of `partial`, into groups, and gives each its slot.
    void FormGroups(const DrawList& list, const GlSurface& surface, const PartialDraw* partial, std::size_t itemCount);
    GlProgram& SetUpGroup(const DrawList& list, const Group& group, const DrawList::Call& opening,
                          const GlSurface& surface, bool withDistanceFields);
    /// Readies the device for a call's triangles, through a program with distance fields or without.
    GlProgram& SetUp(const DrawList& list, const DrawList::Call& call, const GlSurface& surface,
                     bool withDistanceFields);
    void ApplyEffect(const Material& effect, Vec2 targetSize, const GlSurface& surface);
    GlProgram& UseProgram(const Shader& shader, const ProgramForm& form, Vec2 targetSize);
    /// The form that a program of `form` is drawn in this frame.
    ProgramForm Drawn(ProgramForm form) const;
    void SetProperties(GlProgram& program, const Material& material);

    unsigned vertexArray = 0;
    unsigned packedBuffer = 0;
    unsigned wholeBuffer = 0;
    unsigned indexBuffer = 0;
    /// Whether draws can say where their vertices start, and, if so, which form the inputs read since the upload.
    bool hasBaseVertex = false;
    std::optional<bool> describedForm;
    VertexBatches batches;
    bool batching = true;
    std::vector<Group> groups;
    /// For each call, or run of a partial draw: its picture among its group's, and above that its set of key colours.
    std::vector<std::uint8_t> itemSlots;
    std::vector<Vec4> keySets;
    std::vector<DrawList::RecolorValues> groupSets;
    std::map<BatchedForm, UsedProgram> batchedPrograms;
    std::map<std::pair<const Shader*, ProgramForm>, UsedProgram> programs;
    /// The frame loop's frame that the device last drew in, and how many it has drawn in.
    std::int64_t drawingFrame = -1;
    std::uint64_t drawingFrames = 0;
    bool oneInputLayout = false;
    /// The copy of a picture that an effect reads.
    std::unique_ptr<GlTexture> effectSource;
    /// What copies a picture onto a surface, made on the first copy.
    std::unique_ptr<GlProgram> copyProgram;
    unsigned copyVertexArray = 0;
};

} // namespace Engine
