#pragma once

// What a park room hears of its players' care: a meal, a shower and droppings show once for each that the server gave,
// with the creature as the server keeps it, and the shared pet's colour and droppings as the server knows them,
// whatever the client wrote.

#include "chatgen1/chatstream/chatstream.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"

namespace Sandbox::Park {

/// A "/food": its start while no meal of the speaker's waits for its feed, its end once for each feed the server made;
/// false when the room is to hear nothing.
bool TellMeal(const Player& speaker, ::chatstream::ReceiveMessageStream& message);
/// A "/shower", once for each that the server gave the speaker's creature.
bool TellShower(const Player& speaker, ::chatstream::ReceiveMessageStream& message);
/// A "/poop", once for each potty that gave the speaker droppings, with their dd and trouble.
bool TellCreatureDroppings(const Player& speaker, ::chatstream::ReceiveMessageStream& message);
/// The end of a "/pp_food" tells the pet's colour as the server keeps it.
void TellPetColour(Context& context, ::chatstream::ReceiveMessageStream& message);
/// A "/pp_poop", once for each tap of the pet's tail that gave the speaker droppings.
bool TellPetDroppings(Context& context, Player speaker, ::chatstream::ReceiveMessageStream& message);

} // namespace Sandbox::Park
