#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/RoomData.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/park/zodovodi/ZodOvodiActionType.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/controls/InputRules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
class Node;
} // namespace Engine
namespace chatarea {
class AreaState;
class AreaStateEntry;
} // namespace chatarea
namespace chatspot {
class SpotState;
class SpotStateEntry;
} // namespace chatspot
namespace master {
class ClientItemMst;
class MstZodovodi;
class MstZodovodiSpell;
} // namespace master
namespace trick_enum {
enum ZodovodiVariantConditionType : int;
}

namespace Verant::Pomlet {
class AssetHandler;
class GlobalHeader;
class ISoundHandler;
class PotCellObject;
class PotObject;
class PotObjectSelectionHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ChatRoomHandler;
class ParkAreaStateObjectHandler;
class ParkChatLogHandler;
class ParkFooterLayerBase;
class ParkPlayer;
class ParkTaskBase;
class ParkTaskProcessor;
class ZodOvodiAction;
class ZodOvodiActionHolder;
class ZodOvodiActionRoom;

/// The constants of the tricks.
namespace ZodOvodiActionDefines {
/// The trick id with which the room sends the own avatar and creature back to their usual size.
inline constexpr std::string_view ScaleZodOvodiId = "HT-big-BASIC";
inline constexpr std::string_view KeyZodOvodiAbt = "key";
inline constexpr std::string_view VereraZodOvodiAbt = "verera";
} // namespace ZodOvodiActionDefines

/// The controller of the avatars' tricks in one park room. It casts the player's own tricks, typed or chosen in the
/// footer, after a gate that refuses them while the player, the room or a running trick is not ready; it turns the
/// casts that arrive from the room into running tricks on their casters' queues or the room's; it keeps the set of
/// running tricks with the rules that follow from it (merging, replacing, blocking, the footer's spells, what the
/// room may not do with a player's figures); and it replays the tricks still running when the player came in.
///
/// Written over several files: this one's .cpp casts, `.Creation` prepares and queues, `.Running` keeps the running
/// set and replays the room's state, `.Interactive` asks the player for a target, a text, a number or an amount.
class ZodOvodiActionHandler : public AbstractHandler {
public:
    using Spell = Ref<const ::master::MstZodovodiSpell>;
    using Action = Ref<ZodOvodiAction>;
    /// The entered text, what to tell the input once it is handled (success, why not), and a target that casts
    /// ignore.
    using TextInputCompleted = Callback<void(std::string, Callback<void(bool, std::string)>, std::string)>;
    /// The footer's text input: at most characters, the least and the most number, the words above the field, the
    /// kind of content and of line, what is done with the text, and what a number out of range says.
    using OpenTextInputFunction =
        Callback<void(int, int, int, std::string, ContentType, LineType, TextInputCompleted, std::string)>;

