#pragma once

#include "app/core/AbstractHandler.h"

#include <memory>
#include <optional>
#include <vector>

namespace myisland {
class Alert;
}

namespace Verant::Pomlet {

/// The alerts that wait for the player's confirmation, first to last. The hub holds the same list.
class AlertModel {
public:
    explicit AlertModel(std::shared_ptr<std::vector<::myisland::Alert>> alertList) : alertList(std::move(alertList)) {}

    /// The first pending alert, or none.
    const ::myisland::Alert* GetAlertInfo() const;
    void RemoveConfirmedAlert();
    bool Empty() const { return !alertList || alertList->empty(); }

private:
    std::shared_ptr<std::vector<::myisland::Alert>> alertList;
};

/// What the alert screen tells its handler when it has closed: whether the server took the confirmation.
class IAlertConfirmHandler {
public:
    virtual void OnConfirmed(bool confirmed) = 0;

protected:
    ~IAlertConfirmHandler() = default;
};

/// The important notices that the player reads and confirms one by one when the island opens. An alert counts as read
/// only once the server has taken its confirmation; the next one follows then.
class AlertHandler final : public AbstractHandler, public IAlertConfirmHandler {
public:
    AlertHandler(IAppHandlers& appHandlers, std::shared_ptr<std::vector<::myisland::Alert>> alertList);

    /// Opens the screen of the first pending alert.
    void ShowAlerts();
    /// True once every alert is confirmed, or once a screen went without a confirmation (the island unloading): the
    /// hub waits for this before it goes on.
    bool IsFinish() const { return model.Empty() || interrupted; }
    void OnConfirmed(bool confirmed) override;

private:
    Task<> OpenAlertLayer();

    AlertModel model;
    bool interrupted = false;
};

} // namespace Verant::Pomlet
