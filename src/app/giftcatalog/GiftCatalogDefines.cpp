/*
 * Turns a sort order into the forms it is used in: a localised label for the screen, a name for
 * local storage, and the field and direction sent to the server. A stored choice is found again
 * only while SortTypeToName and ParseSortType agree on the name, so renaming an enumerator turns
 * older saved values into NONE.
 */
#include "app/giftcatalog/GiftCatalogDefines.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/EnumNames.h"
#include "enum/bourse_enum.pb.h"
#include "enum/common_enum.pb.h"

namespace Verant::Pomlet {

std::string GiftCatalogDefines::SortTypeName(SortType type)
{
    std::string_view label = "なし";
    switch (type) {
    case SortType::NO_DESC:
    case SortType::NO_ASC:
        label = "リリース順";
        break;
    case SortType::STOCK_DESC:
    case SortType::STOCK_ASC:
        label = "所持数順";
        break;
    case SortType::NONE:
        break;
    }
    return LocalizeManager::Instance().GetFromPath(label, FileName);
}

std::string GiftCatalogDefines::SortTypeToName(SortType type)
{
    return EnumName(type);
}

GiftCatalogDefines::SortType GiftCatalogDefines::ParseSortType(std::string_view name)
{
    return ParseEnum<SortType>(name).value_or(SortType::NONE);
}

bool GiftCatalogDefines::IsDescending(SortType type)
{
    return type == SortType::NO_DESC || type == SortType::STOCK_DESC;
}

std::pair<::bourse_enum::FruitOrder, ::common_enum::OrderType> GiftCatalogDefines::GetProtoSortType(SortType type)
{
    // NO_DESC and NONE share the default branch, so a stored name that cannot be parsed asks for
    // release order, descending.
    switch (type) {
    case SortType::NO_ASC:
        return {::bourse_enum::FRUIT_ORDER_RELEASE, ::common_enum::ASCENDING};
    case SortType::STOCK_DESC:
        return {::bourse_enum::FRUIT_ORDER_AMOUNT, ::common_enum::DESCENDING};
    case SortType::STOCK_ASC:
        return {::bourse_enum::FRUIT_ORDER_AMOUNT, ::common_enum::ASCENDING};
    default:
        return {::bourse_enum::FRUIT_ORDER_RELEASE, ::common_enum::DESCENDING};
    }
}

} // namespace Verant::Pomlet
