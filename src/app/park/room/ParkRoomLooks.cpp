/*
 * Turns account data and chat server messages into the parameters that a park room's avatars and
 * creatures are built from, and uploads pictures of the player's own. ReadFixedColors has to run
 * first, because the looks of both the own pair and the others read the colours it leaves in
 * `fixed`. One rule covers them all: fixed colours win unless KeepsOwnColors holds for the
 * species. RequestUser fetches the ChatUser that OtherHom and OtherPomlet take. Each upload makes
 * its own thumbnail creator and disposes of it on every way out.
 */
#include "app/park/room/ParkRoomLooks.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/rigs/view/ThumbnailCreatorForMassField.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Log.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet::Park {

namespace {

/// The species that wears its own colours in every room, whatever its master row says.
constexpr std::string_view KeepsItsColorsSpecies = "999-n-000";

// The base colour alone decides whether there is a set at all. A sub colour that was not sent is
// read from protobuf's default message and not refused. Channels outside the byte are pulled to
// its ends: 300 becomes 255 and -5 becomes 0.
std::optional<BodyColors> ColorsOf(const ::chatuser::PomletColor& color)
{
    const auto channel = [](const ::chatuser::ProtoColor& value) {
        // Another client's colours are signed: whatever they say, a channel stays within one byte.
        return Color::FromBytes(std::clamp(value.red(), 0, 255), std::clamp(value.green(), 0, 255),
                                std::clamp(value.blue(), 0, 255), std::clamp(value.alpha(), 0, 255));
    };
    if (!color.has_base_color())
        return std::nullopt;
    return BodyColors{channel(color.base_color()), channel(color.sub_color_1()), channel(color.sub_color_2())};
}

/// Every client draws a creature alike: in a room with fixed colours, every species but those that keep their own
/// colours wears them, the own creature and the others' by the same rule.
std::optional<BodyColors> OthersColors(const MasterHandler& master, const ::chatuser::PomletStatus& status,
                                       const std::optional<std::array<Color, 3>>& fixed)
{
    // A species that keeps its own colours falls through to those in the status, so the result can
    // still be empty in a room with fixed colours, when the status has no base colour.
    if (fixed && !ParkRoomLooks::KeepsOwnColors(master.Pomlet(), status.pomlet_id()))
        return fixed;
    return ColorsOf(status.color());
}

/// The room's fixed colours, unless the creature's species keeps its own.
std::optional<BodyColors> SelfColors(const MasterHandler& master, const PomletProperty& pomlet,
                                     const std::optional<std::array<Color, 3>>& fixed)
{
    if (fixed && !ParkRoomLooks::KeepsOwnColors(master.Pomlet(), pomlet.PomletId()))
        return fixed;
    // BodyColors needs exactly three: with two there is no set at all, and with five the last two
    // are ignored.
    if (pomlet.Colors().size() >= 3)
        return BodyColors{pomlet.Colors()[0], pomlet.Colors()[1], pomlet.Colors()[2]};
    return std::nullopt;
}

} // namespace

bool ParkRoomLooks::KeepsOwnColors(const PomletMasterRepository& species, const std::string& pomletId)
{
    // Tested before the master data, so the answer holds even where that species has no row.
    if (pomletId == KeepsItsColorsSpecies)
        return true;
    const auto row = species.GetOrDefault(pomletId);
    // A species without a row counts as one that changes colour, so it wears the room's fixed
    // colours.
    return row && row->no_color_change();
}

ParkRoomLooks::ParkRoomLooks(ParkHandlerBase& room) : room(&room)
{
    // Has to come before any use of UserModel, Master, ChatMaster or ChatNetwork, which the
    // methods below reach through the ServiceAccess base.
    BindServices(room.AppHandlers());
}

ParkRoomLooks::~ParkRoomLooks() = default;

