/*
 * Turns trick parameters, made locally or received as JSON, into prepared copies of the matching
 * template and puts them in a queue. Each creation looks up the prototype, instantiates it, gives
 * it the room's callbacks and awaits its `Setup`; a copy that fails is disposed and the result is
 * null. Live messages go to the caster's queue or the spot queue, while tricks that were already
 * running are made with a flag that says so. The handler listens to a copy only once it is ready.
 * `disposed` is tested before a creation starts and again after the wait.
 */
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "app/master/MasterHandler.h"
#include "app/master/tricks/ZodOvodiMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionTask.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/sound/ISoundHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "master/trick_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// The lifetime of a trick whose cast says none, when its master row has none either.
constexpr int DefaultDurationSeconds = 10;

// The kinds listed here are cast but have no effect to run, so `CreateZodOvodiAction` gives null
// for them before any copy is made.
bool IsRunnable(ZodOvodiActionType type)
{
    return type != ZodOvodiActionType::None && type != ZodOvodiActionType::Join && type != ZodOvodiActionType::Photo &&
           type != ZodOvodiActionType::Log;
}

} // namespace

// Gathers what a kind may use of the room into one object, which `SetupZodOvodiAction` passes to
// each `Setup`. Some callbacks are wrapped so that an unset one gives an empty result; those
// assigned directly, such as `getFooter`, may be unset, and their users have to check.
Ref<ZodOvodiActionRoom> ZodOvodiActionHandler::MakeActionRoom()
{
    const auto made = Make<ZodOvodiActionRoom>();
    made->sceneTransform = room.sceneTransform;
    made->mainCamera = room.mainCamera;
    made->layerHandler = &LayerHandler();
    made->areaStateObjectHandler = room.areaStateObjectHandler;
    made->holder = zodOvodiActionHolder;
    made->islandId = room.roomData.IslandId;
    made->ownMycode = OwnMycode();
    made->creatureScale = room.creatureScale;
    // The setting is asked once, when this object is made, not at each trick.
    made->enableFoodAnimation = FoodAnimationSettingController(LocalData()).IsFoodAnimationEnabled();
    // Looks at `room.getPlayer` when called, not when made, and returns no player if it is unset.
    made->getPlayer = {this, [this](const std::string& mycode) {
                           return room.getPlayer ? room.getPlayer(mycode) : Ref<ParkPlayer>();
                       }};
    made->getAllPlayers = {
        this, [this] { return room.getAllPlayers ? room.getAllPlayers() : std::vector<Ref<ParkPlayer>>(); }};
    made->getFooter = room.getFooter;
    made->releaseDraggingPomlet = room.releaseDraggingPomlet;
    // The master row decides when there is one: a row with 30 gives 30 seconds, an id without a
    // row gives 10.
    made->getDefaultDurationSeconds = {this, [this](const std::string& zodOvodiId) {
                                           const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
                                           return row ? row->ttl_seconds() : DefaultDurationSeconds;
                                       }};
    made->countRunningZodOvodiActions = {this, [this](const std::string& zodOvodiId) {
                                             return static_cast<int>(
                                                 GetRunningZodOvodiActionsByZodOvodiId(zodOvodiId).size());
                                         }};
    made->getRunningZodOvodiActions = {this,
                                       [this](const std::string& mycode) { return GetRunningZodOvodiActions(mycode); }};
    // Goes straight to the overload with the flag, so a trick that another trick creates adds no
    // entry to the chat log.
    made->createZodOvodiAction = {this, [this](ZodOvodiActionParameters parameters, bool alreadyActivated) {
                                      return CreateZodOvodiAction(std::move(parameters), alreadyActivated);
                                  }};
    made->sceneLoadObservable = room.sceneLoadObservable;
    made->sceneUnloadObservable = room.sceneUnloadObservable;
    made->playerLeaveObservable = room.playerLeaveObservable;
    return made;
}

