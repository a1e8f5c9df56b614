#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/items/ItemCountList.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// One item that a bulk receive delivered: its master row (none for an id that the master lacks) and how many.
using GiftBulkItemData = ItemCountRow;

/// What a bulk receive of the gift box delivered: a title that says how many gifts came, and a row per item with its
/// picture, name and count. It only shows; every way out (its two buttons, the back key, the curtain) tells once.
class GiftboxBulkPopup final : public ScalePopupLayer {
public:
    /// `onTapItem` hears a tapped row; `onClose`, which may be empty, hears the popup go.
    void Setup(Callback<void(const GiftBulkItemData&)> onTapItem, Callback<> onClose);
    /// The title over the rows, which start under it however many lines it takes.
    void UpdateTitle(const std::string& text);
    void UpdateList(ItemCountRows rows);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void CloseOnce();

    Ref<ItemCountList> listLayout;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Engine::Text> headerText;
    Callback<void(const GiftBulkItemData&)> onTapItem;
    Callback<> onClose;
    bool closing = false;
};

} // namespace Verant::Pomlet
