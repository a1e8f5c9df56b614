#pragma once

#include "app/core/ExternalUrl.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/qr/main/QRMainUIController.h"

namespace Verant::Pomlet {

class IGetQRHandlers;
class ILayerHandler;
class ISceneHandler;
class Q7Button;

/// Which of the header's parts show on a page of the card.
struct QRHeaderUIModel {
    void ShowAll() { IsShowClose = IsShowHelp = IsShowTitle = true; }
    void ShowHelp()
    {
        IsShowClose = IsShowTitle = false;
        IsShowHelp = true;
    }
    void ShowClose()
    {
        IsShowHelp = IsShowTitle = false;
        IsShowClose = true;
    }
    void SetPage(QRPageType page) { pageType = page; }
    /// The help page of the page the header is on; none while editing.
    ExternalUrlPage GetHelpPage() const
    {
        return pageType == QRPageType::Edit ? ExternalUrlPage::Unknown : ExternalUrlPage::MyProfileCardHelp;
    }

    QRPageType pageType = QRPageType::Main;
    bool IsShowClose = true;
    bool IsShowHelp = true;
    bool IsShowTitle = true;
};

/// The card's header: its title, the close button that leaves the card for the island, and help.
class QRHeaderUIController : public Component {
public:
    void Init(ISceneHandler& sceneHandler, ILayerHandler& layerHandler);
    void SetMain();
    void SetCaptureSaveConfirm();
    const QRHeaderUIModel& Model() const { return model; }

    void Describe(Fields& fields) override;

private:
    void UpdateVisible();
    void OnTapClose();
    Task<> OnTapHelp();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Node> title;
    QRHeaderUIModel model;
    ISceneHandler* sceneHandler = nullptr;
    Weak<ILayerHandler> layerHandler;
};

/// The strip over the card, on `Middle`; the back key passes it by.
class QRHeaderLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRHeaderLayer>> Open(Ref<IGetQRHandlers> handlers);
    void Init(IGetQRHandlers& handlers);
    void SetMain();
    void SetCaptureSaveConfirm();
    /// Hidden while the card is edited.
    void SetEdit() { Show(false); }
    const QRHeaderUIController& Controller() const { return *uiController; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }
    Task<> OnOpen() override;

private:
    Ref<QRHeaderUIController> uiController;
};

} // namespace Verant::Pomlet
