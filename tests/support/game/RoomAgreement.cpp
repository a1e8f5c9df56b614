/*
 * Compares a park room as the game shows it with the same room in the sandbox's state, and words
 * the first difference found. Both sides are gathered into ordered sets of codes and entry ids,
 * then checked in turn: whether the player has joined, whether the others are ready, who is there,
 * and what lies there. A test can ask repeatedly until the answer is empty.
 */
#include "support/game/RoomAgreement.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "engine/core/Format.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/account.pb.h"

#include <set>

namespace Verant::Pomlet {

namespace {

// The set hands out its names sorted, so equal contents read the same: B and A give "A, B". An
// empty set gives "none", which keeps the sentence readable.
std::string Joined(const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "none" : joined;
}

} // namespace

std::string DifferenceFromTheServer(Sandbox::Server& server, const Park::ParkHandlerBase& room, std::uint64_t mid)
{
    std::set<std::string> seated;
    std::set<std::string> lying;
    bool joined = false;
    std::set<std::string> shown;
    std::string waiting;
    server.Edit([&](Sandbox::Context& context) {
        const Sandbox::Park::ParkRoom* kept = Sandbox::Park::FindRoom(context, room.RoomId());
        // Leaves only the lambda. `joined` is then still false, so a room that the server does not
        // have is reported as the game not being back yet.
        if (!kept)
            return;
        // The player's own seat tells only whether a stream is open on it and never enters the
        // comparison. Another's seat counts unless it has `keptUntil` set, as a seat held for
        // somebody who is away.
        for (const auto& seat : kept->seats) {
            if (seat.mid == mid)
                joined = seat.stream != 0;
            else if (!seat.keptUntil)
                seated.insert(Sandbox::Player(context, seat.mid).Mycode());
        }
        for (const auto& entry : kept->state)
            if (entry.has_object_entry())
                lying.insert(entry.entry_id());
        // The characters of the room's island are shown and never seated: only players are compared.
        for (const Ref<Park::ParkPlayer>& player : room.Players()) {
            const std::string& code = player->MyCode();
            if (player->Self() ||
                !context.FindPlayer([&](const stored::Account& account) { return account.mycode() == code; }))
                continue;
            shown.insert(code);
            // Remembers one code, the last unready player met; one is enough to hold the verdict
            // back.
            if (!player->Ready())
                waiting = code;
        }
    });
    // The passing states come before the real comparisons, since a room still joining or loading
    // would differ for that reason alone.
    if (!joined)
        return "the game is not back in the room yet";
    if (!waiting.empty())
        return waiting + " is not ready yet";
    std::set<std::string> lies;
    // Without an object handler the room counts as showing nothing, which agrees with the server
    // only if nothing lies there.
    if (const Ref<Park::ParkAreaStateObjectHandler>& objects = room.GetAreaStateObjectHandler())
        for (const Park::AreaStateObjectInfo& object : objects->Objects())
            lies.insert(object.entryId);
    if (shown != seated)
        return Format("the server seats {0}, the room shows {1}", Joined(seated), Joined(shown));
    if (lies != lying)
        return Format("the server keeps {0} lying, the room {1}", Joined(lying), Joined(lies));
    return {};
}

} // namespace Verant::Pomlet
