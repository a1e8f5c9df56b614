#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "pomlet/storage.pb.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One of the creatures of a species that wait to be taken home: its picture and birthday.
class YamiPomletSelectCell final : public UiComponent {
public:
    using OnSelect = Callback<void(Ref<YamiShopPomletItemData>, ::pomlet::ReceivablePomletInfo)>;

    void Describe(Fields& fields) override;
    void Setup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo offered, OnSelect onSelect);
    /// Another creature in the same place; the picture stays.
    void Reload(::pomlet::ReceivablePomletInfo offered);

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> birthday;
    Ref<YamiShopPomletItemData> data;
    ::pomlet::ReceivablePomletInfo receiveInfo;
    bool hasOffer = false;
    OnSelect onSelect;
};

/// The choice among the creatures that wait, with a button that asks for others.
class YamiPomletSelectPopupLayer final : public ScalePopupLayer {
public:
    static constexpr double ReloadBlockSeconds = 0.3;

    void Describe(Fields& fields) override;
    void Setup(Ref<YamiShopPomletItemData> pomlet, const ::pomlet::GetReceivablePomletListResultData& offered,
               YamiPomletSelectCell::OnSelect onSelect, Callback<void(std::string)> onReload);
    /// Refills the cells with a new list: a cell for each creature, the spare ones hidden.
    void Reload(const ::pomlet::GetReceivablePomletListResultData& offered);
    /// The reload gave nothing: the button works again.
    void EndReload() { isBlock = false; }
    int ShownCellCount() const;

protected:
    Task<> OnOpen() override;

private:
    void Fill(const ::pomlet::GetReceivablePomletListResultData& offered);
    Task<> UnblockLater();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> reloadButton;
    Ref<Node> contentTransform;
    Ref<YamiPomletSelectCell> cellObject;
    Ref<YamiShopPomletItemData> data;
    std::vector<Ref<YamiPomletSelectCell>> items;
    YamiPomletSelectCell::OnSelect onSelect;
    bool isBlock = false;
    Callback<void(std::string)> onReload;
};

/// "Take this one home?" It stays open while the purchase runs.
class YamiPomletConfirmPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen,
               YamiPomletSelectCell::OnSelect onPurchase);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> birthday;
    Ref<Engine::Text> nameText;
    Ref<YamiShopPomletItemData> data;
    ::pomlet::ReceivablePomletInfo receiveInfo;
    YamiPomletSelectCell::OnSelect onPurchase;
};

/// The creature bought. Only its close button leads on.
class YamiPomletPurchasedPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const YamiShopPomletItemData& pomlet, const ::pomlet::ReceivablePomletInfo& bought, Callback<> onClose);
    bool IgnoreCurtainBack() const override { return true; }

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> birthday;
    Ref<Engine::Text> nameText;
    Callback<> onClose;
};

/// Thanks, with the way to the storage where the creature waits.
class YamiPomletThankYouPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onOpenStorage);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> openStorageButton;
    Callback<> onOpenStorage;
};

} // namespace Verant::Pomlet