Task<ZodOvodiActionHandler::Action> ZodOvodiActionHandler::CreateZodOvodiAction(ZodOvodiActionParameters parameters)
{
    // The log gets its entry before the trick is looked up, so even one that turns out not to run
    // is noted. Tricks created as already activated do not pass here.
    if (const Ref<ParkChatLogHandler> log = room.viewChatLogHandler.Lock())
        log->AddNewComment(room.roomData.ChatRoomId, true);
    return CreateZodOvodiAction(std::move(parameters), false);
}

Task<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::CreateAlreadyActivatedZodOvodiAction(ZodOvodiActionParameters parameters)
{
    return CreateZodOvodiAction(std::move(parameters), true);
}

Task<ZodOvodiActionHandler::Action> ZodOvodiActionHandler::CreateZodOvodiAction(ZodOvodiActionParameters parameters,
                                                                                bool alreadyActivated)
{
    // After disposal, or without a holder, no template is looked up; callers then get a finished
    // task holding null, the same as for an id without a template.
    const Ref<ZodOvodiAction> prototype =
        zodOvodiActionHolder && !disposed ? zodOvodiActionHolder->Get(parameters.ZodOvodiIdOrEmpty()) : nullptr;
    if (!prototype || !IsRunnable(prototype->Type()))
        return CompletedTask<Action>(nullptr);
    return SetupZodOvodiAction(InstantiateZodOvodiAction(*prototype), std::move(parameters), alreadyActivated);
}

ZodOvodiActionHandler::Action ZodOvodiActionHandler::InstantiateZodOvodiAction(const ZodOvodiAction& prototype)
{
    // `Instantiate` is given a Ref to a non-const component, hence the cast. The copy is placed
    // under `actionRoot`.
    return Instantiate(Ref<ZodOvodiAction>(const_cast<ZodOvodiAction*>(&prototype)), actionRoot);
}

// Gives the copy its state, awaits its preparation and connects the handler to it. The result is
// null when the copy was dropped, so whoever awaits it has to check.
Task<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::SetupZodOvodiAction(Action action, ZodOvodiActionParameters parameters, bool alreadyActivated)
{
    // The sound callbacks carry this plain pointer and do not own the handler. It may be null, in
    // which case playing and stopping do nothing and the query answers false.
    ISoundHandler* sound = room.soundHandler;
    action->SetCommonParameters(
        room.getPlayer ? room.getPlayer(parameters.ActivatorMycode()) : nullptr, std::move(parameters),
        {this,
         [sound](const std::string& key, bool loop) {
             if (sound)
                 sound->PlaySystemSe(key, loop ? Playback::Loop : Playback::Once);
         }},
        {this,
         [sound](const std::string& key) {
             if (sound)
                 sound->StopSystemSe(key);
         }},
        {this, [sound](const std::string& key) { return sound && sound->IsPlayingSystemSe(key); }}, alreadyActivated,
        {this,
         [this](const ZodOvodiReactionParameters& reaction) {
             // The connection is fetched at each reaction, so one that is absent at that moment
             // means the reaction is not sent.
             if (const Ref<ChatRoomHandler> connection = room.getChatRoomHandler ? room.getChatRoomHandler() : nullptr)
                 connection->SendZodOvodiReaction(OwnMycode(), reaction.ToJson());
         }},
        room.assetHandler, OwnMycode(), room.creatureScale);

    // Starts as false, so a `Setup` that throws counts as not ready without another assignment.
    bool ready = false;
    try {
        ready = co_await action->Setup(actionRoom);
    } catch (const OperationCancelled&) {
        // Cancellation has its own handler ahead of the general one, so it drops the copy without
        // a warning in the log.
        ready = false;
    } catch (const std::exception& error) {
        // What another player sent may not fit the kind; that trick does not run, and nothing else stops.
        Log::Warning("tricks: {0} could not be prepared: {1}", action->Parameters().ZodOvodiIdOrEmpty(), error.what());
    }
    // `disposed` is read again because the handler may have been disposed while `Setup` was
    // awaited.
    if (!ready || disposed) {
        // What the kind made while it prepared goes with it.
        action->Dispose();
        co_return nullptr;
    }
    // Connected only now, so the handler's bookkeeping hears of copies that are handed out. The
    // disposal of a copy dropped above does not reach `OnInactiveZodOvodiAction`.
    action->OnActivate.Connect(this, [this](ZodOvodiAction& activated) { OnActiveZodOvodiAction(activated); });
    action->OnInactivate.Connect(this, [this](ZodOvodiAction& ended) { OnInactiveZodOvodiAction(ended); });
    co_return action;
}

