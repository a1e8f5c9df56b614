#pragma once

#include "app/model/SaveMode.h"
#include "app/model/outfit/IUserFashionModel.h"

#include <string>

namespace Verant::Pomlet {

/// The outfit as the model operator writes it.
class UserFashionModel final : public Object, public IUserFashionModel {
public:
    /// The id of the item that is shown in an empty slot of hair, tops or bottoms; empty for other types.
    static std::string DefaultFashionItem(::item_type_enum::ItemType type);

    CoordinateList Coordinates() const override { return debugCoordinates.empty() ? coordinates : debugCoordinates; }
    CoordinateList OriginCoordinates() const override { return coordinates; }

    /// A real save also drops the debug one.
    void Update(SaveMode mode, CoordinateList saved);
    void Reset() { Update(SaveMode::Server, {}); }

private:
    CoordinateList coordinates;
    CoordinateList debugCoordinates;
};

} // namespace Verant::Pomlet
