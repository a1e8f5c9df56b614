#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

class IGetParkHandlers;

/// A thing on a room's map that answers a tap of its own: a board, a billboard, a character that the map places. The
/// room hands it its services once it is placed, and the tap finds it behind the object that was hit.
class IClickableParkObject {
public:
    /// True for the characters that the map places, which yield a tap to the players standing in front of them.
    virtual bool IsCharacter() const = 0;
    virtual void OnClick() = 0;
    virtual void SetHandlers(IGetParkHandlers& handlers) = 0;

protected:
    ~IClickableParkObject() = default;
};

/// A component inside a placed object that the room keeps track of, such as a character that the map places.
class IParkObjectController {
public:
    virtual ~IParkObjectController() = default;
};

/// A component that needs assets beside its item's own.
class IGetExtensionResources {
public:
    virtual std::vector<std::string> GetResources() const = 0;

protected:
    ~IGetExtensionResources() = default;
};

} // namespace Verant::Pomlet::Park
