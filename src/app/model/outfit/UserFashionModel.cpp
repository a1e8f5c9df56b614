#include "app/model/outfit/UserFashionModel.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

std::string UserFashionModel::DefaultFashionItem(::item_type_enum::ItemType type)
{
    switch (type) {
    // The items that every avatar owns from the start, as the servers number them.
    case ::item_type_enum::FRONT_HAIR:
        return "0-0-002-F";
    case ::item_type_enum::BACK_HAIR:
        return "0-0-003-F";
    case ::item_type_enum::TOPS:
        return "0-0-000-F";
    case ::item_type_enum::BOTTOMS:
        return "0-0-001-F";
    default:
        return {};
    }
}

void UserFashionModel::Update(SaveMode mode, CoordinateList saved)
{
    debugCoordinates.clear();
    if (mode == SaveMode::Debug) {
        debugCoordinates = std::move(saved);
        return;
    }
    coordinates = std::move(saved);
}

} // namespace Verant::Pomlet
