#pragma once

#include "app/Prelude.h"
#include "app/profile/ProfileHandler.h"

namespace Verant::Pomlet {

class BbsHandler;
class IAppHandlers;
class ItemAttachHandler;
class PresentHandler;
class TradeHandler;
class VisitHandler;
class WishlistHandler;

/// Where a scene that keeps its own board keeps the handlers that a profile and a comment lead to. A link looks its
/// handler up when it is followed, so the scene may make them in any order after the links.
struct BoardLinkSlots {
    const Ref<VisitHandler>* visit = nullptr;
    const Ref<BbsHandler>* bbs = nullptr;
    const Ref<PresentHandler>* present = nullptr;
    const Ref<TradeHandler>* trade = nullptr;
    const Ref<WishlistHandler>* wishlist = nullptr;
    const Ref<ItemAttachHandler>* itemAttach = nullptr;
};

/// The links between a profile, the board and the screens they lead to, for the scenes that are no island hub.
/// `owner` holds the slots: a link does nothing once it is gone, or while its slot is empty.
///
///     profileHandler = Make<ProfileHandler>(handlers, friendHandler, BoardLinks::ProfileActions(this, slots));
namespace BoardLinks {

/// A profile's ways to the island of its player, their board, a present, a trade and the wish list.
ProfileHandlerActions ProfileActions(Owner owner, BoardLinkSlots slots);
/// The item picker of the comment being written: it gives the comment's text back when it closes, and hands its picks
/// to the comment.
Ref<ItemAttachHandler> CommentItemAttachHandler(IAppHandlers& handlers, Owner owner, BoardLinkSlots slots);

} // namespace BoardLinks

} // namespace Verant::Pomlet
