#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class RectTransform;
using Rectangles = std::span<const Ref<RectTransform>>;

enum class LayoutKind {
    Stack,  ///< One over the other.
    Row,    ///< From left to right.
    Column, ///< From top to bottom.
    Grid,   ///< In rows of equal cells.
    Pages,  ///< Side by side, one in view.
};

/// Where a child sits across a row or column. `Start` is the left or the top.
/// A child that has a size of its own is centred instead of stretched.
enum class Align { Start, Center, End, Stretch };

/// Where the room that is left along a row or column goes.
enum class Justify { Start, Center, End, Between, Evenly };

/// How a rectangle places those of its children that have no anchors.
struct Arrangement {
    LayoutKind kind = LayoutKind::Stack;
    /// Between columns, and between rows.
    Vec2 gap{};
    /// By default a row centres and the others stretch.
    std::optional<Align> align;
    Justify justify = Justify::Start;
    /// Whether a row goes on in another line when it is full.
    bool wrap = false;
    /// Of a grid; with 0 it has as many as fit.
    int columns = 0;
    /// The size of a grid's cells or of the pages; 0 follows from the room and the children.
    Vec2 cell{};
    /// The axes along which the children may be longer than the rectangle, because it scrolls.
    glm::bvec2 scrolls{false};
    /// The page in view, with a fraction while it moves.
    float page = 0;
};

/// A component that decides how its node's children are arranged. Without one they are stacked.
/// When the answer changes, it calls `InvalidateLayout` on its rectangle.
class LayoutContainer {
public:
    virtual Arrangement GetArrangement() const = 0;

protected:
    ~LayoutContainer() = default;
};

/// Where children go. The frames include their margins and are measured from the top left, with y downwards.
struct Placement {
    std::vector<Rect> frames;
    float height = 0;
};

/// The width that the children take with all the room they want.
float NaturalWidth(const Arrangement& arrangement, Rectangles children);
/// Shares an area out among the children. Without a height they take what they need.
Placement Arrange(const Arrangement& arrangement, Rectangles children, float width, std::optional<float> height);

} // namespace Engine
