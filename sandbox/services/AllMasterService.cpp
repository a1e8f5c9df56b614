#include "master/all_master.client.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/HiddenShopRules.h"

#include <fmt/format.h>

#include <functional>

namespace Sandbox {

namespace {

/// The version of a table as one reader sees it: its texts are in the reader's language.
std::string VersionOf(const Message& table, const std::string& language)
{
    return fmt::format("{:016x}", std::hash<std::string>()(table.SerializeAsString() + '\n' + language));
}

/// Answers one table of the bulk call from the files in `masters/folder`. A reader who holds the current version gets
/// the table without rows or version, which tells it to keep its own copy.
template<typename Table>
void Answer(Call& call, const Table& table, const std::string& held, Table& part,
            const std::string& language = std::string())
{
    const std::string version = VersionOf(table, language.empty() ? call.Caller().Account().lang() : language);
    if (held == version)
        return;
    part = table;
    if constexpr (requires { part.set_checksum(version); })
        part.set_checksum(version);
    else
        part.set_server_hash_string(version);
}

template<typename Table>
void Answer(Call& call, const std::string& folder, const std::string& held, Table& part)
{
    Answer(call, call.World<Table>("masters/" + folder), held, part);
}

/// The names and explanations of the tricks come in the language that the request names, which is the one the game
/// shows, whatever the account last told the server; another code gets the account's language.
void AnswerTrickExplanations(Call& call, const ::master::GetMstZodovodiExplanListRequest& request,
                             ::master::GetMstZodovodiExplanListReply& part)
{
    const std::string& asked = request.lang_code();
    const bool known = asked == "ja" || asked == "en" || asked == "zh-TW";
    const std::string language = known ? asked : call.Caller().Account().lang();
    auto table = call.World<::master::GetMstZodovodiExplanListReply>("masters/trick-explanations");
    for (auto& row : *table.mutable_mst_zodovodi_explan_list()) {
        row.set_crude_name(InLanguage(row.crude_name(), language));
        row.set_explanation(InLanguage(row.explanation(), language));
    }
    Answer(call, table, request.client_hash_string(), part, language);
}

} // namespace

SANDBOX_CALL(::master::AllMaster::GetAllMasterData)
{
    Answer(call, "items", request.item_master_checksum(), *reply.mutable_item_master());
    Answer(call, "pomlets", request.pomlet_master_checksum(), *reply.mutable_pomlet_master());
    Answer(call, "recipes", request.recipe_master_checksum(), *reply.mutable_recipe_master());
    Answer(call, "quests", request.quest_master_checksum(), *reply.mutable_quest_master());
    // The hidden shop's stain moves every day: the settings carry the schedule from the clock.
    ::master::ClientSettingMstReply settings = call.World<::master::ClientSettingMstReply>("masters/settings");
    HiddenShopRules::FillSchedule(*settings.mutable_yami_shop_setting(), call.Now());
    Answer(call, settings, request.client_setting_checksum(), *reply.mutable_client_setting());
    Answer(call, "telops", request.telop_master_checksum(), *reply.mutable_telop_master());
    Answer(call, "trees", request.tree_master_checksum(), *reply.mutable_tree_master());
    Answer(call, "item-appendix", request.item_appendix_master_checksum(), *reply.mutable_item_appendix_master());
    Answer(call, "gp-point-bonus", request.gpp_bonus_master_checksum(), *reply.mutable_gpp_bonus_master());
    Answer(call, "trick-spells", request.mst_zodovodi_spell_req().client_hash_string(),
           *reply.mutable_mst_zodovodi_spell_rply());
    AnswerTrickExplanations(call, request.mst_zodovodi_explan_req(), *reply.mutable_mst_zodovodi_explan_rply());
    Answer(call, "tricks", request.mst_zodovodi_req().client_hash_string(), *reply.mutable_mst_zodovodi_rply());
    Answer(call, "trick-levels", request.mst_zodovodi_level_req().client_hash_string(),
           *reply.mutable_mst_zodovodi_level_rply());
    Answer(call, "pomlet-levels", request.mst_pomlet_level_req().client_hash_string(),
           *reply.mutable_mst_pomlet_level_rply());
    Answer(call, "trick-items", request.mst_zodovodi_item_req().client_hash_string(),
           *reply.mutable_mst_zodovodi_item_rply());
    Answer(call, "beginner-quests", request.beginner_quest_master_checksum(), *reply.mutable_beginner_quest_master());
    Answer(call, "seasonal", request.seasonal_master_checksum(), *reply.mutable_seasonal_master());
    Answer(call, "hotel-rooms", request.vox_hotel_room_type_checksum(), *reply.mutable_vox_hotel_room_type_master());
    Answer(call, "hotel-foods", request.vox_hotel_service_food_checksum(),
           *reply.mutable_vox_hotel_service_food_master());
    Answer(call, "mystery-feeds", request.mystery_feed_master_checksum(), *reply.mutable_mystery_feed_master());
    Answer(call, "hotel-music", request.vox_hotel_bgm_checksum(), *reply.mutable_vox_hotel_bgm_master());
    Answer(call, "tap-sounds", request.tap_sound_master_checksum(), *reply.mutable_tap_sound_master());
    Answer(call, "gacha-popups", request.gacha_popup_master_checksum(), *reply.mutable_gacha_popup_master());
}

} // namespace Sandbox
