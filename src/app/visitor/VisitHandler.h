#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/VisitType.h"
#include "engine/core/ScopeGuard.h"

#include <optional>
#include <vector>

namespace island {
class VisitorHomeReply;
}
namespace pairwork {
class GetIslandForSouvenirPhotoReply;
}

namespace Verant::Pomlet {

/// The one way from any scene to another player's island, on to the next island, and back home. It asks the server
/// for the owner's island by the kind of visit and switches to the visit scene with it. A scene that must take its
/// leave first (a creature jumps out, say) gives a callback, which receives each switch to run when it is ready.
class VisitHandler final : public AbstractHandler {
public:
    using OnVisit = Callback<void(Callback<>)>;

    explicit VisitHandler(IAppHandlers& handlers, OnVisit onVisit = {});

    /// Whether an island is being asked for: a visit on its way, which takes the player away from where they stand once
    /// the server has answered.
    bool IsFetching() const { return fetches > 0; }
    /// Holds each island's request until `ready` is true: a scene whose own call may still place the player elsewhere
    /// on the server lets that call be answered first, lest it take the player off the island that the visit asked.
    void AskWhen(Callback<bool()> ready) { mayAsk = std::move(ready); }

    /// The kind of the current visit, kept across scenes; `None` before the first.
    Pot::VisitType VisitType() const;
    void SetVisitType(Pot::VisitType type);

    /// Visits the island of that code. `visitTime` names the visit being returned, for `Return` only. Without an
    /// island the player stays where they are: the server's reason has been shown.
    Task<> MycodeVisit(std::string mycode, std::int64_t visitTime, Pot::VisitType visitType);
    /// The next island of a kind that the server picks; `onNotFind` when there is none.
    Task<> NextVisit(Pot::VisitType visitType, bool reset, Callback<> onNotFind);
    /// The next island of the current kind.
    Task<> NextVisit(bool reset);
    Task<> RandomVisit();
    /// The island of a pair-work souvenir photo, which the pair-work feature has fetched.
    void PairWorkPhotoVisit(int termNum, Ref<const ::pairwork::GetIslandForSouvenirPhotoReply> reply);
    /// Leaves a visited island for the home island, or for the tutorial's.
    void BackMyHome(bool isTutorial, bool isPairWorkPhoto, bool isMyShop);
    /// The order of the favourite shops that the shop's history keeps on the device; a damaged name reads as the
    /// latest marked first.
    int GetFavoriteShopOrderType() const;

private:
    using Reply = Ref<::island::VisitorHomeReply>;

    Task<Reply> LoadMycodeVisit(std::string mycode);
    Task<Reply> LoadFriendMycodeVisit(std::string mycode);
    Task<Reply> LoadReturnMycodeVisit(std::string mycode, std::int64_t visitTime);
    Task<Reply> LoadRandomVisit();
    Task<Reply> LoadFriendVisit();
    Task<Reply> LoadMyShopFriendVisit();
    Task<Reply> LoadReturnVisit();
    Task<Reply> LoadMyShopRandomVisit(int type, int order);

    int GetFriendOrderType() const;
    /// The friend filters that are on, in the order of their keys; none when none is on.
    std::optional<std::vector<int>> GetFriendFilterTypes() const;
    /// The creature that comes along is fed as the server last saw it.
    void UpdateOwnPomlet(const ::island::VisitorHomeReply& reply);
    /// Switches to the island unless another scene was asked for since `asked` (a `RequestCount`), as the way back
    /// to the title is while the island's call runs.
    void LoadScene(Reply visitParam, bool pickupPomlet, Pot::VisitType visitType, int asked);
    /// Runs the switch at once, or hands it to the scene's leave-taking.
    void Switch(Callback<> action);
    bool WentElsewhere(int asked) const;
    /// Counts an island's fetch until its switch has been asked for, or it found none.
    Hold HoldFetch();

    /// Waits, with the fetch counted, until the scene lets the island be asked for.
    Task<> UntilMayAsk();

    OnVisit onVisit;
    Callback<bool()> mayAsk;
    int fetches = 0;
};

} // namespace Verant::Pomlet
