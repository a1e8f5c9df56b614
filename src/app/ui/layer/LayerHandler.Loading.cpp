/*
 * Runs one connecting indicator that is held weakly, so a call finds either a live indicator or
 * nothing to act on. Opening reuses the current one unless it is closing.
 */
#include "app/ui/layer/LayerHandler.h"

#include "app/model/IUserModel.h"
#include "app/ui/system/ConnectingLayer.h"

namespace Verant::Pomlet {

bool LayerHandler::AlreadyLoading() const
{
    return connectingLayer && !connectingLayer->IsClosing() && connectingLayer->Stack() != 0;
}

LoadingType LayerHandler::GetLoadingType() const
{
    return connectingLayer ? connectingLayer->GetLoadingType() : LoadingType::Normal;
}

Task<> LayerHandler::OpenLoadingAsync(LoadingType type)
{
    if (!connectingLayer || connectingLayer->IsClosing())
        connectingLayer = co_await ConnectingLayer::Open(this, userModel, type);
    if (const Ref<ConnectingLayer> indicator = connectingLayer) {
        // SetAsideLoading reaches only an indicator that is already open, so one opened while a
        // Hold is out has to pick up the count here.
        indicator->SetAside(loadingAside > 0);
        indicator->Add();
    }
}

void LayerHandler::CloseLoading()
{
    if (const Ref<ConnectingLayer> indicator = connectingLayer)
        indicator->Remove();
}

void LayerHandler::ClearLoading()
{
    if (const Ref<ConnectingLayer> indicator = connectingLayer)
        indicator->Clear();
}

Hold LayerHandler::SetAsideLoading()
{
    ++loadingAside;
    if (const Ref<ConnectingLayer> indicator = connectingLayer)
        indicator->SetAside(true);
    // Holds may overlap: with two out, releasing one leaves loadingAside at 1 and the indicator
    // aside; releasing the second passes false.
    return Hold({this, [this] {
                     --loadingAside;
                     if (const Ref<ConnectingLayer> indicator = connectingLayer)
                         indicator->SetAside(loadingAside > 0);
                 }});
}

} // namespace Verant::Pomlet
