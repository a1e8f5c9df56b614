/*
 * Keeps a player's on and off settings and changes them by key. The stored state has the very type
 * of the reply, so reading the settings is a plain copy. Setting one and setting several both go
 * through the same switch.
 */
#include "sandbox/Service.h"
#include "user/user_setting.client.h"

namespace Sandbox {

namespace {

using Settings = ::user::GetUserSettingReply;

/// Sets the field that a key names, in the sense of the reply's field.
void Apply(Settings& settings, const ::user::SetUserSettingBoolRequest& change)
{
    // The value is stored as it comes, never inverted: true for MY_SHOP_PUSH_OFF means that the
    // push is off, while true for TRADE_PUSH_ON means that it is on.
    switch (change.key()) {
    case ::user_setting_enum::RECEIPT_HINT_HIDDEN:
        settings.set_receipt_hint_hidden(change.value());
        return;
    case ::user_setting_enum::TRADE_PUSH_ON:
        settings.set_trade_push_on(change.value());
        return;
    case ::user_setting_enum::PRESENT_PUSH_ON:
        settings.set_present_push_on(change.value());
        return;
    case ::user_setting_enum::FRIEND_JOIN_HIDDEN:
        settings.set_friend_join_hidden(change.value());
        return;
    case ::user_setting_enum::POMLET_BIRTHDATE:
        settings.set_notify_pomlet_birthdate_on(change.value());
        return;
    case ::user_setting_enum::ENABLE_BEAR_FRUIT_PUSH:
        settings.set_notify_enable_bear_fruit_on(change.value());
        return;
    case ::user_setting_enum::AUTO_BLOCK:
        settings.set_auto_block_on(change.value());
        return;
    case ::user_setting_enum::MY_SHOP_PUSH_OFF:
        settings.set_my_shop_push_off(change.value());
        return;
    default:
        // A key without a case above is refused, not passed over in silence.
        Require(false);
    }
}

} // namespace

// A new player hears of trades, presents and the tree's fruit.
SANDBOX_NEW_PLAYER(UserSetting)
{
    // Settings not named here stay unset, which reads as false.
    Settings& settings = player.State<Settings>();
    settings.set_trade_push_on(true);
    settings.set_present_push_on(true);
    settings.set_notify_enable_bear_fruit_on(true);
}

SANDBOX_CALL(::user::UserSetting::GetUserSetting)
{
    reply = call.State<Settings>();
}

SANDBOX_CALL(::user::UserSetting::SetUserSettingBool)
{
    Apply(call.State<Settings>(), request);
    reply.set_accepted(true);
}

SANDBOX_CALL(::user::UserSetting::SetUserSettingsBool)
{
    // Changes apply in the order of the list, so for a key named twice, true and then false, false
    // stands.
    Settings& settings = call.State<Settings>();
    for (const ::user::SetUserSettingBoolRequest& change : request.settings())
        Apply(settings, change);
    reply.set_accepted(true);
}

} // namespace Sandbox
