#include "support/game/ParkGameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/park/zodovodi/action/GhostEffectComponent.h"
#include "app/park/zodovodi/action/GiftBox.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/ui/OthersText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// Tricks as players cast them in the park, and as the room shows them to another player.
class ParkTrickKindsJourney : public ParkGameJourney {
protected:
    /// The trick effects shown in the park now, by their template's name.
    static std::vector<std::string> ShownEffects(const ParkScene& park)
    {
        std::vector<std::string> names;
        for (const auto& effect : park.GetNode().GetAllInChildren<Park::ZodOvodiActionEffectComponent>())
            names.push_back(effect->GetNode().Name());
        return names;
    }

    static bool Shows(const ParkScene& park, std::string_view name)
    {
        return std::ranges::count(ShownEffects(park), std::string(name)) > 0;
    }

    /// Whether a text of the world's canvases, such as a sign's, reads exactly this.
    static bool ShowsWorldText(const ParkScene& park, std::string_view text)
    {
        const auto texts = park.GetNode().GetAllInChildren<Text>();
        return std::ranges::any_of(texts, [&](const Ref<Text>& shown) { return shown->GetText() == text; });
    }

    static Ref<Park::GiftBox> ShownBox(const ParkScene& park) { return park.GetNode().GetInChildren<Park::GiftBox>(); }
};

TEST_F(ParkTrickKindsJourney, ABalloonCastFromTheFooterRisesOverTheCasterAndGoesAgain)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);

    // The footer's trick panel, drawn out to its full height, holds the spells past the first row.
    Tap("spellSwitch");
    Advance(0.6);
    TapText("ふわふわ");
    RunUntil([&] { return Shows(*park, "balloon_h"); }, "the balloons over the avatar");
    Advance(0.6);
    Screenshot("balloons");
    const std::vector<std::string> heard = mimi.HeardUntilNow();
    EXPECT_TRUE(std::ranges::any_of(heard, [](const std::string& line) { return line.starts_with("/ht "); }))
        << "the other player hears the trick";
    RunUntil([&] { return ShownEffects(*park).empty(); }, "the balloons' end", 10);
}

TEST_F(ParkTrickKindsJourney, AnotherPlayersGiftOpensOnOurTapAndGivesTheCreatureBack)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);
    ParkHandlerBase& room = *park->Handler();
    mimi.StandAt({30, 26, 0}, {34, 27, 0});
    RunUntil(
        [&] {
            const Ref<Park::ParkPlayer> shown = room.Players().Get(mimi.Player().Mycode());
            return shown && shown->Pomlet() && shown->Ready() && room.Players().IsSelfReady();
        },
        "the guest's pair");
    const Ref<Park::ParkPlayer> guest = room.Players().Get(mimi.Player().Mycode());

    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        mimi.Player().Mycode(), Park::ZodOvodiActionParameters::CreateForGift("trick-gift", mimi.Player().Mycode(), "",
                                                                              guest->Pomlet()->PomletUid(), 31337)
                                    .ToJson()));
    RunUntil([&] { return ShownBox(*park) && ShownBox(*park)->IsIdleState(); }, "the box on the guest's creature");
    Advance(0.5);
    Screenshot("box");

    // The room hands a tap on the creature's touch area, which the box has joined, to the creature (the park's
    // players' journey taps it through the screen); the trick answers it by asking everyone to open the box.
    guest->Pomlet()->OnTap();
    RunUntil([&] { return !ShownBox(*park) || !ShownBox(*park)->IsIdleState(); }, "the box opening", 5);
    Advance(1);
    Screenshot("opened");
    RunUntil([&] { return !ShownBox(*park); }, "the creature back", 12);
}

TEST_F(ParkTrickKindsJourney, AnotherPlayersSignShowsTheirWordsAsTypedAndTheirGhostFollowsThem)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);
    ParkHandlerBase& room = *park->Handler();
    mimi.StandAt({30, 26, 0}, {34, 27, 0});
    RunUntil(
        [&] {
            const Ref<Park::ParkPlayer> shown = room.Players().Get(mimi.Player().Mycode());
            return shown && shown->Ready() && room.Players().IsSelfReady();
        },
        "the guest's pair");
    const std::string guest = mimi.Player().Mycode();

    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        guest, Park::ZodOvodiActionParameters::CreateForTeach("trick-teach", guest, "", "<b>よろしく</b>").ToJson()));
    RunUntil([&] { return Shows(*park, "teach_board"); }, "the guest's sign");
    // The sign stands some seconds and goes, and the ghost's face below comes in the machine's time: its words are read
    // while it stands.
    RunUntil([&] { return ShowsWorldText(*park, OthersText("<b>よろしく</b>")); },
             "another player's words on the sign, as typed");
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        guest, Park::ZodOvodiActionParameters::CreateForGhost("trick-ghost", guest, "", 2024).ToJson()));
    RunUntil([&] { return static_cast<bool>(park->GetNode().GetInChildren<Park::GhostEffectComponent>()); },
             "the guest's ghost");
    // Its face, which the cast's seed picks, comes from a bundle of its own.
    RunUntil(
        [&] {
            const auto ghost = park->GetNode().GetInChildren<Park::GhostEffectComponent>();
            const Ref<Node> face = ghost ? ghost->GetNode().FindDescendant("face") : nullptr;
            const Ref<SpriteRenderer> renderer = face ? face->Get<SpriteRenderer>() : nullptr;
            return renderer && renderer->GetSprite();
        },
        "the ghost's face");
    Advance(1);
    Screenshot("sign-and-ghost");
}

} // namespace
} // namespace Verant::Pomlet
