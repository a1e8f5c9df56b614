#pragma once

#include "app/field/Cell.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "support/game/SecondPlayer.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace Park {
class ParkChatRoomMessageData;
struct ParkPlayerCreatureProperties;
} // namespace Park

/// Where another player sits and what it hears, once it went straight into an area and joined the room's stream.
struct AreaSeat {
    std::string roomId;
    ServerStreamingCall<::chatstream::ReceiveMessageStream> heard;
};

/// Seats the player straight in an area, as a link leads there, and joins the stream of the room that it sits in, as
/// its client does; what the room says from its arrival on is left on the stream.
AreaSeat SeatInArea(SecondPlayer& player, const std::string& areaId);

/// A second player seated in the park's gate beside the journey's player, over the real chat streams: it hears what
/// the room hears and says lines into it. Leaving scope, it closes its streams.
///
///     ParkRoomGuest mimi(*this, sandbox, "mimi");
///     mimi.Say("<b>hello</b>");
class ParkRoomGuest {
public:
    /// Signs in as a sample neighbour and takes a seat in the gate, having heard the room's first message.
    ParkRoomGuest(EngineTest& test, Sandbox::Server& sandbox, std::string_view neighbour);
    ~ParkRoomGuest();
    ParkRoomGuest(const ParkRoomGuest&) = delete;
    ParkRoomGuest& operator=(const ParkRoomGuest&) = delete;

    const std::string& RoomId() const { return roomId; }
    SecondPlayer& Player() { return player; }
    /// Says a free chat line as typed, and waits until the server has handled it, running no frames: what the room
    /// keeps and tells of it is there before the journey's next step, though the game hears it in its own time.
    void Say(const std::string& text);
    /// Sends a message of any kind as its client would, such as where its pair stands, and waits until the server has
    /// handled it, as `Say` does.
    void Send(const Park::ParkChatRoomMessageData& message);
    /// Says where its pair stands, the avatar on `hom` and the creature on `pomlet`, and the texts of the tricks that
    /// run on it, as its client does once it is in the room, and waits until the server has handled it, as `Say` does.
    void StandAt(CellPosition hom, CellPosition pomlet, std::vector<std::string> running = {});
    /// The same with all that its client's init tells, such as its sizes.
    void Tell(const Park::ParkPlayerCreatureProperties& properties);
    /// Answers whoever the room said had come in, since the guest last listened, as the game does: by saying again
    /// where its pair stands, once it has said so. Gives whether anybody came.
    bool AnswerNewcomers();
    /// Steps out to dress up, as the game does: the room keeps the seat, and the goodbye leaves there the two dolls
    /// that the server gave for it, where its init last said that its pair stands. Gives their ids, the avatar's and
    /// the creature's.
    std::pair<int, int> StepOut();
    /// Sits down on the kept seat and joins the room again, as a player who stepped out comes back, having heard the
    /// room's first message anew: in the area that it went into straight, or else in the gate.
    void ComeBack();
    /// Walks from the gate into the first area of its street, leaving the gate's streams as they are, and gives the
    /// area's room, which it then sits in but has not joined.
    std::string WalkOn();
    /// Goes straight into an area, as a link leads there, and sits in its room without joining it yet; gives the slot
    /// that the server handed it there (0 outside the mass field). A room named, such as a key's, is asked for.
    int EnterArea(const std::string& areaId, const std::string& roomToEnter = {});
    /// Joins the room that it sits in, having heard the room's first message.
    void Join();
    /// Finds the room again once its streams broke, as its client does: asks who sits there, which keeps or gives it a
    /// seat, and joins anew, having heard the room's first message.
    void ComeBackAfterABreak();

    /// Reads what the room says until the player with that code leaves it, and gives how: "/out" or "/exit"; empty
    /// when the stream ends first.
    std::string LeaveOf(const std::string& mycode);
    /// What the room says from now until the echo of a line that the guest says to mark the moment, each as its act
    /// and its speaker's code: "/cht MIMI0001".
    std::vector<std::string> HeardUntilNow();
    /// Whether the player with that code says a message of that act, read from what the room says until it does or
    /// the stream ends: the other's message is waited for as it comes, however late its client sends it.
    bool Hears(std::string_view act, const std::string& mycode);
    /// Whether the server ends the stream that the guest joined with last, after what it still had to say.
    bool StreamEnds();

private:
    /// Writes on the guest's speaking stream, and waits until the server has handled what it wrote.
    void Speak(const ::chatstream::SendMessageStream& line);

    EngineTest& test;
    Sandbox::Server& sandbox;
    SecondPlayer player;
    std::string roomId;
    std::string roomType = "gt";
    /// The area it went into straight, where it sits down again on coming back; empty for the gate or a walk.
    std::string areaId;
    /// Where its pair stands, and how, as its init said it last: the init's text.
    std::optional<std::string> standing;
    std::vector<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes> speaking;
};

} // namespace Verant::Pomlet
