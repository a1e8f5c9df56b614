// The master data comes from the game API as one bulk reply of many tables, and the park's from the chat server as
// four replies of its own. Each is taken into the tables as the game takes it, then a second one over it, as a
// reload brings it, and the tables are read the way the screens read them: by their rows' own keys and by the
// questions the game asks of them. The first byte of the input picks the reply; the rest is its wire form, and its
// second half is the reload.

#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/schedules/GachaAnnouncePopupMasterRepository.h"
#include "app/master/schedules/GpPointBonusMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/schedules/TapSoundMasterRepository.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "chatgen1/system/masterdata.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/seasonal_enum.pb.h"
#include "enum/telop_enum.pb.h"
#include "fuzz/Fuzz.h"
#include "master/all_master.pb.h"
#include "master/item_master.pb.h"
#include "master/tree.pb.h"

using namespace Verant::Pomlet;

namespace {

/// The reply in the input, or null where the bytes are no such message.
template<typename Reply>
Ref<const Reply> Parsed(std::string_view bytes)
{
    const Ref<Reply> reply = MakeShared<Reply>();
    if (!reply->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return nullptr;
    return reply;
}

void ReadItems(const MasterHandler& masters, const ::master::AllMasterData& reply)
{
    for (const ::master::ClientItemMst& item : reply.item_master().item_list()) {
        masters.Item().GetOrDefault(item.id());
        masters.Item().GetCategory(item.id());
        masters.Item().SetItemGetOrDefault(item.id());
        masters.Tree().GetByFruitId(item.id());
        masters.ZodOvodiItem().GetOrDefault(item.id());
        masters.VoxHotelBgm().GetBgmNo(item.id());
        masters.VoxHotelRoomType().GetRoomNo(item.id());
        masters.VoxHotelServiceFood().GetFoodNo(item.id());
    }
    for (int category = 0; category < 64; ++category) {
        masters.Item().GetCategories(static_cast<::item_enum::ItemCategory>(category));
        masters.Telop().GetTelopList(static_cast<::telop_enum::TelopCategory>(category));
        masters.Seasonal().GetSeasonalSetting(static_cast<::seasonal_enum::FeatType>(category));
    }
}

void ReadTables(const MasterHandler& masters, const ::master::AllMasterData& reply)
{
    ReadItems(masters, reply);
    masters.TapSoundMaster().GetTapSoundTermInfoList();
    masters.GpPointBonus().GetGpPointBonusMaster();
    masters.GachaAnnouncePopup().GetPopupMasters();
    masters.VoxHotelBgm().GetValidBgmMasters();
    masters.VoxHotelRoomType().GetValidRoomTypeMasters();
    masters.VoxHotelServiceFood().GetValidServiceFoodMasters();
    for (const int level : masters.ZodOvodiLevel().GetLevels())
        masters.ZodOvodiLevel().GetOrDefault(level);
    masters.ZodOvodiLevel().GetOrDefault(-1);
    masters.Seasonal().GetSeasonalSetting("");
    masters.Setting().Chat();
}

void TakeBulk(std::string_view bytes, std::string_view reload)
{
    const auto masters = Make<MasterHandler>(Weak<INetworkHandler>());
    for (const std::string_view part : {bytes, reload}) {
        if (const auto reply = Parsed<::master::AllMasterData>(part)) {
            masters->UpdateMaster(reply);
            ReadTables(*masters, *reply);
        }
    }
    masters->Clear();
}

void ReadPark(const ChatMasterHandler& masters)
{
    for (const auto& group : masters.ParkMap().GetAll()) {
        for (const ::roadmap::LoadMapInfo& entry : group->load_map_list()) {
            masters.ParkMap().GetAreaInfo(entry.cr_ty_id());
            for (const ::roadmap::LoadMapAreaInfo& area : entry.ar_list()) {
                masters.ParkMap().GetAreaInfo(area.cr_ty_id());
                masters.ParkVoxMap().GetVoxMapInfo(area.cr_ty_id());
                masters.ParkVoxMap().GetVoxAreaInfo(area.cr_ty_id());
            }
        }
    }
    for (int type = 0; type < 16; ++type)
        masters.ParkMap().GetAreaIdListByEventType(static_cast<::chat_gen1_enum::RoomEventType>(type));
    for (const auto& map : masters.ParkVoxMap().GetVoxMapInfoAll())
        masters.ParkVoxMap().GetVoxMapInfoByMapId(map->map_position_info().item_id());
    masters.ChatMessage().GetMessageTemplates();
    masters.ParkIsland().GetAll();
}

template<typename Reply, typename Repository>
void TakePark(std::string_view bytes, std::string_view reload, Repository& (ChatMasterHandler::*table)() const)
{
    const auto masters = Make<ChatMasterHandler>(Weak<ServerCaller>());
    for (const std::string_view part : {bytes, reload}) {
        if (const auto reply = Parsed<Reply>(part)) {
            ((*masters).*table)().UpdateMaster(reply);
            ReadPark(*masters);
        }
    }
    masters->Clear();
}

} // namespace

FUZZ_INPUT(data, size)
{
    // A reply whose texts are no UTF-8 is turned down, and protobuf logs each such text as it does.
    [[maybe_unused]] static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    if (size == 0)
        return 0;
    const std::string_view bytes = Fuzz::Text(data + 1, size - 1);
    const std::string_view reload = bytes.substr(bytes.size() / 2);
    Fuzz::Rejecting([&] {
        switch (data[0] % 5) {
        case 0:
            TakeBulk(bytes, reload);
            break;
        case 1:
            TakePark<::roadmap::GetLoadMapInfoRes>(bytes, reload, &ChatMasterHandler::ParkMap);
            break;
        case 2:
            TakePark<::roadmap::GetVoxMapInfoRes>(bytes, reload, &ChatMasterHandler::ParkVoxMap);
            break;
        case 3:
            TakePark<::roadmap::GetIslandViewMasterRes>(bytes, reload, &ChatMasterHandler::ParkIsland);
            break;
        default:
            TakePark<::system_::ChatMessageMasterRes>(bytes, reload, &ChatMasterHandler::ChatMessage);
            break;
        }
    });
    return 0;
}
