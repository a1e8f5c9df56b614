#pragma once

#include "app/core/AbstractHandler.h"

namespace Verant::Pomlet {

class GlobalTelopBar;
class ProfileData;

/// What the handlers of an item list keep alike, the wish lists and the board's item picker: whose list is open, the
/// priority switches, and the news ticker that stands in front of the list while it is open.
class ItemListHandlerBase : public AbstractHandler {
public:
    explicit ItemListHandlerBase(IAppHandlers& handlers);
    ~ItemListHandlerBase() override;

protected:
    /// Starts an opening on `data`'s lists: the player's own or another's, the priority switches off.
    void BeginOpening(Ref<ProfileData> data);
    /// Brings the ticker in front of the list's screen and offers the lesson of the item lists.
    Task<> ShowTicker();
    /// Takes the ticker away with the list, unless it stood before the list opened.
    void CloseTicker();

    Ref<ProfileData> profileData;
    bool isMyList = true;
    bool isWishPriority = false;
    bool isDoublePriority = false;

private:
    Weak<GlobalTelopBar> telopBar;
};

} // namespace Verant::Pomlet
