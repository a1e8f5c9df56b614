#include "app/board/BbsHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/OthersText.h"

// The notices that another player named the player in a reply: pushed while the player is anywhere, kept from the
// first home island of a sign-in, and shown there once it has loaded.
namespace Verant::Pomlet {

void BbsHandler::SetPushReceiveOn()
{
    Shared().isPushReceive = true;
}

void BbsHandler::ClearPush()
{
    Shared().pushList.clear();
    Shared().isPushReceive = false;
}

void BbsHandler::AddPush(std::string message)
{
    if (Shared().isPushReceive)
        Shared().pushList.push_back(std::move(message));
}

void BbsHandler::CreatePush(ILayerHandler& layerHandler)
{
    // Taken first: a toast that leads back here finds the queue empty.
    const std::vector<std::string> pushed = std::exchange(Shared().pushList, {});
    for (const std::string& message : pushed)
        layerHandler.AddNewsToast(ToastType::BbsMention, OthersText(message));
}

} // namespace Verant::Pomlet
