#pragma once

#include "app/Prelude.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/network/GrpcClientException.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

/// The state of a shop's stock polls and the poll itself: whether polling is on, whether a poll is out, the time
/// since the last one, and the stock or the error that the last one brought.
class DeroverShopStockUpdateModel final : public Object {
public:
    DeroverShopStockUpdateModel(DeroverShopIdInfo idInfo, Weak<IGetDeroverShopHandlers> networkHandler, float interval);

    bool IsUpdate() const { return isUpdate; }
    bool IsLoading() const { return isLoading; }
    const DeroverShopStockMap& StockList() const { return stockList; }
    const std::optional<GrpcClientException>& Error() const { return error; }

    void StartUpdate();
    void StopUpdate();
    void ClearError() { error.reset(); }
    /// Counts a frame's time while polling is on and no poll is out; true, with the count reset, once the interval
    /// has passed.
    bool Update(float frameDelta);
    /// Asks for the stock without the connecting indicator; a failure shows the common error popup first. The
    /// callback comes once the answer or the error is kept.
    Task<> LoadStock(Callback<void()> onLoaded);

private:
    DeroverShopIdInfo idInfo;
    Weak<IGetDeroverShopHandlers> networkHandler;
    bool isUpdate = false;
    bool isLoading = false;
    float interval;
    float deltaTime = 0;
    DeroverShopStockMap stockList;
    std::optional<GrpcClientException> error;
};

/// A street shop's stock polls while the shop is open: once the interval of the shop's detail has passed, or at once
/// when asked, it asks the server for the stock and hands it to the screens that follow it, in the order in which
/// they registered (the main screen first, which writes it into the goods). No time is counted while a poll is out,
/// so a slow server lengthens the period. A shop that a poll finds closed sends the player home. It lives on a node
/// of the main screen and goes with it; an answer that comes once it has gone, or once polling is off, is dropped.
class DeroverShopStockUpdater : public Component {
public:
    DeroverShopStockUpdater();
    ~DeroverShopStockUpdater() override;

    /// A new updater on a node of its own under the parent, polling the store every interval once started.
    template<std::derived_from<DeroverShopStockUpdater> Updater = DeroverShopStockUpdater>
    static Ref<Updater> Generate(Node& parent, DeroverShopIdInfo idInfo, Weak<IGetDeroverShopHandlers> networkHandler,
                                 float interval)
    {
        const Ref<Updater> updater = CreateNode(parent)->template Add<Updater>();
        updater->Init(std::move(idInfo), std::move(networkHandler), interval);
        return updater;
    }

    void Init(DeroverShopIdInfo idInfo, Weak<IGetDeroverShopHandlers> networkHandler, float interval);
    /// Polls again after the interval, and at once as well when asked, even while a poll is out.
    virtual void StartUpdate(bool isLoadSoon);
    /// No polls until the next start; a poll in flight is dropped.
    void StopUpdate();
    bool IsPolling() const { return model && model->IsUpdate(); }
    /// The screen is told of every poll until it unregisters or is gone; a second registration changes nothing.
    void RegisterTarget(IDeroverShopStockUpdate& target);
    void UnregisterTarget(IDeroverShopStockUpdate& target);
    /// Who leaves the shop when a poll finds it closed.
    void SetShopClosed(Weak<IDeroverShopShopClose> close) { shopClose = std::move(close); }

private:
    static Ref<Node> CreateNode(Node& parent);
    void Update() override;
    void LoadStock();
    void OnLoadStock();
    void UpdateStock();
    void FailedLoadStock();

    Ref<DeroverShopStockUpdateModel> model;
    std::vector<Weak<IDeroverShopStockUpdate>> targets;
    Weak<IDeroverShopShopClose> shopClose;
};

} // namespace Verant::Pomlet
