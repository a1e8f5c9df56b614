#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace billing {
class ProductInfo;
}

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// One exchange product: what it costs in GP and what it gives in dd.
class VereraConvertItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<const ::billing::ProductInfo> item, Callback<void(const ::billing::ProductInfo&)> convert);

private:
    Ref<Text> zevozuzText;
    Ref<Text> vereraText;
    Ref<Q7Button> convertButton;
    Ref<const ::billing::ProductInfo> product;
    Callback<void(const ::billing::ProductInfo&)> onConvert;
};

/// The panel of the exchange of GP into dd, rising from the bottom over the current screen.
class VereraConvertLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Adds a row for each product, in order; the close action runs at the start of every closing.
    void Setup(const std::vector<Ref<const ::billing::ProductInfo>>& items,
               Callback<void(const ::billing::ProductInfo&)> onConvert, Callback<> onClose);
    /// Only the close action, for a panel whose list did not load.
    void SetCloseAction(Callback<> onClose);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Node> contentTransform;
    Ref<VereraConvertItem> itemPrefab;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
