#pragma once

namespace Verant::Pomlet::Park {

/// What the chat input bar asks of the room's chat log.
class IParkChatLogHandlerActions {
public:
    /// Whether the log's comments lie open over the room.
    virtual bool GetIsLogOpen() const = 0;

protected:
    ~IParkChatLogHandlerActions() = default;
};

} // namespace Verant::Pomlet::Park
