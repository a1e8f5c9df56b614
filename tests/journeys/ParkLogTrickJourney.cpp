#include "support/game/ParkGameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "engine/ui/controls/ScrollView.h"
#include "master/trick_master.pb.h"
#include "sandbox/services/ChatRoomLog.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

using Park::ParkChatLogHandler;
using Park::ParkHandlerBase;
using Park::ParkScene;
using Park::ZodOvodiActionHandler;
using Park::ZodOvodiActionType;

class ParkLogTrickJourney : public ParkGameJourney {
protected:
    Ref<ParkScene> EnterThePark()
    {
        const Ref<ParkScene> park = ParkGameJourney::EnterThePark();
        // The room's first messages come and the footer comes to rest.
        Advance(1);
        return park;
    }

    /// A day of the room's talk before the player came, as the residents said it, oldest first.
    void SeedLog(const std::string& roomId, int count)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::ChatRoomLog log(context, roomId);
            for (int index = 0; index < count; ++index) {
                ::chatlog::CommentInfo comment;
                comment.set_comment_id("seed-" + std::to_string(index));
                comment.set_message("けさのはなし " + std::to_string(index));
                comment.set_create_time(1'778'860'000'000 + index * 600'000);
                comment.mutable_user_info()->set_mycode("KUMO0003");
                comment.mutable_user_info()->mutable_hom()->set_name("クモ");
                log.Append(std::move(comment));
            }
        });
    }

    /// Whether the server keeps the line in the room's log, as once it has heard it over the speaker's stream.
    bool Logged(const std::string& roomId, const std::string& text)
    {
        bool found = false;
        sandbox.Edit([&](Sandbox::Context& context) {
            found = std::ranges::any_of(Sandbox::ChatRoomLog(context, roomId).Comments(),
                                        [&](const auto& comment) { return comment.message() == text; });
        });
        return found;
    }

    /// Taps the log's spell in the footer's trick panel, as a player does.
    void CastTheLogTrick()
    {
        TapText("/log");
        Advance(0.5);
    }

    static bool LogSpellLit(Park::ParkFooterLayerBase& footer)
    {
        const auto item = footer.ZodOvodiPanel().GetItem("spell-log").As<Park::ParkFooterZodOvodiPanelItem>();
        return item && item->IsHighlighted();
    }

    static int Said(const Park::ParkChatLogLayer& layer, const std::string& text)
    {
        const auto& list = layer.ListController();
        int count = 0;
        for (int index = 0; index < list.RowCount(); ++index)
            count += list.Row(index).CommentInfo->message() == text ? 1 : 0;
        return count;
    }
};

TEST_F(ParkLogTrickJourney, TheLogTrickOpensTheRoomsTalkToScrollBackAndClosesItAgain)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string roomId = room.RoomId();
    SeedLog(roomId, 60);

    // Another player comes in and speaks, with tags that stay text.
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    ASSERT_EQ(mimi.RoomId(), roomId);
    mimi.Say("<b>やっほー</b>");
    RunUntil([&] { return Logged(roomId, "<b>やっほー</b>"); }, "Mimi's line in the room's log");

    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    const Ref<Park::ParkFooterLayerBase> footer = room.GetParkFooter();
    ASSERT_TRUE(log && footer);
    EXPECT_FALSE(log->IsActivated());

    // The log's spell is among the player's tricks; cast, it opens the log on the newest lines and lights up while
    // the log is open.
    CastTheLogTrick();
    Screenshot("trick-panel");
    ASSERT_TRUE(log->IsActivated());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return layer->ListController().RowCount() == 50; }, "the newest page of the log");
    EXPECT_TRUE(LogSpellLit(*footer));
    EXPECT_EQ(Said(*layer, "<b>やっほー</b>"), 1) << "the other player's line";
    EXPECT_EQ(Said(*layer, "けさのはなし 59"), 1) << "the resident's latest";
    Advance(0.5);
    EXPECT_TRUE(ShowsText("<b>やっほー</b>")) << "shown as typed";
    Screenshot("open");

    // Drawn down past its oldest line, it brings back the morning's first words.
    layer->ListController().ScrollRect().ScrollToTop();
    Advance(0.2);
    Drag("scroll", {0, -400});
    RunUntil([&] { return Said(*layer, "けさのはなし 0") == 1; }, "the oldest line");
    Advance(0.5);
    Screenshot("scrolled-back");

    // Cast again, it closes the log and the spell goes dark.
    CastTheLogTrick();
    EXPECT_FALSE(log->IsActivated());
    EXPECT_FALSE(LogSpellLit(*footer));
    Advance(0.5);
    EXPECT_FALSE(log->GetIsLogOpen());
    Screenshot("closed");
}

