#pragma once

namespace Trellis {

/// A screen or popup, as the things inside it know it.
class ISubLayer {
public:
    /// A number that no other live screen has.
    virtual int GetId() const = 0;

protected:
    ~ISubLayer() = default;
};

} // namespace Trellis
