#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/render/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GlTexture;

/// A window's back buffers, shown in turn, each keeping what it showed last, onto which the kept picture of the screen
/// is drawn in a frame's drawing as it is onto a real window's: only what changed since the frame that a buffer last
/// showed. Headless runs have no window, so this is how a test sees what a player would be shown, and whether it is
/// what drawing everything gives. The screen fills the window: triangles drawn at an offset in a larger surface, as
/// onto a letterboxed window, land a rounding step off here and there, and a whole pixel off along the edges that they
/// share.
class WindowStandIn final : public Object {
public:
    explicit WindowStandIn(std::size_t bufferCount = 2, float scale = 0.5f);
    ~WindowStandIn() override;

    /// Shows the next frame in the window, and then, with `Look::AlsoWholeDraw`, draws that frame whole as well.
    enum class Look { Shown, AlsoWholeDraw };
    void ShowNextFrame(Look look);
    /// The frame that the window showed last, as its buffer holds it.
    const Bitmap& Shown() const { return shownPicture; }
    /// The same frame drawn whole, when it was asked for.
    const Bitmap& WholeDraw() const { return wholePicture; }
    /// How many pixels of one picture of the screen differ from another's.
    static std::size_t DifferingPixels(const Bitmap& shown, const Bitmap& whole);

private:
    void Draw();
    Vec2Int Size() const;

    float scale;
    std::vector<std::unique_ptr<GlTexture>> buffers;
    /// The frame that each buffer showed last, 0 for none.
    std::vector<std::uint64_t> shownAs;
    std::uint64_t framesShown = 0;
    bool isAsked = false;
    Look look = Look::Shown;
    Bitmap shownPicture;
    Bitmap wholePicture;
    ScopedSubscription drawing;
};

} // namespace Engine
