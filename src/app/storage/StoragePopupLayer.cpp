/*
 * Fills and wires a popup whose five buttons each close it. Setup stores the four callbacks,
 * writes the texts and picks the sale badge through SaleType, while OnOpen connects the buttons
 * through Bind. The buttons hold pointers to the callback members, so a click runs whatever Setup
 * stored last.
 */
#include "app/storage/StoragePopupLayer.h"

#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(StoragePopupLayer);

void StoragePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, listButton, shopButton, messageText, gpText, saleImage,
           gpSaleSpriteHolder);
}

std::optional<NoticeType> StoragePopupLayer::SaleType(const IUserNoticeModel& notices)
{
    // The order of this list is the priority: with GPSale5 and GPSale2 both present, the loop
    // returns GPSale5.
    for (const NoticeType type :
         {NoticeType::GPSale10, NoticeType::GPSale5, NoticeType::GPSale3, NoticeType::GPSale2, NoticeType::GPSale1}) {
        if (notices.Exists(type))
            return type;
    }
    return std::nullopt;
}

void StoragePopupLayer::Setup(std::string text, std::string gpValue, const IUserNoticeModel& notices, Callback<> ok,
                              Callback<> cancel, Callback<> list, Callback<> shop)
{
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    onList = std::move(list);
    onOpenShop = std::move(shop);
    messageText->SetText(std::move(text));
    gpText->SetText(std::move(gpValue));
    // Without a list callback the button would only close the popup, so it is hidden.
    listButton->GetNode().SetActive(static_cast<bool>(onList));
    const auto sale = SaleType(notices);
    const Ref<Sprite> sprite = sale ? gpSaleSpriteHolder->Get(*sale) : nullptr;
    saleImage->SetSprite(sprite);
    if (sprite)
        saleImage->SetNativeSize();
    saleImage->GetNode().SetActive(static_cast<bool>(sprite));
}

// A null action, as for the close button, or an empty callback just closes. The pointer is read at
// the click, so it must outlive the button; members of this layer do.
void StoragePopupLayer::Bind(Q7Button& button, const Callback<>* action)
{
    button.OnClick(this, [this, action] {
        if (action && *action)
            (*action)();
        Close();
    });
}

Task<> StoragePopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    Bind(*closeButton, nullptr);
    Bind(*okButton, &onOk);
    Bind(*cancelButton, &onCancel);
    Bind(*listButton, &onList);
    Bind(*shopButton, &onOpenShop);
}

} // namespace Verant::Pomlet
