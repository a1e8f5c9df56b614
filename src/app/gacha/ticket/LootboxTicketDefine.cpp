/*
 * Maps a ticket kind to its localized name; a kind outside the table gives an empty string instead
 * of failing, so a caller can test for that.
 */
#include "app/gacha/ticket/LootboxTicketDefine.h"

#include "app/localization/LocalizeManager.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet::LootboxTicket {

std::string TicketName(::item_enum::ItemRarity type)
{
    switch (type) {
    case ::item_enum::NORMAL:
        return Localize("ガチャチケット");
    case ::item_enum::RARE:
        return Localize("Rガチャチケット");
    case ::item_enum::SUPER_RARE:
        return Localize("SRガチャチケット");
    case ::item_enum::RETRY:
        return Localize("ガチャ引き直しチケット");
    default:
        return {};
    }
}

} // namespace Verant::Pomlet::LootboxTicket
