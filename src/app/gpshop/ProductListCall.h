#pragma once

#include "app/core/AbstractHandler.h"

namespace billing {
class ProductListReply;
}

namespace Verant::Pomlet {

/// The server's products of one coin, which the GP shop and the exchange into dd both list. The membership that the
/// reply carries is kept in the player's model. Null when the call failed, which the pipeline has shown.
Task<Ref<const ::billing::ProductListReply>> LoadProductList(AbstractHandler& handler, int coinNo);

} // namespace Verant::Pomlet
