#pragma once

#include "app/Prelude.h"

#include <string>

namespace item_enum {
enum ItemRarity : int;
}

namespace Verant::Pomlet::LootboxTicket {

/// The shown name of a draw ticket of this kind: normal, rare, super rare, or the retry ticket. Unknown kinds have
/// none.
std::string TicketName(::item_enum::ItemRarity type);

/// The kinds a draw can be paid with, in the order they are offered.
inline constexpr int DrawKinds[] = {1, 2, 3};
/// Every kind, in the order the ticket list tabs them.
inline constexpr int AllKinds[] = {1, 2, 3, 4};

} // namespace Verant::Pomlet::LootboxTicket
