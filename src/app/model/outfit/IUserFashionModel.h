#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <vector>

namespace Verant::Pomlet {

using CoordinateList = std::vector<Ref<const ::fashion::Coordinate>>;

/// The avatar's outfit. Once loaded there are two coordinates; the first is the one that is worn.
class IUserFashionModel {
public:
    virtual ~IUserFashionModel() = default;

    /// Those of a debug save if there are any, else the saved ones. Copy one to change it.
    virtual CoordinateList Coordinates() const = 0;
    /// Always the saved ones.
    virtual CoordinateList OriginCoordinates() const = 0;
};

} // namespace Verant::Pomlet