    /// What the handler reaches of its room. Every handle is weak and every callback names the room as its owner, so
    /// that tricks which outlive the room find it gone.
    struct Room {
        Weak<ParkChatLogHandler> viewChatLogHandler;
        /// The room's chat connection, which a reconnection replaces.
        Callback<Ref<ChatRoomHandler>()> getChatRoomHandler;
        Weak<ParkAreaStateObjectHandler> areaStateObjectHandler;
        Weak<PotObjectSelectionHandler> potObjectSelectionHandler;
        Weak<Node> sceneTransform;
        Weak<Camera> mainCamera;
        Ref<AssetHandler> assetHandler;
        ISoundHandler* soundHandler = nullptr;
        RoomData roomData;
        float creatureScale = 1;
        Callback<Ref<ParkPlayer>()> getSelfPlayer;
        Callback<Ref<ParkPlayer>(std::string)> getPlayer;
        Callback<std::vector<Ref<ParkPlayer>>()> getAllPlayers;
        /// Whether the player is carrying the avatar or the creature.
        Callback<bool()> isDraggingCreature;
        /// The figure being carried, if any.
        Callback<Ref<PotCellObject>()> getDraggingCreature;
        Callback<Ref<ParkFooterLayerBase>()> getFooter;
        Callback<Ref<GlobalHeader>()> getGlobalHeader;
        Callback<> resetDraggingCreatureMotion;
        Callback<> releaseDraggingPomlet;
        OpenTextInputFunction openTextInput;
        /// The list of friends to join, which the join trick opens.
        Callback<> openJoinUpLayer;
        Observable<Unit> sceneLoadObservable;
        Observable<Unit> sceneUnloadObservable;
        Observable<Ref<ParkPlayer>> playerLeaveObservable;
        /// The photo trick's camera over the room.
        Callback<> openParkPhoto;
    };

    ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room, Ref<const ZodOvodiActionHolder> holder);
    /// The same with the table of tricks that ships with the game.
    ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room);
    ~ZodOvodiActionHandler() override;

    /// The footer's spell selection, bound to `handler`, which it keeps while the room lives.
    static Callback<void(Spell)> SpellSelection(Owner room, Ref<ZodOvodiActionHandler> handler);
    const Ref<const ZodOvodiActionHolder>& Holder() const { return zodOvodiActionHolder; }

    // Casting (.cpp)

    /// Replaces the kinds of trick that the room never lets the player cast.
    void SetForbiddenZodOvodiActionTypes(std::vector<ZodOvodiActionType> types);
    /// A text the player sends: true when it was a trick's command, which then is not said as chat.
    bool ActivateZodOvodiByCommand(const std::string& text);
    void ActivateZodOvodiBySpell(const Spell& spell);
    /// Casts the variant of the spell that fits the player's creature now.
    void ActivateZodOvodiBySpell(const std::string& spellId, const std::string& option = {},
                                 const std::string& command = {});
    /// Casts that trick unless the player, the room or a running trick refuses it now.
    void ActivateZodOvodi(const std::string& zodOvodiId, const std::string& option, const std::string& command);

    /// The spell whose command the text is (or begins with), and that command.
    std::pair<Spell, std::string> GetSpellByCommand(const std::string& command, bool perfectMatching) const;
    Spell GetSpellByZodOvodiId(const std::string& zodOvodiId) const;
    /// Whether the player has learnt the spell, or reached the level that teaches it.
    bool IsAcquiredSpell(const Spell& spell, int homLevel) const;
    /// The kind of the first of the spell's variants that the park can perform.
    ZodOvodiActionType GetZodOvodiActionType(const std::string& spellId) const;
    /// The trick id of the spell's variant for a creature of that level and group: dated variants first, then those
    /// of a group, then higher level requirements; empty when none fits now.
    std::string GetZodOvodiId(const std::string& spellId, int pomletLevel, const std::string& pomletGroupId) const;
    /// The same over the trick rows of the master at that time, of which only those the park can perform count.
    static std::string SelectZodOvodiId(const std::vector<Ref<const ::master::MstZodovodi>>& rows,
                                        const std::function<bool(const std::string&)>& canPerform,
                                        const std::string& spellId, int pomletLevel, const std::string& pomletGroupId,
                                        std::int64_t now);
    static bool IsValidCondition(::trick_enum::ZodovodiVariantConditionType conditionType,
                                 const std::string& conditionValue, int pomletLevel, const std::string& pomletGroupId);
    /// Lights the spell in the footer's trick panel, or puts it out.
    void SetZodOvodiPanelHighlight(const std::string& spellId, bool enable);
    void SetZodOvodiPanelObjectSelection(const std::string& spellId, bool enable);

    // Preparing and queuing (.Creation)

    /// A cast heard from the room, the player's own echo included: prepared now, to be queued by the caller.
    Task<Action> CreateZodOvodiAction(ZodOvodiActionParameters parameters);
    /// A trick already running on a player who was in the room first.
    Task<Action> CreateAlreadyActivatedZodOvodiAction(ZodOvodiActionParameters parameters);
    Task<Action> CreateZodOvodiAction(ZodOvodiActionParameters parameters, bool alreadyActivated);
    /// Whether the trick of that id plays over the whole room.
    bool IsSpotEffectZodOvodi(const std::string& zodOvodiId) const;
    /// Queues a preparation on the room's own queue.
    void AddSpotEffectZodOvodiTask(Task<Action> creation);
    /// A trick message from the room: played on its caster, or over the room when it is a spot effect or the caster
    /// is not here.
    void OnZodOvodiMessageReceived(const std::string& senderMycode, const std::string& parametersJson);
    /// The task that continues, on a newcomer's screen, a trick already running on a player; none for a text that
    /// does not read.
    Ref<ParkTaskBase> CreateAlreadyActivatedZodOvodiTask(const std::string& senderMycode,
                                                         const std::string& parametersJson);
    /// The tricks that a player in view tells run on it, once the room was found again after a break: those that do
    /// not run here, cast while the room heard nothing, go on here too; those that run here already go on as they are.
    void ResumeTricksOf(ParkPlayer& player, const std::vector<std::string>& parametersJsons);

    // The running set (.Running)

    /// The own player; its avatar's joins change which spells can be cast.
    void SetSelfPlayer(Ref<ParkPlayer> player);
    /// Recomputes the kinds that cannot be cast now and marks the footer's spells accordingly.
    void RefreshSpellTriggerInteractable();
    std::vector<Action> GetRunningZodOvodiActions(const std::string& mycode) const;
    std::vector<Action> GetRunningZodOvodiActions(const std::string& mycode, ZodOvodiActionType type) const;
    std::vector<Action> GetRunningZodOvodiActions(ZodOvodiActionType type) const;
    std::vector<Action> GetRunningZodOvodiActionsByZodOvodiId(const std::string& zodOvodiId) const;
    /// The texts of the player's running tricks that newcomers must start too, without their commands.
    std::vector<std::string> GetRunningSharableZodOvodiActionParameters(const std::string& mycode) const;
    bool RunningZodOvodiExists(const std::string& mycode, ZodOvodiActionType type) const;
    bool RunningZodOvodiExists(ZodOvodiActionType type) const;
    const std::vector<ZodOvodiActionType>& BlockedZodOvodiActionTypes() const { return blockedZodOvodiActionTypes; }

    /// What the room may not do while one of the player's own tricks runs.
    bool CanMovePomlet(const ParkPlayer& player) const;
    bool CanLiftPomlet(const ParkPlayer& player) const;
    bool CanLiftHom(const ParkPlayer& player) const;
    bool CanResetPosition(const ParkPlayer& player) const;
    bool CanAreaChange(const ParkPlayer& player) const;
    bool CanOpenBioRecord(const std::string& mycode) const;

    void OnLiftHom(const ParkPlayer& player) { OnLiftCreature(player); }
    void OnLiftPomlet(const ParkPlayer& player) { OnLiftCreature(player); }
    void OnReleaseHom(const ParkPlayer& player) { OnReleaseCreature(player); }
    void OnReleasePomlet(const ParkPlayer& player) { OnReleaseCreature(player); }

    /// A chat text said in the room: true when it set off a planted word, and the room then shows no balloon.
    bool CheckWordsBomb(const std::string& mycode, const std::string& text);
    bool CheckWordsBomb(const ZodOvodiAction& action);
    /// A player's answer to a running trick.
    void OnReactionMessageReceived(const std::string& senderMycode, const std::string& parametersJson);

    /// Replays, for a player who came in, the room-wide tricks still running and the objects lying in the area.
    void SetupSpotEffectZodOvodi(const ::chatspot::SpotState* spotState);
    void SetupAreaState(const ::chatarea::AreaState* areaState);
    /// The room found again after its streams broke is about to be heard again: what lies in it as heard until now is
    /// what the room's state, read once the room is heard, says is gone or not.
    void HearAgain();
    /// The room's state read anew once the room found again is heard: what was picked up or went meanwhile goes, what
    /// was laid meanwhile is laid, and the weather still running shows, each once. What the room told since it was
    /// heard again stands as told.
    void ResumeRoomState(const ::chatspot::SpotState* spotState, const ::chatarea::AreaState* areaState);
    std::optional<ZodOvodiActionParameters> GetAreaStateParameters(const ::master::ClientItemMst* item,
                                                                   const ::chatarea::AreaStateEntry& entry) const;
    std::optional<ZodOvodiActionParameters>
    GetAreaStateDefaultParameters(const ::chatarea::AreaStateEntry& entry) const;

    /// Ends every running trick and the room's queue; the room unloads.
    void Dispose();
    std::string GetSpotTaskQueueStateString() const;
    std::string GetActiveZodOvodiString() const;