IslandHom::CreateParameter ParkRoomLooks::SelfHom() const
{
    IslandHom::CreateParameter parameter;
    parameter.name = UserModel().Account().HomName().Value();
    // The first coordinate is taken as the outfit. It is copied into a message of its own, so the
    // parameter does not change when the player's list does; with an empty list or a null first
    // entry the outfit stays unset.
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        parameter.coordinate = std::make_shared<const ::fashion::Coordinate>(*coordinates.front());
    parameter.self = true;
    parameter.level = UserModel().Account().Level();
    // The avatar is given its creature's colours. Without a main creature the list stays empty,
    // even in a room that fixes colours.
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        if (const auto colors = SelfColors(Master(), *main, fixed))
            parameter.pomletColors = {colors->begin(), colors->end()};
    return parameter;
}

// Static, so it knows no room: colours, satiation, size and level are left at their defaults, and
// SelfPomlet fills them in for the main creature.
IslandPomlet::CreateParameter ParkRoomLooks::OwnPomlet(const PomletProperty& pomlet)
{
    IslandPomlet::CreateParameter parameter;
    parameter.pomletUid = pomlet.PomletUid();
    parameter.pomletId = pomlet.PomletId();
    parameter.name = pomlet.Name();
    parameter.timeZone = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    // Needs the time zone set on the line before, as the birth time is turned into the player's
    // local time with it.
    parameter.birthDate = TimeUtility::ToLocalTime(pomlet.BirthTime(), parameter.timeZone);
    for (const auto& item : pomlet.WearingItems())
        parameter.wearingItems.push_back(item.id());
    return parameter;
}

IslandPomlet::CreateParameter ParkRoomLooks::SelfPomlet() const
{
    const Ref<PomletProperty> pomlet = UserModel().Account().GetMainPomletProperty();
    // Without a main creature the result is a default parameter, whose pomletUid was never set.
    if (!pomlet)
        return {};
    IslandPomlet::CreateParameter parameter = OwnPomlet(*pomlet);
    parameter.colors = SelfColors(Master(), *pomlet, fixed);
    parameter.self = true;
    // Says that the room fixes colours, not that this creature wears them: for a species that
    // keeps its own it is true while `colors` holds the creature's.
    parameter.appliedFixedColor = fixed.has_value();
    // The pointer goes to a member inside the property, so a Ref to the whole property travels
    // with it as owner; otherwise a figure could go on listening to a property already released.
    parameter.wearingItemsUpdated = {std::make_shared<Ref<PomletProperty>>(pomlet), &pomlet->WearingItemsUpdated()};
    parameter.satiation = pomlet->FeedInfo().satiation();
    parameter.pomletSizeInfo = pomlet->SizeInfo().size();
    parameter.level = pomlet->ExpInfo().level();
    // A species missing from the master data leaves size and category at the parameter's defaults.
    if (const auto species = Master().Pomlet().GetOrDefault(pomlet->PomletId())) {
        parameter.pomletSize = static_cast<PomletSize>(species->size());
        parameter.pomletCategory = static_cast<int>(species->category());
    }
    return parameter;
}

IslandHom::CreateParameter ParkRoomLooks::OtherHom(const ::chatuser::ChatUser& user) const
{
    IslandHom::CreateParameter parameter;
    parameter.name = user.hm_eq().hom_name();
    parameter.coordinate =
        std::make_shared<const ::fashion::Coordinate>(ChatProtoConvertExtension::Convert(user.hm_eq()));
    // The colours come from the creature's status, not from the avatar's outfit, so that the pair
    // matches as the player's own does.
    if (const auto colors = OthersColors(Master(), user.pom_sts(), fixed))
        parameter.pomletColors = {colors->begin(), colors->end()};
    parameter.level = user.user_level().level();
    return parameter;
}