// False for an id without a template, which leaves such a trick to its caster's queue if the
// caster is in the room.
bool ZodOvodiActionHandler::IsSpotEffectZodOvodi(const std::string& zodOvodiId) const
{
    const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder ? zodOvodiActionHolder->Get(zodOvodiId) : nullptr;
    return prototype && prototype->IsSpotEffect();
}

void ZodOvodiActionHandler::AddSpotEffectZodOvodiTask(Task<Action> creation)
{
    spotTaskProcessor->AddTask(Make<ZodOvodiActionTask>(std::move(creation)));
}

// Parameters that cannot be parsed are ignored, as is anything that arrives after disposal.
void ZodOvodiActionHandler::OnZodOvodiMessageReceived(const std::string& senderMycode,
                                                      const std::string& parametersJson)
{
    auto parameters = ZodOvodiActionParameters::CreateFromJson(senderMycode, parametersJson);
    if (!parameters || disposed)
        return;
    // An object that the trick lays is heard of now, before it lies.
    if (const auto entryId = parameters->AdditionalParameters().TryGetEntryId())
        heardEntryIds.insert(*entryId);
    const Ref<ParkPlayer> caster = room.getPlayer ? room.getPlayer(senderMycode) : nullptr;
    // A caster who is not in the room has no queue, so the spot queue takes the trick. This is
    // decided before the next statement moves the parameters away.
    const bool spot = !caster || IsSpotEffectZodOvodi(parameters->ZodOvodiIdOrEmpty());
    Task<Action> creation = CreateZodOvodiAction(std::move(*parameters));
    if (spot)
        AddSpotEffectZodOvodiTask(std::move(creation));
    else
        caster->AddZodOvodiActionTask(Make<ZodOvodiActionTask>(std::move(creation)));
}

// Null means there is nothing to queue, either because the text could not be parsed or because the
// handler is disposed.
Ref<ParkTaskBase> ZodOvodiActionHandler::CreateAlreadyActivatedZodOvodiTask(const std::string& senderMycode,
                                                                            const std::string& parametersJson)
{
    auto parameters = ZodOvodiActionParameters::CreateFromJson(senderMycode, parametersJson);
    if (!parameters || disposed)
        return nullptr;
    // A command is honoured only in a live cast.
    parameters->AdditionalParameters().RemoveCommand();
    return Make<ZodOvodiActionTask>(CreateAlreadyActivatedZodOvodiAction(std::move(*parameters)));
}

// Brings a player's queue in line with the tricks they are said to be running. If A runs here and
// the texts name A and B, only B is queued.
void ZodOvodiActionHandler::ResumeTricksOf(ParkPlayer& player, const std::vector<std::string>& parametersJsons)
{
    // Taken once before the loop, so tasks queued in it do not count as running for later texts.
    const std::vector<Action> running = GetRunningZodOvodiActions(player.MyCode());
    for (const std::string& text : parametersJsons) {
        const auto parameters = ZodOvodiActionParameters::CreateFromJson(player.MyCode(), text);
        if (!parameters)
            continue;
        // Compares the trick ids alone; a running copy with other parameters still counts as seen.
        const bool seen = std::ranges::any_of(running, [&](const Action& action) {
            return action->Parameters().ZodOvodiIdOrEmpty() == parameters->ZodOvodiIdOrEmpty();
        });
        if (const Ref<ParkTaskBase> task = seen ? nullptr : CreateAlreadyActivatedZodOvodiTask(player.MyCode(), text))
            player.AddZodOvodiActionTask(task);
    }
}

} // namespace Verant::Pomlet::Park
