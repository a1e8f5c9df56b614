#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

/// The screen as the last frame left it, in a picture of its own, so that a frame draws again only where it differs.
///
/// Each piece of a frame's calls (what one renderer added to one call) is known by a digest of all that decides its
/// pixels: its vertices and its call's texture, material and state. The pieces of the last frame that find no equal
/// in this one, in the same order, and those of this one that find none in the last, mark the damage: a few boxes
/// around them that do not overlap. Only the runs of triangles that touch the damage are drawn, within it, so the
/// picture is always the one that drawing everything would give. A frame with an image effect, a new size or damage
/// over most of the screen draws everything.
class KeptScreen {
public:
    KeptScreen();
    ~KeptScreen();
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

    /// Brings the picture of `size` pixels up to date with `passes`, drawn in order over black, and returns it.
    GlTexture& Draw(std::span<const RenderPass> passes, Vec2Int size);
    /// Finds what changed in `passes` since the frame drawn last, for a picture of `size` pixels: `Damage` tells it.
    /// One of the two draws below must follow, with the same passes.
    void Compare(std::span<const RenderPass> passes, Vec2Int size);
    /// Brings the picture up to date with the compared frame and returns it.
    GlTexture& DrawPicture(std::span<const RenderPass> passes);
    /// Draws the compared frame onto a surface of the picture's size that holds the picture of a frame before, but
    /// for `boxes`, in the picture's pixels: a window's back buffer that kept what it showed. The picture itself is
    /// brought up to date only when a copy of it would lack much.
    void DrawOnto(std::span<const RenderPass> passes, const GlSurface& target, std::span<const PixelBox> boxes);
    /// Draws the compared frame onto a surface of the picture's size whose pixels are unknown: a copy of the picture,
    /// and over it what the picture lacks. Only when it lacks much, or the copy before drew much of it already, is it
    /// brought up to date first: drawing on two surfaces in a frame makes the renderer finish the first one apart. A
    /// picture made for this frame is not drawn at all: the frame goes onto the surface alone.
    void DrawCopy(std::span<const RenderPass> passes, const GlSurface& target);
    /// Lets the picture go, as when the graphics context is lost, so that the next frame draws everything.
    void Forget();

    /// The share of the picture that the last draw filled again: 0 when nothing changed, 1 when all was drawn.
    double RedrawnShare() const { return redrawnShare; }
    /// How many runs of triangles the last draw drew within its boxes; none when it drew everything again.
    std::size_t RunsDrawn() const { return runsDrawn; }
    /// Where the compared frame differs from the one before, in the picture's pixels from its bottom left.
    std::span<const PixelBox> Damage() const { return damage; }

private:
    /// What decides some pixels of the picture, and where they are.
    struct Mark {
        std::uint64_t digest = 0;
        PixelBox box;
        /// The pixels that it paints whatever lies under them.
        PixelBox cover;
        /// Its piece, while its frame is drawn.
        std::size_t piece = 0;
        /// Whether its piece was looked at for a cover.
        bool isCoverKnown = false;
    };
    /// The place of a mark that has no equal in the other frame.
    static constexpr std::size_t Unmatched = SIZE_MAX;
    /// The piece of a mark that is none.
    static constexpr std::size_t NoPiece = SIZE_MAX;

    bool Note(std::span<const RenderPass> passes, const GlSurface& surface);
    /// Finds the covers of the marks that have no equal in the last frame, `changed` of them in either frame.
    void FindCovers(const GlSurface& surface, std::size_t changed);
    void FindDamage(const GlSurface& surface);
    void Match(std::size_t old, std::size_t current);
    /// Pairs equal marks of the last frame with those of this one, in order: a common run of both, not always the
    /// longest.
    void MatchAll();
    /// Pairs equal marks of the last frame, from `oldBegin` up to `oldEnd`, with those of this frame in the other
    /// range, in order.
    void MatchBetween(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd);
    /// The same, for a short stretch: its common ends, then the longest run that both have in common, or, for a
    /// long one, the first equal mark ahead.
    void MatchRange(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd);
    /// Whether a mark of one stretch has an equal in the other.
    bool HaveOneInCommon(std::span<const Mark> before, std::span<const Mark> now);
    /// Whether a mark that has no equal in the other frame needs no drawing again, as another over it covers its box:
    /// one of those at `covering`, the places of the frame's marks that cover anything.
    static bool IsHidden(std::span<const Mark> frame, std::span<const std::size_t> covering, std::size_t index);
    void AddDamage(const PixelBox& box);
    /// Makes boxes that do not overlap, a few at most, around the given ones.
    static void MergeBoxes(std::vector<PixelBox>& boxes);
    /// The share of the picture that boxes that do not overlap make.
    double ShareOf(std::span<const PixelBox> boxes) const;
    bool IsMostOf(std::span<const PixelBox> boxes) const;
    void Render(std::span<const RenderPass> passes, const GlSurface& target, std::span<const PixelBox> boxes);
    void DrawDamage(std::span<const RenderPass> passes, const GlSurface& target);
    /// How many runs of triangles a partial draw within `boxes`, which do not overlap, would draw at most.
    std::size_t RunsWithin(std::span<const PixelBox> boxes) const;
    /// Where the run of neighbours of one call that begins at `first` of `pieces` ends, all touching `boxes`, and
    /// the box around them in `runBox`; an empty box when the first touches none.
    static std::size_t RunEnd(std::span<const DrawRun> pieces, std::size_t first, std::span<const PixelBox> boxes,
                              PixelBox& runBox);
    /// Adds a run of the triangles of a call from `firstIndex` up to `endIndex` that can touch `box` of `surface`,
    /// part of the damaged box `damage`, to be drawn that far off. `isWithin` tells that the whole run lies inside
    /// `box`.
    void AddTriangles(const DrawList& list, std::uint32_t call, std::uint32_t firstIndex, std::uint32_t endIndex,
                      const PixelBox& box, bool isWithin, const PixelBox& damage, const GlSurface& surface,
                      Vec2Int shift);

