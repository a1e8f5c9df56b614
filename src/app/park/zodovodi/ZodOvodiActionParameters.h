#pragma once

#include "app/field/Cell.h"
#include "app/field/PotCellObject.h"
#include "app/rigs/PomletAttachType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chatarea {
class AreaStateEntry;
}
namespace chatspot {
class SpotStateEntry;
}

namespace Verant::Pomlet::Park {

/// The values of one trick that only some kinds read: a seed, cells, a note, a size step, a quantity. They travel as a
/// JSON object of their own, key by key in the order they were set, and come from other players: a value of the wrong
/// kind reads as absent, with a line in the log, and never throws.
class ZodOvodiActionAdditionalParameters {
public:
    using ScaleStatusType = PotCellObject::ScaleStatusType;

    ZodOvodiActionAdditionalParameters();
    ZodOvodiActionAdditionalParameters(const ZodOvodiActionAdditionalParameters& other);
    ZodOvodiActionAdditionalParameters& operator=(const ZodOvodiActionAdditionalParameters& other);
    ~ZodOvodiActionAdditionalParameters();

    /// The bag's JSON object, without blanks, every character outside printable ASCII escaped.
    std::string ToJson() const;
    /// Replaces the whole bag with the object the text holds; a text that holds no object leaves the bag empty.
    void FromJson(std::string_view json);
    bool Empty() const;
    bool Contains(std::string_view key) const;
    void RemoveKey(std::string_view key);
    void RemoveCommand() { RemoveKey("command"); }

    void SetAttachType(ExternalPomletAttachType type);
    void SetScaleStatusType(ScaleStatusType status);
    void SetRandomSeed(std::int64_t seed);
    void SetPosition(CellPosition cell);
    void SetPositions(const std::vector<CellPosition>& cells);
    void SetMusicalScale(const std::string& note);
    void SetTime(int seconds);
    void SetPomletLevel(int level);
    /// Nothing for an empty command.
    void SetCommand(const std::string& command);
    void SetState(const std::string& state);
    void SetQuantity(int quantity);
    void SetEntryId(const std::string& entryId);
    void SetNickName(const std::string& nickname);
    /// Seconds; a single-precision value is widened first, so it is written with the widened value's digits.
    void SetDelay(double seconds);
    void SetAreaId(const std::string& areaId);
    void SetAbt(const std::string& abt);
    void SetRoomId(const std::string& roomId);

    std::optional<ExternalPomletAttachType> TryGetAttachType() const;
    std::optional<ScaleStatusType> TryGetScaleStatusType() const;
    std::optional<std::int64_t> TryGetRandomSeed() const;
    std::optional<CellPosition> TryGetPosition() const;
    /// Empty when absent or not a list of cells.
    std::vector<CellPosition> TryGetPositions() const;
    std::optional<std::string> TryGetMusicalScale() const;
    std::optional<int> TryGetTime() const;
    std::optional<int> TryGetPomletLevel() const;
    std::optional<std::string> TryGetCommand() const;
    std::optional<std::string> TryGetState() const;
    std::optional<int> TryGetQuantity() const;
    std::optional<std::string> TryGetEntryId() const;
    std::optional<double> TryGetDelay() const;
    std::optional<std::string> TryGetAreaId() const;
    std::optional<std::string> TryGetAbt() const;
    /// The chat room of a secret-room key ("cr_id").
    std::optional<std::string> TryGetRoomId() const;
    std::optional<std::string> TryGetNickName() const;
    /// The owner of a dummy doll ("myc").
    std::optional<std::string> TryGetMycode() const;
    /// "hom" or "pml": whether a dummy doll is an avatar or a creature.
    std::optional<std::string> TryGetHomOrPomlet() const;
    std::optional<int> TryGetDollId() const;
    /// The item id of a mystery feed ("oj_id").
    std::optional<std::string> TryGetObjectId() const;

    /// Any value by key, for what the typed forms do not cover. A string, a number, a boolean, an object or a list.
    void SetValue(std::string_view key, const nlohmann::ordered_json& value);
    /// A string; none when absent, and none with a line in the log when not a string (null reads as empty).
    std::optional<std::string> TryGetString(std::string_view key) const;
    /// A 32-bit integer: a JSON integer in range, a fraction rounded half to even, a decimal string, a boolean as 1 or
    /// 0, null as 0. Anything else is none.
    std::optional<int> TryGetInt32(std::string_view key) const;

private:
    std::unique_ptr<nlohmann::ordered_json> parameters;
};

/// One activation of a trick: which trick, who cast it, on which creatures and players, for how long, with which text
/// and which further values. Every client of the room rebuilds the same record from the "/ht" text that carries it,
/// so that all run the trick alike.
class ZodOvodiActionParameters {
public:
    using ScaleStatusType = PotCellObject::ScaleStatusType;