TEST_F(ParkLogTrickJourney, TheLogTrickWaitsWhileACreatureIsCarriedAndWhereTheRoomForbidsIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    const Ref<Park::ParkFooterLayerBase> footer = room.GetParkFooter();
    ASSERT_TRUE(log && footer);
    bool carrying = true;
    const auto tricks = Make<ZodOvodiActionHandler>(
        room.AppHandlers(), ZodOvodiActionHandler::Room{
                                .viewChatLogHandler = log,
                                .getSelfPlayer = {park, [&room] { return room.Players().Self(); }},
                                .isDraggingCreature = {park, [&carrying] { return carrying; }},
                                .getFooter = {park, [&room] { return room.GetParkFooter(); }},
                            });

    tricks->ActivateZodOvodiBySpell("spell-log");
    EXPECT_FALSE(log->IsActivated()) << "refused while the creature is carried";
    carrying = false;

    // A room that forbids the log greys its spell out and refuses it, until it allows it again.
    const auto logSpell = [&] { return footer->ZodOvodiPanel().GetItem("spell-log"); };
    tricks->SetForbiddenZodOvodiActionTypes({ZodOvodiActionType::Pair, ZodOvodiActionType::Log});
    EXPECT_FALSE(logSpell()->IsInteractable());
    EXPECT_TRUE(footer->ZodOvodiPanel().GetItem("spell-001")->IsInteractable());
    tricks->ActivateZodOvodiBySpell("spell-log");
    EXPECT_FALSE(log->IsActivated()) << "refused where the room forbids it";
    Advance(0.5);
    Screenshot("forbidden");
    tricks->SetForbiddenZodOvodiActionTypes({});
    EXPECT_TRUE(logSpell()->IsInteractable());
    tricks->ActivateZodOvodiBySpell("spell-log");
    EXPECT_TRUE(log->IsActivated());
}

TEST_F(ParkLogTrickJourney, AMembersFirstTrickIsNotOfferedToOthersAndSaysWhyWhenCastAnyway)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& spell : *context.EditWorld<::master::GetMstZodovodiSpellListReply>("masters/trick-spells")
                                .mutable_mst_zodovodi_spell_list())
            if (spell.mst_zodovodi_spell_id() == "spell-log") {
                spell.set_spell_type(::trick_enum::VOX);
                spell.set_vox_precede_end_at(JourneyDate.UnixMilliseconds() + 86'400'000);
            }
    });
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    EXPECT_FALSE(room.GetParkFooter()->ZodOvodiPanel().GetItem("spell-log"))
        << "not offered to a player outside the club";

    const auto tricks = Make<ZodOvodiActionHandler>(
        room.AppHandlers(), ZodOvodiActionHandler::Room{
                                .viewChatLogHandler = log,
                                .getSelfPlayer = {park, [&room] { return room.Players().Self(); }},
                                .getFooter = {park, [&room] { return room.GetParkFooter(); }},
                            });
    tricks->ActivateZodOvodiBySpell("spell-log");
    WaitForText("V.O.X.クラブ会員さま先行配布技につきお使いいただくことができません");
    Screenshot("members-first");
    EXPECT_FALSE(log->IsActivated());
}

} // namespace
} // namespace Verant::Pomlet
