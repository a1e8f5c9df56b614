/*
 * Fills a bottom sheet with one row per login bonus, each copied from a template row. The layer's
 * Setup makes the rows and passes the tap callback on to each, and a row's button calls it with
 * that bonus's id. OnOpen hides the template and connects the close button.
 */
#include "app/loginbonus/LoginBonusHistoryListLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "loginbonus/loginbonus.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusHistoryListItem);
REGISTER_COMPONENT(LoginBonusHistoryListLayer);

void LoginBonusHistoryListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(titleLabel, showButton);
}

void LoginBonusHistoryListItem::Setup(const ::loginbonus::MasterLogboInfo& loginBonus,
                                      Callback<void(const std::string&)> onTap)
{
    titleLabel->SetText(loginBonus.logbo_name());
    // The id is copied into the handler, so a later tap does not depend on the message still
    // existing.
    showButton->SetOnClick(this, [tap = std::move(onTap), id = loginBonus.mst_logbo_id()] { tap(id); });
}

void LoginBonusHistoryListLayer::Describe(Fields& fields)
{
    BottomSheetLayer::Describe(fields);
    FIELDS(closeButton, noItemObject, contentTransform, itemTemplate);
}

Task<> LoginBonusHistoryListLayer::OnOpen()
{
    // The background is optional, but when there is one it must have a RectTransform.
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    itemTemplate->GetNode().SetActive(false);
    // Awaited last, so that the template is hidden and the close button works before the base
    // class opens the sheet.
    co_await BottomSheetLayer::OnOpen();
}

void LoginBonusHistoryListLayer::Setup(const std::vector<Ref<const ::loginbonus::MasterLogboInfo>>& loginBonuses,
                                       Callback<void(const std::string&)> onTap)
{
    noItemObject->SetActive(loginBonuses.empty());
    for (const auto& loginBonus : loginBonuses) {
        const auto row = Instantiate(itemTemplate, Ref<Node>(contentTransform->GetNode()));
        row->Setup(*loginBonus, onTap);
        // A row copied from the hidden template would be hidden too, so each is switched on once
        // it is filled.
        row->GetNode().SetActive(true);
    }
}

} // namespace Verant::Pomlet
