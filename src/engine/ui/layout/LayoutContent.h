#pragma once

namespace Engine {

/// A component that has a natural size, such as a text or a picture. A rectangle with no size of its own takes it.
/// When the answers change, it calls `InvalidateLayout` on its rectangle.
class LayoutContent {
public:
    /// The width it takes with all the room it wants, without the rectangle's padding.
    virtual float PreferredWidth() = 0;
    /// The height it takes when it is given `width`.
    virtual float PreferredHeight(float width) = 0;
    /// Whether it stays at its natural size where a layout would stretch it, as a picture does.
    virtual bool ResistsStretching() const { return false; }

protected:
    ~LayoutContent() = default;
};

} // namespace Engine
