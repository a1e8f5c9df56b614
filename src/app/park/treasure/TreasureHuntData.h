#pragma once

#include "app/Prelude.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace treasurehunt {
class TreasureHuntInfo;
class TreasureHuntQuestionInfo;
class TreasureHuntSetting;
class TreasureHuntUserStatusInfo;
} // namespace treasurehunt

namespace Verant::Pomlet {
class INetworkHandler;
}

namespace Verant::Pomlet::Park {

/// The room's copy of the treasure hunts: every hunt the server lists with how far the player has come in it, the one
/// that runs now, and the only place that calls the hunt's service. A room makes a new one each time it loads.
class TreasureHuntData final : public Object {
public:
    explicit TreasureHuntData(Ref<INetworkHandler> network);
    ~TreasureHuntData() override;

    /// Reads the hunts anew; a failed call keeps what was held.
    Task<> UpdateMaster();
    /// Sets out on the current hunt, unless the player already has; a failed call changes nothing.
    Task<> StartTreasureHunt();
    /// Answers the riddle the player is on, while the current hunt is under way; a failed call changes nothing.
    Task<> ReportDiscoveringTreasure();

    /// The hunt that runs now, the first of the list in its term; none outside every term.
    const ::treasurehunt::TreasureHuntSetting* GetCurrentTreasureHuntSetting() const;
    const ::treasurehunt::TreasureHuntUserStatusInfo* GetCurrentTreasureHuntUserStatusInfo() const;
    /// The current hunt's riddle of that number.
    const ::treasurehunt::TreasureHuntQuestionInfo* GetQuestionInfo(int questionNo) const;
    /// The riddle the player is on, while the current hunt is under way.
    const ::treasurehunt::TreasureHuntQuestionInfo* GetCurrentQuestionInfo() const;
    /// Gives the hunt of that id the status the server answered; an unknown id changes nothing.
    void UpdateUserStatus(const std::string& treasureHuntId, const ::treasurehunt::TreasureHuntUserStatusInfo& status);
    /// The notice of a board object of the hunts; empty for any other object.
    std::string GetBbsSentence(const std::string& itemId) const;

    /// The board thread of hints; none before the first answer.
    const std::optional<std::string>& HintBbsThreadId() const { return hintBbsThreadId; }
    /// The hunts' board objects, by item id, with the title of their hunt.
    const std::map<std::string, std::string>& BbsInfoTable() const { return bbsInfoTable; }

    /// Replaces the hunts, as an answer of the server does.
    void SetTreasureHuntInfos(std::vector<::treasurehunt::TreasureHuntInfo> infos,
                              std::optional<std::string> hintThreadId);
    /// Whether a hunt's term holds that moment of the server's clock; both ends lie outside, and 0 leaves a side open.
    static bool IsInTerm(const ::treasurehunt::TreasureHuntSetting& setting, std::int64_t now);

private:
    ::treasurehunt::TreasureHuntInfo* CurrentInfo();
    const ::treasurehunt::TreasureHuntInfo* CurrentInfo() const;

    Ref<INetworkHandler> network;
    std::optional<std::string> hintBbsThreadId;
    std::vector<::treasurehunt::TreasureHuntInfo> treasureHuntInfos;
    std::map<std::string, std::string> bbsInfoTable;
};

} // namespace Verant::Pomlet::Park