    std::unique_ptr<GlTexture> picture;
    std::vector<Mark> lastMarks;
    std::vector<Mark> marks;
    /// For each mark of either frame, the place of its equal in the other, or `Unmatched`.
    std::vector<std::size_t> lastMatches;
    std::vector<std::size_t> matches;
    /// Every piece of every call of this frame, pass after pass, how many each pass has, and their marks' places.
    std::vector<DrawRun> pieceRuns;
    std::vector<const DrawList*> pieceLists;
    std::vector<std::size_t> pieceCounts;
    std::vector<std::size_t> pieceMarks;
    /// Where each pass's background mark is, or would be.
    std::vector<std::size_t> backgroundMarks;
    std::vector<PixelBox> damage;
    /// Where the picture lacks what frames drawn elsewhere changed.
    std::vector<PixelBox> stale;
    /// The boxes drawn last, which do not overlap.
    std::vector<PixelBox> drawn;
    PixelBox whole;
    /// For each box drawn, one more than the place of the last mark that covers it, or 0.
    std::vector<std::size_t> covers;
    /// What a pass draws again: the boxes its background fills, and runs of the triangles that it lists here.
    std::vector<PixelBox> cleared;
    std::vector<DrawRun> runs;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint16_t> commonLengths;
    std::vector<std::uint64_t> commonDigests;
    /// The last frame's marks by digest, with their places.
    using DigestAt = std::pair<std::uint64_t, std::size_t>;
    std::vector<DigestAt> lastOrder;
    std::vector<DigestAt> order;
    /// Marks whose digests come once in either frame, as places in the last frame and this one, and the longest run
    /// of them in order in both.
    std::vector<std::pair<std::size_t, std::size_t>> anchors;
    std::vector<std::size_t> tails;
    std::vector<std::size_t> previous;
    std::vector<std::size_t> chosen;
    /// The places of the marks that cover anything, in the last frame and this one.
    std::vector<std::size_t> lastCovering;
    std::vector<std::size_t> covering;
    /// Whether the picture was made for the frame compared last, and so holds nothing yet.
    bool isPictureNew = false;
    double redrawnShare = 1;
    std::size_t runsDrawn = 0;
    /// About how many runs the last copy drew over the picture for what the picture lacked; none since it is up to
    /// date.
    std::size_t runsOverCopy = 0;
};

/// What the window's buffers lack of the kept picture. A window whose back buffer keeps its pixels between frames
/// needs only what changed since the frame that that buffer last showed, not the whole picture again.
class ShownFrames {
public:
    /// How the picture lies in the window; a buffer shown with another lacks all of it.
    struct Layout {
        Vec2Int windowSize;
        PixelBox area;

        bool operator==(const Layout&) const = default;
    };

    /// The most frames back that a buffer may be repaired from.
    static constexpr std::size_t MostAge = 4;

    /// Adds what a draw changed in the kept picture, in its pixels.
    void Add(std::span<const PixelBox> damage);
    /// The boxes of the kept picture, in its pixels, that a back buffer shown with `layout` lacks whose pixels were
    /// shown `age` frames ago, as the window tells it, once it has shown `framesShown` frames; none when it lacks all
    /// of it.
    std::optional<std::span<const PixelBox>> Missing(int age, std::uint64_t framesShown, const Layout& layout);
    /// Notes that the picture as it is now was shown, with the layout last asked about, as the window's frame
    /// `frameNumber`.
    void Shown(std::uint64_t frameNumber);

private:
    struct Frame {
        std::uint64_t number = 0;
        Layout layout;
        /// What changed since the frame before.
        std::vector<PixelBox> damage;
    };

    std::vector<Frame> frames;
    std::vector<PixelBox> pending;
    Layout pendingLayout;
    std::vector<PixelBox> missing;
};

} // namespace Engine
