#pragma once

// The park's tricks as the chat server checks and keeps them: a cast is the caster's word only for what it shows, so
// the server checks that the spell is the caster's, takes the droppings it costs, writes the ids of what it leaves,
// keeps the room-wide effects and the objects in the room's state, and pays a pick-up what the state holds, once.

#include "chatgen1/chatspot/chatspot.pb.h"
#include "chatgen1/chatstream/chatstream.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/ParkRules.h"

namespace Sandbox::Park {

/// A "/ht" said in the room: false when it is refused, and the caster has heard why.
bool CastTrick(Call& call, Player caster, ParkRoom& room, ::chatstream::ReceiveMessageStream& message);
/// A "/init" said in the room: false when it puts a figure off the room's ground, which nobody is shown. Of the tricks
/// that it says are running, only those the player could cast now stay, and so do a figure's size and the way the
/// avatar holds its creature only where the player could cast the trick that gives them; in a mass field the avatar
/// stands in the slot of the player's own seat.
bool CheckArrival(Call& call, Player player, const ParkRoom& room, ::chatstream::ReceiveMessageStream& message);
/// The words of the spell that a cast taken in the room said, as the trick panel shows them in every language, for the
/// room's log; empty for one that only brings a figure back to its usual size, which the game sends for everybody.
std::string SpellSaid(Context& context, const ::chatstream::ReceiveMessageStream& cast);
/// A "/ht_react" said in the room: false unless it opens the gift of a player who sits in the room, the only trick that
/// a reaction reaches; what it carries on is rewritten as the game writes it.
bool TakeReaction(Call& call, const ParkRoom& room, ::chatstream::ReceiveMessageStream& message);
/// A "/obj_pu" said in the room: false when there is nothing to pick up, and the player has heard so.
bool PickUp(Call& call, Player player, ParkRoom& room, const ::chatstream::ReceiveMessageStream& message);
/// A player says goodbye: the secret room's key that the player left goes too, and the leave says so; a leave names
/// no other key, whatever the goodbye said.
void LeaveWithKey(Call& call, Player player, ParkRoom& room, ::chatstream::ReceiveMessageStream& message);
/// Whether the player's key lies in the room.
bool HoldsKeyOf(const ParkRoom& room, const std::string& mycode);
/// Takes the player's key from the room, and with it the way into its room; gives the key's entry, or empty.
std::string TakeKey(Call& call, Player player, ParkRoom& room);
/// The room-wide tricks still running in the room.
void FillSpotState(Context& context, const ParkRoom& room, ::chatspot::SpotState& state);
/// The same as the reader is shown them: none that a player who blocks the reader cast.
void FillSpotState(Context& context, const ParkRoom& room, const Player& reader, ::chatspot::SpotState& state);
/// Whether something that a pick-up pays for lies in the room, such as droppings that their caster paid for.
bool HoldsPickUps(const ParkRoom& room);
/// For a room that goes for good: what its pick-ups hold goes back to whoever left them, and they go, once that is
/// saved.
void ReturnPickUps(Call& call, ParkRoom& room);
/// A street area that a player comes into while nobody sits there finds a mystery food lying in it, for the first to
/// pick it up, unless one lies there already or the last was picked up only a short while ago. Told to nobody: who
/// comes in reads it in the room's state.
void OfferMysteryFeed(Context& context, ParkRoom& room);
/// Whether a key that leads into the room lies in any room of the park.
bool KeyLies(const ParkRooms& rooms, const std::string& roomId);
/// Whether a key that leads into the key's room lies in the room, where a player who comes through it sits.
bool HoldsKeyTo(const ParkRoom& room, const std::string& keyRoomId);
/// Whether the room id is one that a secret room's key opened, whether or not the room is still there.
bool IsKeyRoomId(const std::string& roomId);
/// Whether a direct join names a secret room whose key has gone.
bool IsGoneKeyRoom(Context& context, const ::roadmap::ChangeChatRoomReq& request);

} // namespace Sandbox::Park
