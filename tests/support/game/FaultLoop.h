#pragma once

#include "support/game/GameJourney.h"

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scenes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stored {
class StreetStoreSales;
} // namespace stored

namespace Engine {
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class IUserModel;

inline constexpr const char* Apple = "8000-1-001-FO";
inline constexpr const char* BasicShirt = "0-0-000-F";
/// What the food shop's first row, an apple, costs.
inline constexpr std::int64_t ApplePrice = 30;
/// The GP that one present hands a friend.
inline constexpr std::int64_t PresentGp = 10;
/// How long one run may take to reach its goal, fault and all, before the screen counts as stuck.
inline constexpr double RunSeconds = 90;
/// Of the calls on the way, ./test fails every this many.
inline constexpr std::size_t SampleStride = 9;

/// A way through the game whose every call fails in turn, by an error status, by a dropped connection and by an
/// answer lost after the server acted; each run must still reach the way's goal from the screens the game leaves it
/// on, the server must have done each act exactly once, and after the next sign-in the game must hold what the server
/// holds. A way starts on an empty device; its calls are those from the moment it says it begins, so that a way that
/// starts past the sign-up leaves the sign-up's calls to the way that plays it.
/// POMLET_FAULT_STRIDE=1 tries every call (N every Nth), and POMLET_FAULT_CALL only the calls that it lists ("7",
/// "20-30", "3,9,41-54"); without either a sample is tried. POMLET_FAULT_CALLS=FILE gives programs that share the runs
/// one list of calls: the first, which finds no such file, writes its clean run's calls there and tries none; the
/// others read them.
class FaultLoop : public GameJourney, public ::testing::WithParamInterface<int> {
public:
    /// A way for a call to fail: before the server acts, by an error status or a dropped connection, or after it acted
    /// and saved, by an answer that is lost on its way back and that the game tries again.
    enum class Failure { Status, Drop, LostAnswer };

    /// The calls of a run, as the sandbox logged them: gRPC methods only, with how often each came before.
    struct Call {
        std::string path;
        int earlier = 0;
    };

protected:
    /// Whether a popup that comes up while a tap waits for its target ends the wait: it does, unless the target is on
    /// the popup.
    enum class Popups { Stop, Wait };

    /// Before each run's game starts on its empty device: what the servers must be for the way, such as their clock.
    virtual void BeforeTheGame() {}
    /// From the start of the game on an empty device to where the way's calls begin to fail.
    virtual void Begin() {}
    /// Forgets what the last run did, once the way has begun.
    virtual void ResetRun() = 0;
    virtual bool AtTheGoal() = 0;
    virtual const char* NextGoal() const = 0;
    /// One step along the way from the screen shown, once no curtain, popup or title stands in front.
    virtual void StepOn() = 0;
    /// What the game must hold after the next sign-in, besides the wallet and the belongings, and what the server must
    /// have done once.
    virtual void ExpectTheWayHeld(std::string_view run, const IUserModel& model) = 0;
    /// The calls that the sample of ./test tries whatever its stride, by the end of their paths.
    virtual std::vector<std::string_view> KeyCalls() const = 0;
    /// How many tests ./test spreads the way's sample over.
    virtual int SampleShares() const { return 2; }

    /// Plays the way from where it began to the goal, recovering from whatever the game shows. Fails the test, with
    /// what stood in the way, when the goal is not reached in time.
    bool PlayToTheGoal(std::string_view run);

    /// One step along the way, from the screen that is shown. A step that does not take leaves a note of why, and the
    /// next round looks again.
    void Act();

    /// Somewhere off the way, or on it half-way: waits a little, then goes back.
    void Wander();

    /// From the island, through the visit menu, to the island of a friend: Mimi's, who is every player's.
    void VisitAFriend();

    /// On the friend list: the choice button on the row of the friend of that name, once the row shows.
    void ChooseFriend(std::string_view name);

    /// The sales of the street store of that id standing now, whose stock every player shares: a way that buys there
    /// clears them as each run begins, so that no run finds the goods sold out by the runs before.
    void WithTheStoreSales(std::string_view storeId, FunctionRef<void(stored::StreetStoreSales&)> act);

