#pragma once

#include "app/Prelude.h"
#include "app/board/BoardHandlers.h"
#include "app/profile/ProfileHandler.h"

namespace Verant::Pomlet {

class IAppHandlers;

/// The links between a profile, the board and the screens they lead to, for the scenes that are no island hub.
/// `owner` holds the slots: a link does nothing once it is gone, or while its slot is empty.
///
///     profileHandler = Make<ProfileHandler>(handlers, friendHandler, BoardLinks::ProfileActions(this, slots));
namespace BoardLinks {

/// A profile's ways to the island of its player, their board, a present, a trade and the wish list. A present or a
/// trade sent from there runs `refreshInventory`, so that a list of the player's items shows what went.
ProfileHandlerActions ProfileActions(Owner owner, BoardLinkSlots slots, Callback<> refreshInventory = {});
/// The item picker of the comment being written: it gives the comment's text back when it closes, and hands its picks
/// to the comment.
Ref<ItemAttachHandler> CommentItemAttachHandler(IAppHandlers& handlers, Owner owner, BoardLinkSlots slots);

} // namespace BoardLinks

} // namespace Verant::Pomlet
