#pragma once

#include "present/present.pb.h"

#include <string>

namespace Verant::Pomlet {

/// A present of `count` pieces of one item for the player of `mycode`, its fee `price` GP, as the present screen sends
/// it; the words, chosen or the sender's own, are set on it after.
inline ::present::SendPresentRequest PresentOfOne(const std::string& mycode, const std::string& itemId, int count,
                                                  int price)
{
    ::present::SendPresentRequest request;
    request.set_mycode(mycode);
    auto& item = *request.add_item_list();
    item.set_id(itemId);
    item.set_cnt(count);
    request.set_price(price);
    return request;
}

} // namespace Verant::Pomlet