    /// One creature by its owner and uid.
    struct PomletInfo {
        std::string mycode;
        std::string uid;
        bool operator==(const PomletInfo&) const = default;
    };

    ZodOvodiActionParameters(std::optional<std::string> zodOvodiId, std::string activatorMycode);

    /// The trick master id; none only for a text that said null.
    const std::optional<std::string>& ZodOvodiId() const { return zodOvodiId; }
    /// The id, empty for none.
    std::string ZodOvodiIdOrEmpty() const { return zodOvodiId.value_or(std::string()); }
    void SetZodOvodiId(std::optional<std::string> id) { zodOvodiId = std::move(id); }
    /// The caster, who is never written: a receiver takes the message's sender.
    const std::string& ActivatorMycode() const { return activatorMycode; }
    const std::vector<PomletInfo>& ActivatorPomletList() const { return activatorPomletList; }
    const std::vector<std::string>& TargetPlayerMycodeList() const { return targetPlayerMycodeList; }
    const std::vector<PomletInfo>& TargetPomletList() const { return targetPomletList; }
    ZodOvodiActionAdditionalParameters& AdditionalParameters() { return additionalParameters; }
    const ZodOvodiActionAdditionalParameters& AdditionalParameters() const { return additionalParameters; }

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    void SetTtlSeconds(int seconds) { ttlSeconds = seconds; }
    /// The seconds left, when a lifetime is set.
    std::optional<int> TryGetTtlSeconds() const { return ttlSeconds; }
    void SetDoNotShowChatLog(bool value) { doNotShowChatLog = value; }
    bool DoNotShowChatLog() const { return doNotShowChatLog; }

    /// Each of these does nothing for an empty uid or mycode.
    void AddActivatorPomlet(const std::string& uid, const std::string& mycode);
    void AddTargetPomlet(const std::string& uid, const std::string& mycode);
    void AddTargetPlayer(const std::string& mycode);
    void AddTargetPlayers(const std::vector<std::string>& mycodes);
    /// Pairs of creature uid and owner mycode.
    void AddTargetPomlets(const std::vector<std::pair<std::string, std::string>>& pomlets);

    /// The "/ht" text: "htid", "sll", "tu1mycl", "tl1l", "ttlsec", "txt", "nlog" and "adt", each only when it says
    /// something but the first and the last.
    std::string ToJson() const;
    /// The record that another player's text holds; none, with a line in the log, for a text that is no object, has
    /// no "htid" or has a part of the wrong shape. Never throws.
    static std::optional<ZodOvodiActionParameters> CreateFromJson(const std::string& senderMycode,
                                                                  std::string_view json);
    /// A room-wide trick still running in the room, as the chat server keeps it, without its command. `now` is the
    /// server's time in Unix milliseconds.
    static ZodOvodiActionParameters CreateFromSpotStateEntry(const ::chatspot::SpotStateEntry& entry, std::int64_t now);
    /// An object lying in the area, as the chat server keeps it, without its command.
    static ZodOvodiActionParameters CreateFromAreaStateEntry(std::optional<std::string> zodOvodiId,
                                                             const ::chatarea::AreaStateEntry& entry, std::int64_t now);
    /// The seconds from `now` until `startedAt` + `effectiveDuration`, truncated: the difference is held to 32 bits
    /// first, so that an entry far off saturates instead of wrapping round.
    static int RemainingSeconds(std::int64_t startedAt, std::int64_t effectiveDuration, std::int64_t now);

