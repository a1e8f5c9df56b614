#include "app/alert/AlertHandler.h"

#include "app/alert/AlertLayer.h"
#include "app/core/layer/ILayerHandler.h"

#include "myisland/myisland.pb.h"

namespace Verant::Pomlet {

const ::myisland::Alert* AlertModel::GetAlertInfo() const
{
    return Empty() ? nullptr : &alertList->front();
}

void AlertModel::RemoveConfirmedAlert()
{
    if (!Empty())
        alertList->erase(alertList->begin());
}

AlertHandler::AlertHandler(IAppHandlers& appHandlers, std::shared_ptr<std::vector<::myisland::Alert>> alertList)
    : AbstractHandler(appHandlers), model(std::move(alertList))
{}

void AlertHandler::ShowAlerts()
{
    OpenAlertLayer().Forget();
}

Task<> AlertHandler::OpenAlertLayer()
{
    const ::myisland::Alert* pending = model.GetAlertInfo();
    if (!pending)
        co_return;
    // The alert is copied before the wait: the list may change meanwhile.
    const ::myisland::Alert alert = *pending;
    const Ref<AlertLayer> layer =
        co_await LayerHandler().AddLayerAsync<AlertLayer>(LayerType::Front, SubLayerType::AlertLayer);
    layer->Init(LayerHandler(), Network(), Weak<Object>(this), *this, alert);
}

void AlertHandler::OnConfirmed(bool confirmed)
{
    // A screen that went for another reason ends the run, so that the island never waits on a screen that is gone;
    // what was not confirmed comes again at the next arrival.
    if (!confirmed) {
        interrupted = true;
        return;
    }
    model.RemoveConfirmedAlert();
    if (!IsFinish())
        OpenAlertLayer().Forget();
}

} // namespace Verant::Pomlet