protected:
    /// A fresh copy of a trick template, which itself never runs.
    virtual Action InstantiateZodOvodiAction(const ZodOvodiAction& prototype);
    virtual std::vector<Ref<PotCellObject>> GetCreaturesForScale() const;
    virtual void ActivateFlowerZodOvodi(const std::string& zodOvodiId, const std::string& command);
    virtual void ActivateCupidArrowZodOvodi(const std::string& zodOvodiId, const std::string& command);
    virtual Ref<ParkPlayer> GetTargetPlayerForCupidArrow(const Ref<PotObject>& selected) const;
    virtual std::vector<Ref<PotObject>> GetCupidArrowTarget() const;

    /// What a room of another kind needs of the handler for its own rules.
    const Room& GetRoom() const { return room; }
    Ref<ParkPlayer> SelfPlayer() const;
    const std::string& OwnMycode() const;
    void SendWithEcho(const ZodOvodiActionParameters& parameters);

private:
    /// Why the gate turns a cast down; `None` lets it through.
    enum class Refusal { None, Silent, MembersOnly };

    Refusal CheckActivation(const std::string& zodOvodiId, ZodOvodiActionType type) const;
    void Dispatch(ZodOvodiActionType type, const std::string& zodOvodiId, const std::string& option,
                  const std::string& command);
    void ActivateLogZodOvodi(const std::string& zodOvodiId);
    std::string SpellIdOf(const std::string& zodOvodiId) const;
    /// The own creature's uid; empty without one.
    std::string SelfPomletUid() const;

    void SendWithoutEcho(const ZodOvodiActionParameters& parameters);
    /// Sends and waits for the server to return the message or refuse it; hears (success, the error's text).
    void SendConfirmed(const ZodOvodiActionParameters& parameters, Callback<void(bool, std::string)> onResult);

    // .Interactive
    void ActivateSleepZodOvodi(const std::string& zodOvodiId, const std::string& command,
                               const ZodOvodiAction& prototype);
    void ActivateScaleZodOvodi(const std::string& zodOvodiId, PotCellObject::ScaleStatusType edge, bool bigger,
                               const std::string& command);
    void ActivateWordsBombZodOvodi(const std::string& zodOvodiId, const std::string& command,
                                   const ZodOvodiAction& prototype);
    void ActivateTeachZodOvodi(const std::string& zodOvodiId, const std::string& command,
                               const ZodOvodiAction& prototype);
    void ActivateTimeZodOvodi(const std::string& zodOvodiId, const std::string& command,
                              const ZodOvodiAction& prototype);
    Task<> ActivateVerEraZodOvodi(std::string zodOvodiId, std::string command);
    void ActivateKeyZodOvodi(const std::string& zodOvodiId, const std::string& command);
    void StartPotObjectSelection(const std::string& spellId, std::vector<Ref<PotObject>> targets,
                                 Callback<void(const Ref<PotObject>&)> onSelect);
    void OpenTextInput(int maxCharCount, const std::string& description, TextInputCompleted onCompleted);
    void OpenNumberInput(int minNumber, int maxNumber, const std::string& description, TextInputCompleted onCompleted);
    Task<> SendVerEra(std::string zodOvodiId, std::string command, int amount, Ref<GlobalHeader> header);

    // .Creation
    Task<Action> SetupZodOvodiAction(Action action, ZodOvodiActionParameters parameters, bool alreadyActivated);
    Ref<ZodOvodiActionRoom> MakeActionRoom();

    // .Running
    /// The trick that shows an object lying in the area; none for an entry that is no object the room can show.
    std::optional<ZodOvodiActionParameters> AreaObjectParameters(const ::chatarea::AreaStateEntry& entry) const;
    /// Queues the trick that lays an object of the area, and notes its entry as heard.
    void LayAreaObject(ZodOvodiActionParameters parameters);
    void OnActiveZodOvodiAction(ZodOvodiAction& action);
    void OnInactiveZodOvodiAction(ZodOvodiAction& action);
    void RemoveRunningZodOvodiAction(const ZodOvodiAction& action);
    /// Disposes the running copies that pass the test, walking a copy of the list.
    void DisposeRunning(const std::function<bool(const ZodOvodiAction&)>& test);
    bool AnyOwnRunning(const ParkPlayer& player, bool (ZodOvodiAction::*flag)() const) const;
    void OnLiftCreature(const ParkPlayer& player);
    /// The entries of the objects heard of, whether or not they lie yet, and of those that lie.
    std::set<std::string> KnownEntryIds() const;
    void OnReleaseCreature(const ParkPlayer& player);

    Room room;
    Ref<const ZodOvodiActionHolder> zodOvodiActionHolder;
    Ref<ZodOvodiActionRoom> actionRoom;
    /// The copies' nodes stand under it while they live.
    Ref<Node> actionRoot;
    Weak<ParkPlayer> selfPlayer;
    ScopedSubscription selfAttachWatch;
    Ref<ParkTaskProcessor> spotTaskProcessor;
    std::vector<Action> runningZodOvodiActionList;
    std::vector<ZodOvodiActionType> blockedZodOvodiActionTypes;
    std::vector<ZodOvodiActionType> forbiddenZodOvodiActionTypes;
    /// The entries of every object that a trick heard from the room or the room's state lays, whether or not it lies
    /// yet: a pile still being dropped is heard of before it lies.
    std::set<std::string> heardEntryIds;
    /// Those that were heard of or lay when the room found again was about to be heard again, which the room's state
    /// read next weighs.
    std::optional<std::set<std::string>> heardBeforeHearingAgain;
    bool disposed = false;
};

} // namespace Verant::Pomlet::Park