    /// How many of a product the street store of that id sold since its sales were cleared.
    int SoldAt(std::string_view storeId, const std::string& product);

    /// Whether a curtain or the connecting indicator says that the game is on its way somewhere.
    static bool IsInTransit();

    bool IsLoading();

    /// Whether a failure's popup stands in front: a tap meant for the screen below would wait in vain.
    bool PopupShown() { return (IsShown("okButton") || IsShown("yesButton")) && !ShowsOwnDialog(); }

    /// Whether the buttons shown are those of one of the way's own screens, such as a confirmation, rather than of a
    /// failure's popup: the way answers them itself.
    virtual bool ShowsOwnDialog() { return false; }

    /// Closes a popup that a failure opened, taking the way that tries again where there is one.
    bool DismissPopup();

    /// Taps the target once a touch reaches it, it takes taps and it holds still, and says whether it did.
    bool TapWhenStill(std::string_view target, Popups popups = Popups::Stop);
    bool TapWhenStill(Node& node);
    bool TapWhenStill(FunctionRef<std::optional<Vec2>()> touchPoint, std::string_view what, Popups popups);
    /// Taps a text field as `TapWhenStill` does and types over what it holds, as `Type` does; a failure's popup that
    /// comes up meanwhile, over the field, has it give way, and says so with false, where a plain `Type` would wait on
    /// the covered field until its time ran out.
    bool TypeWhenStill(std::string_view field, const std::string& text);

    /// Where a touch reaches the target, once the target takes taps; `reached` is the node of the target found there.
    std::optional<Vec2> TappablePointOf(std::string_view target, Ref<Node>* reached = nullptr);

    /// Taps the button of that name that a touch reaches, as `TapWhenStill` does, and waits until that button is gone
    /// or covered, such as by a question that it asks in a popup. A wait for the name alone would go on while a screen
    /// behind shows a button of the same name.
    bool TapAndWaitGone(std::string_view button, double seconds, Popups popups = Popups::Wait);

    /// Whether a control takes taps: one that the game greys out for a while, such as a receipt's OK while its rows
    /// count up, or holds back as a player would find, such as photo mode's shutter while the visitor lands, lets them
    /// pass unheard.
    bool TakesTaps(const Node& node);

    /// Taps a shown text that reads exactly this once a touch reaches it and it holds still, and says whether it did.
    bool TapTextWhenStill(std::string_view text);

    /// The node of a shown text that reads exactly this.
    static Ref<Node> TextNode(std::string_view text);

    /// The first screen of that kind that is open.
    template<typename Layer>
    static Ref<Layer> Open()
    {
        for (const Ref<Layer>& layer : Scenes::FindAll<Layer>())
            if (layer->IsActiveAndEnabled())
                return layer;
        return nullptr;
    }

    /// Plays the way clean, then once for each call chosen and each way to fail it.
    void RunTheLoop();

    /// Signs in again on the same device and compares what the game holds with what the server holds.
    void ExpectTheGameToHoldWhatTheServerHolds(std::string_view run);

    /// The game's gRPC calls of the sandbox's log, in order, each counted among every call of its method: those of
    /// another player whom the way acts as count too, since a fault strikes the calls in the order they come. A stream
    /// of requests is one call, struck at its first.
    std::vector<Call> LoggedCalls();

    /// Acts as another player, whose calls are left out of the way's. The game's own calls go on meanwhile on their
    /// threads, under the headers that its calls before carried: those stay the game's.
    void AsAnother(FunctionRef<void()> act);

    /// Starts from an empty device, as a player who has never played.
    void StartAfresh();

    /// Which share of the runs this test takes, and of how many: the sample's share that the test stands for, or in a
    /// long run the one that POMLET_FAULT_SHARD gives the whole program.
    std::pair<int, int> Shard() const;

    /// The headers of the calls made as another player.
    std::set<std::string> othersHeaders;
    /// What stood in the way last, for the message of a run that got stuck.
    std::string lastTrouble;
    int attempt = 0;
    int idleRounds = 0;
    /// The popups of failures that the run came across.
    int popupsSeen = 0;
    std::string lastPopup;
};

} // namespace Verant::Pomlet
