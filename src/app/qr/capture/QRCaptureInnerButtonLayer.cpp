#include "app/qr/capture/QRCaptureInnerButtonLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRPotProxy.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRCaptureInnerButtonUIController);
REGISTER_COMPONENT(QRCaptureInnerButtonLayer);
REGISTER_COMPONENT(QRCaptureHideButtonLayer);

QRCaptureInnerButtonModelCache::QRCaptureInnerButtonModelCache(const QRCaptureInnerButtonModel& model)
    : IsShowHom(model.IsShowHom),
      IsShowPomlet(model.IsShowPomlet),
      IsShowIsland(model.IsShowIsland),
      HomDefaultScale(model.HomDefaultScale())
{}

QRCaptureInnerButtonUIController::QRCaptureInnerButtonUIController() = default;
QRCaptureInnerButtonUIController::~QRCaptureInnerButtonUIController() = default;

void QRCaptureInnerButtonUIController::Describe(Fields& fields)
{
    FIELDS(homVisibleButton, homDisabledObject, pomletVisibleButton, pomletDisabledObject, islandVisibleButton,
           islandDisabledObject);
}

void QRCaptureInnerButtonUIController::Init(Ref<QRCaptureProxy> captureProxy)
{
    proxy = std::move(captureProxy);
    // The island is left as it is: after a second opening it still looks as the player left it.
    if (const Ref<QRCaptureInnerButtonModelCache> cache = proxy->Cache())
        model = std::make_unique<QRCaptureInnerButtonModel>(*cache);
    else
        model = std::make_unique<QRCaptureInnerButtonModel>(proxy->PotProxy()->HomDefaultScale());
    UpdateMarks();
    homVisibleButton->OnClick(this, [this] { OnClickVisibleHom(); });
    pomletVisibleButton->OnClick(this, [this] { OnClickVisiblePomlet(); });
    islandVisibleButton->OnClick(this, [this] { OnClickVisibleIsland(); });
}

bool QRCaptureInnerButtonUIController::Blocked() const
{
    return proxy->PotProxy()->GetPotTapBlock();
}

void QRCaptureInnerButtonUIController::OnClickVisibleHom()
{
    if (Blocked())
        return;
    model->IsShowHom = !model->IsShowHom;
    proxy->PotProxy()->SetVisibleCharacters(model->IsShowHom, model->IsShowPomlet);
    UpdateMarks();
}

void QRCaptureInnerButtonUIController::OnClickVisiblePomlet()
{
    if (Blocked())
        return;
    model->IsShowPomlet = !model->IsShowPomlet;
    proxy->PotProxy()->SetVisibleCharacters(model->IsShowHom, model->IsShowPomlet);
    UpdateMarks();
}

void QRCaptureInnerButtonUIController::OnClickVisibleIsland()
{
    if (Blocked())
        return;
    model->IsShowIsland = !model->IsShowIsland;
    proxy->PotProxy()->SetVisibleIsland(model->IsShowIsland);
    UpdateMarks();
}

void QRCaptureInnerButtonUIController::UpdateMarks()
{
    homDisabledObject->SetActive(!model->IsShowHom);
    pomletDisabledObject->SetActive(!model->IsShowPomlet);
    islandDisabledObject->SetActive(!model->IsShowIsland);
}

void QRCaptureInnerButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<QRCaptureInnerButtonLayer>> QRCaptureInnerButtonLayer::Open(Ref<IGetQRHandlers> handlers,
                                                                     Ref<QRCaptureProxy> proxy)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRCaptureInnerButtonLayer>(
        LayerType::Middle, SubLayerType::QRCaptureInnerButtonLayer);
    layer->proxy = proxy;
    layer->uiController->Init(std::move(proxy));
    co_return layer;
}

Task<> QRCaptureInnerButtonLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

void QRCaptureInnerButtonLayer::CloseWithActionCommand(CloseMode mode)
{
    if (proxy)
        proxy->SaveCache(uiController->GetCache());
    Close(mode);
}

void QRCaptureInnerButtonLayer::ShowWithActionCommand(bool isShow)
{
    GetNode().SetActive(isShow);
}

void QRCaptureHideButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(toggleSwitch, iconOnEnable, iconOnDisable, iconOffEnable, iconOffDisable);
}

Task<Ref<QRCaptureHideButtonLayer>> QRCaptureHideButtonLayer::Open(Ref<IGetQRHandlers> handlers,
                                                                   OnValueChangedCallback onChanged)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRCaptureHideButtonLayer>(
        LayerType::Middle, SubLayerType::QRCaptureHideButtonLayer);
    layer->Init(std::move(onChanged));
    co_return layer;
}

void QRCaptureHideButtonLayer::Init(OnValueChangedCallback onChanged)
{
    onValueChanged = std::move(onChanged);
    toggleSwitch->SetIsOnWithoutNotify(true, false);
    toggleSwitch->OnValueChanged(this, [this](bool on) { OnValueChanged(on); });
    OnValueChanged(true);
}

Task<> QRCaptureHideButtonLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

void QRCaptureHideButtonLayer::OnValueChanged(bool isEnable)
{
    iconOnEnable->SetActive(isEnable);
    iconOffDisable->SetActive(isEnable);
    iconOnDisable->SetActive(!isEnable);
    iconOffEnable->SetActive(!isEnable);
    if (onValueChanged)
        onValueChanged(isEnable);
}

void QRCaptureHideButtonLayer::SetVisible(bool isVisible)
{
    toggleSwitch->GetNode().SetActive(isVisible);
}

} // namespace Verant::Pomlet
