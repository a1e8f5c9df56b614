#pragma once

namespace Verant::Pomlet::Park {

/// The kinds of the messages of a park room, each carried by its act code.
enum class ParkChatRoomMessageType {
    None = 0,
    Ping = 1,
    Reconnect = 2,
    Join = 3,
    Leave = 4,
    Exit = 5,
    Move = 6,
    Init = 7,
    Position = 8,
    Lift = 9,
    Phrase = 10,
    Text = 11,
    Writing = 12,
    System = 13,
    Feed = 14,
    Shower = 15,
    Poop = 16,
    Coordinate = 17,
    PlumpPygmyFeed = 18,
    PlumpPygmyPoop = 19,
    ZodOvodi = 20,
    ZodOvodiReaction = 21,
    QuestProgress = 22,
    ObjectPickup = 23,
    DeleteText = 24,
};

} // namespace Verant::Pomlet::Park
