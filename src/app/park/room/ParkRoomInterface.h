#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "app/park/log/ParkChatReplyData.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace master {
class MstZodovodiSpell;
}
namespace system_ {
class MessageTemplate;
}

namespace Verant::Pomlet {
class GlobalHeader;
}

namespace Verant::Pomlet::Park {

class ParkChatLogHandler;
class ParkChatLogLayer;
class ParkFooterLayerBase;
struct ParkFooterSetup;
class ParkHandlerBase;
class ParkHeaderLayerBase;
class ParkHideUIToggleLayer;

/// The screens that stand over a park room while it is shown: the chat log, the footer, the park's header and the
/// global one, and the toggle that hides them. It keeps them, makes those that are the same in every room, sets up
/// the footer that each kind of room makes, and shows or hides them together. The room owns one; which header and
/// footer a room makes, and when, are the room's own operations.
class ParkRoomInterface final : public Object, public ServiceAccess {
public:
    /// What only the room does.
    struct Links {
        /// The room's header as its kind of room makes it, with or without the treasure hunt's icon.
        Callback<Task<Ref<ParkHeaderLayerBase>>(bool)> createHeader;
        /// The footer's reload button: the pair goes back to its start.
        Callback<> resetPosition;
        /// Keeps a subscription until the room ends.
        Callback<void(Subscription)> keepUntilRoomEnds;
    };

    ParkRoomInterface(ParkHandlerBase& room, Links links);
    ~ParkRoomInterface() override;

    const Ref<GlobalHeader>& Header() const { return header; }
    const Ref<ParkHeaderLayerBase>& ParkHeader() const { return parkHeaderLayer; }
    const Ref<ParkFooterLayerBase>& Footer() const { return parkFooterLayer; }
    /// The room's chat log; none in a room without a chat room.
    const Ref<ParkChatLogHandler>& ChatLog() const { return parkChatLogHandler; }

    /// Makes the chat log of the room's chat room, before the room sets up its feature handlers.
    void CreateChatLogHandler();
    /// The chat log's layer, open or folded; none in a room without a chat room.
    Task<Ref<ParkChatLogLayer>> AddLogLayer(bool activated);
    Task<> SetupHeader();
    Task<> SetupGlobalHeader();
    Task<> SetupHideUIToggleLayer();
    /// Keeps the footer the room made; the toggle stands aside while its phrase panel is open.
    void SetupFooter(Ref<ParkFooterLayerBase> footer);
    /// Keeps a footer made otherwise, as the mass field's, which watches its panels itself.
    void SetFooter(Ref<ParkFooterLayerBase> footer) { parkFooterLayer = std::move(footer); }
    /// What every room's footer is set up with: the tricks, the phrases, the chat and where the room's taps go.
    ParkFooterSetup FooterSetup(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                std::vector<Ref<const ::system_::MessageTemplate>> templates);
    /// The tricks the player has learnt, for the footer.
    std::vector<Ref<const ::master::MstZodovodiSpell>> GetAcquiredSpells() const;
    /// Shows or hides the screens together; the toggle itself goes too, or moves aside.
    void Show(bool isShowToggle);
    void Hide(bool isHideToggle);
    /// The footer's input bar for an answer to a line of the chat log, sent as the room's text.
    void OpenParkChatLogReplyInput(ParkChatReplyData replyData);

private:
    Weak<ParkHandlerBase> room;
    Links links;
    Ref<GlobalHeader> header;
    Ref<ParkHeaderLayerBase> parkHeaderLayer;
    Ref<ParkFooterLayerBase> parkFooterLayer;
    Ref<ParkHideUIToggleLayer> parkHideUIToggleLayer;
    Ref<ParkChatLogHandler> parkChatLogHandler;
};

} // namespace Verant::Pomlet::Park
