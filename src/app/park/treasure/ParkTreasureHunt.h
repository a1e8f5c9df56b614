#pragma once

#include "app/Prelude.h"

#include <string>

namespace Engine {
class Node;
}

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class ParkHandlerBase;
class TreasureHuntData;

/// The treasure hunt in a room of the park: the riddle card, opened from the header or the hunt's sign; a find
/// reported where the riddle points, with the card of a cleared hunt and its reward flying into the header; and the
/// hunt's hint boards. The room makes one as it loads and hands it the taps that concern the hunt.
class ParkTreasureHunt final : public Object {
public:
    ParkTreasureHunt(ParkHandlerBase& room, Ref<TreasureHuntData> data);
    ~ParkTreasureHunt() override;

    const Ref<TreasureHuntData>& Data() const { return data; }
    /// Whether the player's status in the current hunt asks for the header's icon.
    bool IsIconShown() const;
    /// The object's child that hides the treasure of the riddle the player is on, when the riddle points here.
    Ref<Node> FindTreasure(const PotObject& object) const;

    /// The riddle card; a notice outside the hunt's term.
    void OpenCard();
    /// Reports a find of the riddle the player is on, and shows the next riddle or the cleared hunt.
    void OpenResult(Node& target);
    /// The hint board's sign: what its board gives away, and the way to it.
    void OpenHintBoard(std::string bbsItemId);
    /// The hint board itself.
    void OpenHintThread();

private:
    Task<> OpenCardAsync();
    Task<> OpenResultAsync(Ref<Node> target);
    /// Plays the find where the treasure lay, until its animation ends.
    Task<> PlayFind(Ref<Node> target);
    Task<> MakeOwnPicturesIfMissing();
    void FlyReward(Node& target);
    Task<> OpenHintBoardAsync(std::string bbsItemId);
    Task<> OpenOutOfTerm();

    Weak<ParkHandlerBase> room;
    Ref<TreasureHuntData> data;
};

} // namespace Verant::Pomlet::Park
