#pragma once

#include "app/Prelude.h"
#include "app/core/GiftboxCategory.h"
#include "giftbox/giftbox.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet {

/// One gift of a list of the gift box: the server's record, the list it stands in, and its item's master row.
struct GiftboxData {
    Ref<::giftbox::GiftboxItem> info;
    GiftboxCategory category = GiftboxCategory::GET;
    Ref<const ::master::ClientItemMst> itemMst;
    /// The species, for a gift of a creature, which has no item row.
    Ref<const ::master::ClientPomletMaster> pomletMst;
};

} // namespace Verant::Pomlet
