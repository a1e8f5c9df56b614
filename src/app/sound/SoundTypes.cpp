/*
 * Turns each sound enumerator into the key by which its clip is loaded and played. Each enum has
 * its own constant table, and the ToName overload picked by the argument's type hands that table
 * to KeyOf, which searches it. Rows are matched by value, so their order is free. A new enumerator
 * needs a row here as well as its line in the header: the compiler doesn't notice a gap, and
 * ToName throws for it at run time.
 */
#include "app/sound/SoundTypes.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {

namespace {

// Types may share a key: Title, MyPot and Dressup all give "bgm_main". A key therefore can't be
// turned back into one type, and comparing keys instead of types finds these three equal.
constexpr std::pair<BgmType, const char*> BgmKeys[] = {
    {BgmType::Title, "bgm_main"},
    {BgmType::MyPot, "bgm_main"},
    {BgmType::Dressup, "bgm_main"},
    {BgmType::Shop, "bgm_shop"},
    {BgmType::Gacha, "bgm_gacha_playing"},
    {BgmType::YamiShop, "bgm_yamishop"},
    {BgmType::PairWork, "bgm_pairwork"},
    {BgmType::LuckyBag, "bgm_luckybag"},
    {BgmType::LuckyBagPlaying, "bgm_luckybag_playing"},
    {BgmType::Vox, "bgm_vox"},
    {BgmType::LuckyJumbo, "bgm_luckyjumbo"},
    {BgmType::DeroverShop, "bgm_derovershop"},
    {BgmType::CreatorShop, "bgm_creatorshop"},
    {BgmType::YamiPomletShop, "bgm_yamipomletshop"},
    {BgmType::LuckyJumboWinter, "bgm_luckyjumbo_winter"},
};

// None has a real row, so asking for it gives an empty string rather than the error for a type
// without a key. Tap and OK share "se_tap_positive", which SeKeys also holds twice, so renaming
// that clip means changing four rows across both tables.
constexpr std::pair<UISeType, const char*> UiSeKeys[] = {
    {UISeType::None, ""},
    {UISeType::Tap, "se_tap_positive"},
    {UISeType::OK, "se_tap_positive"},
    {UISeType::NG, "se_tap_negative"},
    {UISeType::Decision, "se_tap_decision"},
    {UISeType::CoodeSelect, "se_tap_coorde_select"},
    {UISeType::YamiShopOK, "se_yami_tap_positive1"},
    {UISeType::YamiShopNG, "se_yami_tap_negative"},
    {UISeType::YamiShopPurchase, "se_yami_purchase_complete"},
    {UISeType::YamiPomletShopPurchase, "se_yami_pomlet_purchase_complete"},
};

// The keys can't be worked out from the enumerators: PomletCracker2 is "se_cracker_l_2",
// LuckyJumboPlus is "se_lottery_plus" and VereraL is "se_dd_release_l". Their spelling counts to
// the letter, case included, as in "se_myshop_getGP", because SoundWaiter builds bundle paths and
// looks up its cache with the key as it stands.
constexpr std::pair<SeType, const char*> SeKeys[] = {
    {SeType::None, ""},
    {SeType::Tap, "se_tap_positive"},
    {SeType::OK, "se_tap_positive"},
    {SeType::NG, "se_tap_negative"},
    {SeType::Login, "se_tap_login"},
    {SeType::Logout, "se_tap_logout"},
    {SeType::Decision, "se_tap_decision"},
    {SeType::CoodeSelect, "se_tap_coorde_select"},
    {SeType::StaminaRecovery, "se_hpwr_recovery"},
    {SeType::DDGet, "se_dd_get"},
    {SeType::EXPGet, "se_exp_get"},
    {SeType::GPGet, "se_gp_get"},
    {SeType::LoginBonus, "se_loginbonus"},
    {SeType::GachaAnnounceR, "se_gacha_announce_r"},
    {SeType::GachaAnnounceSR, "se_gacha_announce_sr"},
    {SeType::Elixil, "se_elixil"},
    {SeType::Shower, "se_shower"},
    {SeType::Transform, "se_transform"},
    {SeType::GeneratePotion, "se_generate_potion"},
    {SeType::LevelUp, "se_levelup"},
    {SeType::Cracker, "se_cracker"},
    {SeType::Cracker2, "se_cracker_2"},
    {SeType::Cracker3, "se_cracker_3"},
    {SeType::Cracker4, "se_cracker_4"},
    {SeType::PomletCracker, "se_cracker_l"},
    {SeType::PomletCracker2, "se_cracker_l_2"},
    {SeType::PomletCracker3, "se_cracker_l_3"},
    {SeType::PomletCracker4, "se_cracker_l_4"},
    {SeType::ItemGetNormal, "se_item_get_n"},
    {SeType::ItemGetRare, "se_item_get_r"},
    {SeType::ItemGetSuperRare, "se_item_get_sr"},
    {SeType::PygmyTicketGetF, "se_ticket_f"},
    {SeType::BannerSlide, "se_shop_banner_slide"},
    {SeType::YamiShopOK2, "se_yami_tap_positive2"},
    {SeType::WarpXL, "se_move_xl"},
    {SeType::WarpL, "se_move_l"},
    {SeType::WarpM, "se_move_m"},
    {SeType::WarpS, "se_move_s"},
    {SeType::WarpXS, "se_move_xs"},
    {SeType::VereraL, "se_dd_release_l"},
    {SeType::VereraS, "se_dd_release_s"},
    {SeType::VereraEmpty, "se_dd_release_fart"},
    {SeType::Registration, "se_tutorial_registration"},
    {SeType::Delivery, "se_tutorial_delivery"},
    {SeType::Shutter, "se_camera_snap"},
    {SeType::Big, "se_camera_big"},
    {SeType::Small, "se_camera_small"},
    {SeType::ParkBalloon, "se_park_balloon"},
    {SeType::ShopEnter, "se_shop_entering"},
    {SeType::CeilingChat, "se_ceiling_chat"},
    {SeType::CeilingLogin, "se_ceiling_login"},
    {SeType::CeilingLogout, "se_ceiling_logout"},
    {SeType::CeilingStart, "se_ceiling_start"},
    {SeType::ConnectStart, "se_connecting_call"},
    {SeType::PairWorkCheck, "se_pairwork_check"},
    {SeType::GpGetSpecial, "se_gp_get_special"},
    {SeType::TapRiddleCorrect, "se_tap_riddle_correct"},
    {SeType::ChatBotStart, "se_supportchat_start"},
    {SeType::ChatBotChat, "se_supportchat_chat"},
    {SeType::ZodOvodiGasDo, "se_005_01_gas_01_do"},
    {SeType::ZodOvodiGasRe, "se_005_01_gas_02_re"},
    {SeType::ZodOvodiGasMi, "se_005_01_gas_03_mi"},
    {SeType::ZodOvodiGasFa, "se_005_01_gas_04_fa"},
    {SeType::ZodOvodiGasSo, "se_005_01_gas_05_so"},
    {SeType::ZodOvodiGasRa, "se_005_01_gas_06_ra"},
    {SeType::ZodOvodiGasSi, "se_005_01_gas_07_si"},
    {SeType::ZodOvodiGasDo2, "se_005_01_gas_08_do2"},
    {SeType::ZodOvodiWordsBomb, "se_010_01_bomb"},
    {SeType::ZodOvodiFlower, "se_020_01_flower"},
    {SeType::ZodOvodiTimeSecondHand, "se_040_01_time_1"},
    {SeType::ZodOvodiTimeBell, "se_040_01_time_2"},
    {SeType::PotWisdom, "se_pot_wisdom"},
    {SeType::MyShopThumbnail, "se_myshop_thumbnail"},
    {SeType::MyShopResult, "se_myshop_result"},
    {SeType::MyShopGetGp, "se_myshop_getGP"},
    {SeType::LuckyJumboPlus, "se_lottery_plus"},
    {SeType::LuckyJumboMinus, "se_lottery_minus"},
    {SeType::LuckyJumboBundle, "se_lottery_bundle"},
    {SeType::LuckyJumboResult1, "se_lottery_result_1st"},
    {SeType::LuckyJumboResult2, "se_lottery_result_2nd"},
    {SeType::LuckyJumboResult3, "se_lottery_result_3rd"},
    {SeType::LuckyJumboResultOthers, "se_lottery_result_others"},
    {SeType::LuckyJumboDrumIntroLoop, "se_lottery_snareroll_introloop"},
    {SeType::LuckyJumboDrumEnd, "se_lottery_snareroll_end"},
    {SeType::LuckyJumboLost, "se_lottery_lost"},
    {SeType::LuckyJumboLastBell, "se_lottery_last_bell"},
    {SeType::LuckyJumboSwayLoop, "se_lottery_sway"},
    {SeType::LuckyJumboSwaySignal, "se_lottery_sway_signal"},
    {SeType::DeroverThanksCardSE, "se_derover_shop_thanks_card"},
    {SeType::FindMysteryFeed, "se_mysteryfeed_find"},
    {SeType::ParkDollJumpIn, "se_park_doll_jump_in"},
    {SeType::ParkDollJumpOut, "se_park_doll_jump_out"},
    {SeType::HotelBell, "se_hotel_bell"},
    {SeType::HotelDoor, "se_hotel_door"},
    {SeType::HotelSignStamp, "se_hotel_sign_stamp"},
    {SeType::Feeding, "se_feeding"},
    {SeType::GasSoundC, "se_gas_sound_1_do"},
    {SeType::GasSoundD, "se_gas_sound_2_re"},
    {SeType::GasSoundE, "se_gas_sound_3_mi"},
    {SeType::GasSoundF, "se_gas_sound_4_fa"},
    {SeType::GasSoundG, "se_gas_sound_5_so"},
    {SeType::GasSoundA, "se_gas_sound_6_ra"},
    {SeType::GasSoundB, "se_gas_sound_7_si"},
    {SeType::GasSoundC2, "se_gas_sound_8_do"},
};

// These two need their single row so that None gives the empty key here too; without it the search
// would reach the end and throw.
constexpr std::pair<JingleType, const char*> JingleKeys[] = {{JingleType::None, ""}};
constexpr std::pair<VoiceType, const char*> VoiceKeys[] = {{VoiceType::None, ""}};

// Finds the first row whose enumerator equals `type` and copies its key. The table comes in as a
// reference to the array itself, so its length is known and one template serves tables of any
// size. For UISeType::NG it passes None, Tap and OK, stops at the fourth row and returns
// "se_tap_negative".
template<typename Type>
std::string KeyOf(Type type, const auto& keys)
{
    const auto found = std::ranges::find(keys, type, &std::pair<Type, const char*>::first);
    // With no match, `found` points past the last row and must not be read. The number in the
    // message is the enumerator's position counted from zero, so 3 is Shop for BgmType but NG for
    // UISeType.
    if (found == std::end(keys))
        throw Engine::Error("The sound type {0} has no key.", static_cast<int>(type));
    return found->second;
}

} // namespace

std::string SoundTypeExtention::ToName(BgmType type)
{
    return KeyOf(type, BgmKeys);
}

std::string SoundTypeExtention::ToName(UISeType type)
{
    return KeyOf(type, UiSeKeys);
}

std::string SoundTypeExtention::ToName(SeType type)
{
    return KeyOf(type, SeKeys);
}

std::string SoundTypeExtention::ToName(JingleType type)
{
    return KeyOf(type, JingleKeys);
}

std::string SoundTypeExtention::ToName(VoiceType type)
{
    return KeyOf(type, VoiceKeys);
}

} // namespace Verant::Pomlet
