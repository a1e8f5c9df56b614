#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The hidden shop's message popup, with up to two answers; `SetupForMessageOnly` leaves only its close button.
class YamiShopPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void SetupForTwoButtons(const std::string& message, const std::string& yes, const std::string& no,
                            Callback<void(bool)> onSelect);
    void SetupForOneButton(const std::string& message, const std::string& label, Callback<void(bool)> onSelect)
    {
        SetupForTwoButtons(message, label, {}, std::move(onSelect));
    }
    void SetupForMessageOnly(const std::string& message) { SetupForTwoButtons(message, {}, {}, {}); }

protected:
    Task<> OnOpen() override;

private:
    void Answer(bool yes);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> noButton;
    Ref<Q7Button> yesButton;
    Ref<Engine::Text> noButtonLabel;
    Ref<Engine::Text> yesButtonLabel;
    Ref<Engine::Text> body;
    Callback<void(bool)> onSelect;
};

/// "Buy this many of it?"
class YamiShopPurchaseConfirmPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& itemName, int count, Callback<void(bool)> onSelect);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> noButton;
    Ref<Q7Button> yesButton;
    Ref<Engine::Text> body;
    Ref<Engine::Text> countText;
    Callback<void(bool)> onSelect;
};

/// Offers the exchange of GP into dd when dd runs short. Its buttons only answer: the shop closes it.
class YamiShopNotEnoughDdPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<void(bool)> onSelect);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> noButton;
    Ref<Q7Button> yesButton;
    Callback<void(bool)> onSelect;
};

/// The first visit's welcome: its pages appear one after another while taps wait, and the back key passes it by
/// until the last has come.
class YamiShopWelcomePopupLayer final : public ScalePopupLayer {
public:
    static constexpr float PageGrowSeconds = 0.26f;
    static constexpr float PageStartScale = 0.7f;

    void Describe(Fields& fields) override;
    void Setup();
    void SetIgnoreBack(bool ignore);
    void OpenWindow(int index);
    bool IgnoreBack() const override { return ignoreBack; }
    bool IgnoreCurtainBack() const override { return ignoreBack; }

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    bool ignoreBack = false;
    Ref<Node> raycastBlocker;
    std::vector<Ref<Node>> windows;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