IslandPomlet::CreateParameter ParkRoomLooks::OtherPomlet(const ::chatuser::ChatUser& user) const
{
    const ::chatuser::PomletStatus& status = user.pom_sts();
    IslandPomlet::CreateParameter parameter;
    parameter.pomletUid = status.pomlet_uid();
    parameter.pomletId = status.pomlet_id();
    parameter.name = status.pomlet_name();
    parameter.timeZone = user.time_zone();
    // Zero is what an unsent time reads as. It leaves birthDate at its default instead of making
    // the creature born in 1970. The time counts milliseconds and is shown in the other user's own
    // time zone.
    if (status.birth_time() > 0)
        parameter.birthDate =
            TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(status.birth_time()), parameter.timeZone);
    for (const auto& item : status.wearing_items())
        parameter.wearingItems.push_back(item.id());
    parameter.colors = OthersColors(Master(), status, fixed);
    // A value of 130 becomes 100 and -5 becomes 0. The own creature's value in SelfPomlet comes
    // from the account and is passed on as it is.
    parameter.satiation = std::clamp(status.satiation(), 0, 100);
    parameter.pomletSizeInfo = status.size().size();
    parameter.level = status.exp().level();
    if (const auto species = Master().Pomlet().GetOrDefault(status.pomlet_id())) {
        parameter.pomletSize = static_cast<PomletSize>(species->size());
        parameter.pomletCategory = static_cast<int>(species->category());
    }
    return parameter;
}

Task<Ref<const ::chatuser::ChatUser>> ParkRoomLooks::RequestUser(std::string mycode)
{
    // Held through the whole coroutine, so the room object is still there when the answer comes,
    // though the room itself may have been destroyed by then.
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        co_return nullptr;
    ::chatroom::ChatJoinUserReq request;
    request.set_cr_id(owner->RoomId());
    request.set_cr_ty(owner->RoomType());
    request.set_my_cd(std::move(mycode));
    // Kept in a named local so that it lasts over the call below; a discarded temporary would be
    // gone before the request is made.
    const auto repeat = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    // A refusal, and a call that the room cut short as it shut its channel to find its chat again, go to the room's
    // chat failure handling and never to a popup of the call's own; a lost connection ends on the title, as any call's.
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::chatroom::ChatRoomClient(invoker).GetChatJoinUserInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        // The room cannot show a user whose look it could not have: its chat's failure handling decides whether the
        // room is found again, which sets up everybody it lists, or the visit ends; a call that it cut short itself is
        // its own to speak for.
        Log::Warning("park: the look of {0} could not be had: {1}", request.my_cd(), result.Error->what());
        // The strong reference keeps the object but not the room's life, so a room that ended
        // during the call is not told of the failure.
        if (!owner->IsDestroyed())
            owner->OnChatRoomError(std::make_exception_ptr(*result.Error));
        co_return nullptr;
    }
    // An answer that holds no look has nothing to show: the caller lets the user go.
    if (!result.Result->has_chat_usr())
        co_return nullptr;
    // The look is a part of the answer, so the reference shares the answer's holder. Without that
    // it would point into a message released with `result`.
    co_return Ref<const ::chatuser::ChatUser>(&result.Result->chat_usr(), result.Result.Holder());
}

void ParkRoomLooks::ReadFixedColors()
{
    // Cleared before anything can return, so that an island without colours, or a failed lookup,
    // never leaves those of an earlier reading in place.
    fixed.reset();
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return;
    const auto island = ChatMaster().ParkIsland().Get(owner->CurrentRoomData().IslandId);
    if (!island || !island->has_pomlet_base_color())
        return;
    const auto& color = island->pomlet_base_color();
    // These channels are unsigned, so only the upper end needs a bound. The bound comes before the
    // cast: 4294967295 becomes 255, where casting first would make it negative.
    const auto channel = [](const ::common::ProtoColor& value) {
        return Color::FromBytes(
            static_cast<int>(std::min(value.red(), 255u)), static_cast<int>(std::min(value.green(), 255u)),
            static_cast<int>(std::min(value.blue(), 255u)), static_cast<int>(std::min(value.alpha(), 255u)));
    };
    fixed =
        std::array<Color, 3>{channel(color.base_color()), channel(color.sub_color_1()), channel(color.sub_color_2())};
}