    // One factory a kind; each takes the trick id, the caster and the typed command first.
    static ZodOvodiActionParameters CreateForMyPomletTarget(const std::string& id, const std::string& mycode,
                                                            const std::string& command, const std::string& uid);
    static ZodOvodiActionParameters CreateForPair(const std::string& id, const std::string& mycode,
                                                  const std::string& command, const std::string& uid,
                                                  ExternalPomletAttachType attachType);
    static ZodOvodiActionParameters CreateForFlower(const std::string& id, const std::string& mycode,
                                                    const std::string& command, CellPosition homCell,
                                                    CellPosition pomletCell, int pomletLevel, std::int64_t seed);
    static ZodOvodiActionParameters CreateForGas(const std::string& id, const std::string& mycode,
                                                 const std::string& command, const std::string& uid,
                                                 const std::string& musicalScale);
    static ZodOvodiActionParameters CreateForSpotEffect(const std::string& id, const std::string& mycode,
                                                        const std::string& command);
    static ZodOvodiActionParameters CreateForGift(const std::string& id, const std::string& mycode,
                                                  const std::string& command, const std::string& uid,
                                                  std::int32_t seed);
    static ZodOvodiActionParameters CreateForFire(const std::string& id, const std::string& mycode,
                                                  const std::string& command, const std::string& uid,
                                                  std::int32_t seed);
    /// Pairs of creature uid and owner mycode.
    static ZodOvodiActionParameters CreateForSleep(const std::string& id, const std::string& mycode,
                                                   const std::string& command,
                                                   const std::vector<std::pair<std::string, std::string>>& pomlets);
    static ZodOvodiActionParameters CreateForSleepEffect(const std::string& id, const std::string& mycode,
                                                         const std::string& uid);
    static ZodOvodiActionParameters CreateForKey(const std::string& id, const std::string& mycode,
                                                 const std::string& command, const std::string& uid, CellPosition cell,
                                                 const std::string& areaId, const std::string& nickname);
    static ZodOvodiActionParameters CreateForGhost(const std::string& id, const std::string& mycode,
                                                   const std::string& command, std::int64_t seed);
    static ZodOvodiActionParameters CreateForScale(const std::string& id, const std::string& mycode,
                                                   const std::string& command, ScaleStatusType status,
                                                   bool doNotShowChatLog);
    static ZodOvodiActionParameters CreateForScale(const std::string& id, const std::string& mycode,
                                                   const std::string& command, const std::string& uid,
                                                   ScaleStatusType status, bool doNotShowChatLog);
    static ZodOvodiActionParameters CreateForWordsBomb(const std::string& id, const std::string& mycode,
                                                       const std::string& command, const std::string& keyword,
                                                       const std::vector<std::string>& targets);
    static ZodOvodiActionParameters CreateForTeach(const std::string& id, const std::string& mycode,
                                                   const std::string& command, const std::string& text);
    static ZodOvodiActionParameters CreateForTime(const std::string& id, const std::string& mycode,
                                                  const std::string& command, int seconds);
    static ZodOvodiActionParameters CreateForCupidArrow(const std::string& id, const std::string& mycode,
                                                        const std::string& command, const std::string& targetMycode,
                                                        const std::string& targetUid, int pomletLevel);
    static ZodOvodiActionParameters CreateForVerEra(const std::string& id, const std::string& mycode,
                                                    const std::string& command, int amount, CellPosition cell,
                                                    float delaySeconds, const std::string& uid);

private:
    std::optional<std::string> zodOvodiId;
    std::string activatorMycode;
    std::vector<PomletInfo> activatorPomletList;
    std::vector<std::string> targetPlayerMycodeList;
    std::vector<PomletInfo> targetPomletList;
    std::optional<int> ttlSeconds;
    bool doNotShowChatLog = false;
    std::string text;
    ZodOvodiActionAdditionalParameters additionalParameters;
};

/// A player's answer to a running trick ("/ht_react"); the only one in use opens a gift.
class ZodOvodiReactionParameters {
public:
    static constexpr std::string_view OpenActionType = "Open";

    static ZodOvodiReactionParameters Create(std::string mycode, std::string zodOvodiId,
                                             std::string zodOvodiActivatorMycode, std::string actionType);

    /// The player who reacted, never written: a receiver takes the message's sender.
    const std::string& Mycode() const { return mycode; }
    const std::string& ZodOvodiId() const { return zodOvodiId; }
    const std::string& ZodOvodiActivatorMycode() const { return zodOvodiActivatorMycode; }
    /// Empty where the text held no string.
    const std::string& ActionType() const { return actionType; }
    ZodOvodiActionAdditionalParameters& AdditionalParameters() { return additionalParameters; }

    /// "htid", "imyc", "at" and "adt", always all four.
    std::string ToJson() const;
    /// None for a text that is no object or lacks "htid", "imyc" or "at". Never throws.
    static std::optional<ZodOvodiReactionParameters> CreateFromJson(const std::string& senderMycode,
                                                                    std::string_view json);

private:
    std::string mycode;
    std::string zodOvodiId;
    std::string zodOvodiActivatorMycode;
    std::string actionType;
    ZodOvodiActionAdditionalParameters additionalParameters;
};

} // namespace Verant::Pomlet::Park