template<typename Creator>
Ref<Creator> ParkRoomLooks::MakeThumbnailCreator()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The uploader is the room's for its whole life; whoever asks for a picture has checked that the room has one.
    const Ref<AwsFileUploader> uploader = owner ? owner->Setup().awsFileUploader : nullptr;
    // Both uploads hold the uploader itself and do not need the room again. Clearing the cache
    // goes through the room's asset handler, so that callback locks the room and does nothing once
    // it is gone.
    return Make<Creator>(ThumbnailCreator::AvatarUpload{this,
                                                        [uploader](std::string png, ThumbnailCreator::UploadKind kind) {
                                                            return uploader->UploadPngAsync(std::move(png), kind);
                                                        }},
                         ThumbnailCreator::PomletUpload{this,
                                                        [uploader](std::string png, std::string uid) {
                                                            return uploader->UploadPomletThumbnail(std::move(png),
                                                                                                   std::move(uid));
                                                        }},
                         ThumbnailCreator::RemoveCache{this, [this](const std::string& key) {
                                                           if (const Ref<ParkHandlerBase> here = room.Lock())
                                                               here->GetAssetHandler().RawImage().RemoveCache(key);
                                                       }});
}

// The template's body is in this source file, so another creator type needs a line of its own here
// or its callers will not link.
template Ref<ThumbnailCreator> ParkRoomLooks::MakeThumbnailCreator<ThumbnailCreator>();
template Ref<ThumbnailCreatorForMassField> ParkRoomLooks::MakeThumbnailCreator<ThumbnailCreatorForMassField>();

Task<> ParkRoomLooks::UploadOwnIfChanged(Ref<ParkPlayer> self)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The uploader is tested here because MakeThumbnailCreator does not test it and its callbacks
    // use it straight away.
    if (!owner || !self || !self->IsPomletColorChanged || !owner->Setup().awsFileUploader)
        co_return;
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (!main)
        co_return;
    const auto creator = MakeThumbnailCreator();
    // A named local, so the creator is disposed of on each co_return below as well as at the end.
    const auto disposer = creator->DisposeOnExit();
    // The flag stays up until the pictures are on the server, so that a failed upload is tried again.
    if ((co_await creator->CreateAndUploadPomletThumbnail(main)).empty())
        co_return;
    // The avatar's picture depends on the creature's colours only while the avatar takes them on;
    // otherwise the creature's picture is enough.
    if (self->IsAbsorbMainPomletColor) {
        const auto coordinates = UserModel().Fashions().Coordinates();
        // Without an outfit there is no avatar picture to make, and the flag still goes down. If
        // the creature's upload works and the avatar's fails, the flag stays up and the next call
        // sends both again.
        if (!coordinates.empty() && coordinates.front() &&
            (co_await creator->CreateAndUploadHomThumbnail(*coordinates.front(), main->Colors(),
                                                           ::image_upload_enum::PROFILE_HOM, false))
                .empty())
            co_return;
    }
    self->IsPomletColorChanged = false;
}

Task<std::string> ParkRoomLooks::UploadPomletThumbnail(Ref<PomletProperty> pomlet)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // Gives the same empty string as a failed upload, so the caller has one value to test.
    if (!owner || !owner->Setup().awsFileUploader || !pomlet)
        co_return std::string();
    const auto creator = MakeThumbnailCreator();
    const auto disposer = creator->DisposeOnExit();
    // Awaited here and not handed on as a task, so that the creator is disposed of only after the
    // upload has ended.
    co_return co_await creator->CreateAndUploadPomletThumbnail(pomlet);
}

} // namespace Verant::Pomlet::Park
