/*
 * Runs a park room whose avatars stand in numbered slots of a panel hung on the camera, while the
 * creatures walk the map above a height limit read from that panel. The slot number travels as the
 * x of a Diz position and is turned back into an index when a doll is added. The panel and the
 * picture maker are created in the constructor and dropped in Unload, and the panel may fail to
 * load, so code in between has to expect null. Room messages become tasks on the players, and a
 * frame callback scales the panel with the camera.
 */
#include "app/park/massfield/ParkMassFieldHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotCellObject.h"
#include "app/field/PotObjectSelectionHandlerMassField.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/footer/ParkFooterLayerMassField.h"
#include "app/park/footer/ParkFooterSidePanel.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/MassFieldZodOvodiActionHandler.h"
#include "app/park/massfield/ParkMassFieldHomDoll.h"
#include "app/park/massfield/ParkMassFieldHomOperator.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/rigs/view/ThumbnailCreatorForMassField.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/web/WebViewLayer.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Park {
namespace {

constexpr std::string_view Ellipsis = "…";
/// The panels stand just before the camera, over everything of the room.
constexpr float PanelsDepth = 1;

/// The code points of a UTF-8 text; a broken byte reads as the replacement sign.
std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. Zero marks
        // a byte that cannot start a character, such as a continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // A sequence that would run past the end counts as broken too, which keeps the reads of
        // text[i + k] inside the text.
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9 that is 3, and 3 << 6 | 0x29 gives 0xE9, the letter é.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// The reverse of CodePoints: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9. Shifts bind tighter
// than & and |, so they are done first.
std::string Utf8(char32_t point)
{
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}

} // namespace

// The base takes roomSetup by move, so the body reads it back through Setup(). Without the
// template or a main camera, thumbnailControllerObject stays null.
ParkMassFieldHandler::ParkMassFieldHandler(IAppHandlers& appHandlers, ParkRoomSetup roomSetup, int ownIndex)
    : ParkHandlerBase(appHandlers, std::move(roomSetup)), selfPlayerIndex(ownIndex)
{
    const Ref<Template> panels = Resources::TryLoad<Template>(ParkMassFieldHomOperator::TemplatePath);
    if (panels && MainCamera()) {
        thumbnailControllerObject = panels->Instantiate<ParkMassFieldHomOperator>(Ref<Node>(&MainCamera()->GetNode()));
        thumbnailControllerObject->GetNode().SetLocalPosition({0, 0, PanelsDepth});
        thumbnailControllerObject->Setup(&GetSoundHandler(), Setup().skillEffPrefab, selfPlayerIndex,
                                         Weak<RawImageLoader>(&GetAssetHandler().RawImage()));
    } else {
        Log::Error("park: the mass field has no panels");
    }
    thumbnailCreator = Looks().MakeThumbnailCreator<ThumbnailCreatorForMassField>();
}

ParkMassFieldHandler::~ParkMassFieldHandler() = default;

bool ParkMassFieldHandler::IsFullWidth(char16_t unit)
{
    return unit >= 0x80;
}

// Adds up widths until a character goes past BalloonWidthUnits. "abcdef" is exactly six and comes
// back unchanged, "abcdefg" becomes "abcdef…", and こんにちは reaches 8 at its fourth sign and becomes
// こんに….
std::string ParkMassFieldHandler::FormatMessageForBalloon(std::string_view source)
{
    std::string cleaned(source);
    std::erase(cleaned, '\n');
    std::erase(cleaned, '\r');
    std::string result;
    int width = 0;
    for (const char32_t point : CodePoints(cleaned)) {
        // A character beyond the basic plane is two UTF-16 units of two each, taken whole or not at all.
        const int units = point >= 0x10000 ? 4 : IsFullWidth(static_cast<char16_t>(point)) ? 2 : 1;
        // The width grows before the character is added, so at the cut result holds only what
        // fits. For well-formed text its size is then the byte offset in cleaned of the character
        // that did not fit, from which the grapheme search goes back.
        width += units;
        // What a reader sees as one character, such as a letter with its mark or a joined emoji, goes whole.
        if (width > BalloonWidthUnits)
            return result.substr(0, GraphemeStartAtOrBefore(cleaned, result.size())) + std::string(Ellipsis);
        result += Utf8(point);
    }
    return result;
}

float ParkMassFieldHandler::CreatureScale() const
{
    return ParkDefines::CreatureScale * MassFieldCreatureScale;
}

// The base call has to come first, since the handler is fetched after it and the restriction is
// set on the one found.
void ParkMassFieldHandler::InitZodOvodiActionHandler()
{
    ParkHandlerBase::InitZodOvodiActionHandler();
    if (const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler())
        tricks->SetForbiddenZodOvodiActionTypes(
            {ZodOvodiActionType::Key, ZodOvodiActionType::Pair, ZodOvodiActionType::Log});
}

Ref<ZodOvodiActionHandler> ParkMassFieldHandler::CreateZodOvodiActionHandler(ZodOvodiActionHandler::Room trickRoom)
{
    return Setup().zodOvodiActionHolder
               ? Make<MassFieldZodOvodiActionHandler>(AppHandlers(), std::move(trickRoom), Setup().zodOvodiActionHolder)
               : Make<MassFieldZodOvodiActionHandler>(AppHandlers(), std::move(trickRoom));
}

// Raises the flag that PrepareChangingUISize reads: the next new camera size it sees is taken as
// the starting size, not as a zoom.
void ParkMassFieldHandler::SetupCameraHandler()
{
    isCameraSetup = true;
    ParkHandlerBase::SetupCameraHandler();
}

Task<> ParkMassFieldHandler::SetupPotObjectSelectionHandler()
{
    return ParkHandlerBase::SetupPotObjectSelectionHandler(Make<PotObjectSelectionHandlerMassField>(AppHandlers()));
}

// Uploads nothing; pictures are made by CompleteFeedAsync after a colour change and by
// EnsureOwnPicture when there is none.
Task<> ParkMassFieldHandler::UploadThumbnailIfNeeded()
{
    co_return;
}

// Read anew on each call, since the panel moves with the camera. Without a panel or limit node it
// is minus infinity, which switches the limit off: no height is below it, and std::max with it
// changes nothing.
float ParkMassFieldHandler::LiftLimitY() const
{
    const Node* limit = thumbnailControllerObject ? thumbnailControllerObject->PomletLiftLimit() : nullptr;
    return limit ? limit->WorldPosition().y : -std::numeric_limits<float>::infinity();
}

bool ParkMassFieldHandler::OnCreatureScroll(Vec3 worldDelta)
{
    const Ref<PotCellObject> dragging = Carry().Held();
    if (!dragging)
        return false;
    const float a = LiftLimitY();
    const float b = dragging->GetNode().WorldPosition().y;
    // The creature is dropped if this step would cross the limit, or if it is already below and
    // moving further down. With the limit at -2, one at -1.5 moved by -0.8 would end at -2.3 and
    // is put down; one at -2.5 moving up goes to the base.
    if ((b >= a && b + worldDelta.y < a) || (worldDelta.y < 0 && b < a)) {
        Carry().PutDown();
        return true;
    }
    return ParkHandlerBase::OnCreatureScroll(worldDelta);
}

Ref<MassFieldParkPlayer> ParkMassFieldHandler::SelfMassPlayer() const
{
    return Players().Self().As<MassFieldParkPlayer>();
}

// Sliding is locked before the base starts the reset and unlocked in OnFinishResetPosition;
// locking afterwards could undo the unlock if the reset finished within the call.
void ParkMassFieldHandler::ResetPosition()
{
    if (const Ref<MassFieldParkPlayer> self = SelfMassPlayer())
        self->SetCanSlideNpcThumbnail(false);
    ParkHandlerBase::ResetPosition();
}

void ParkMassFieldHandler::OnFinishResetPosition()
{
    if (const Ref<MassFieldParkPlayer> self = SelfMassPlayer())
        self->SetCanSlideNpcThumbnail(true);
}

// Draws random valid cells and takes the first at or above the lift limit, judged by its screen
// height or its isometric y. After 64 misses, or with no finite limit, the base picks the place,
// so the search is bound to end.
CellPosition ParkMassFieldHandler::GetSelfPlayerInitialPosition()
{
    const float limit = LiftLimitY();
    if (!std::isfinite(limit))
        return ParkHandlerBase::GetSelfPlayerInitialPosition();
    const Cell limitCell = Cell::ToIsometricSpace({0, limit, 0});
    // The field's cells are few below the line; a handful of tries finds one above it.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Cell cell = PotMap().GetRandomValidCell();
        if (Cell::ToScreenSpace({cell.x, cell.y, 0}).y >= limit || cell.y >= limitCell.y)
            return {cell.x, cell.y, 0};
    }
    return ParkHandlerBase::GetSelfPlayerInitialPosition();
}

Ref<ParkPlayer> ParkMassFieldHandler::CreateParkPlayer(bool self, std::string mycode, bool jumpIn)
{
    // Made before mycode is moved away: the order in which the arguments below are evaluated is
    // not fixed.
    ParkPlayerServices services = CreatePlayerServices(mycode);
    return Make<MassFieldParkPlayer>(self, std::move(mycode), jumpIn, std::move(services),
                                     Weak<ParkMassFieldHomOperator>(thumbnailControllerObject));
}

// The Diz cell handed in is ignored: x carries the own slot index instead, with y and z zero, the
// shape IsValidHomPosition expects.
void ParkMassFieldHandler::SetPlayerInitialProperties(ParkPlayer& player, CellPosition,
                                                      AvatarDef::Direction homDirection, CellPosition pomletPosition,
                                                      AvatarDef::Direction pomletDirection)
{
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    player.SetInitialProperties({selfPlayerIndex, 0, 0}, homDirection, Scale::Default, pomletPosition, pomletDirection,
                                Scale::Default, ExternalPomletAttachType::None);
}

// The normal way out plays JumpOut, calls onFinish and only then disposes the player, so the
// callback runs before that disposal. A duplicate leaves through JumpOutDuplicatedPomlet, and
// onFinish is not called for it.
void ParkMassFieldHandler::Leave(Ref<ParkPlayer> player, Callback<> onFinish, bool removeDuplicate)
{
    // The room took the creature off its grid already; what is left of it goes with the player. The room's list of
    // those leaving keeps the player through the jump: held here, inside its own creature's animation, it would keep
    // itself once the room has gone.
    const auto finishPomlet = [left = Weak<ParkPlayer>(player)] {
        if (const Ref<ParkPlayer> player = left.Lock())
            player->Dispose();
    };
    if (!removeDuplicate) {
        player->JumpOut({this, [finishPomlet, onFinish = std::move(onFinish)] {
                             onFinish();
                             finishPomlet();
                         }});
        return;
    }
    if (const Ref<MassFieldParkPlayer> mass = player.As<MassFieldParkPlayer>())
        mass->JumpOutDuplicatedPomlet({this, finishPomlet});
}

int ParkMassFieldHandler::GetHomSortOrder(const ParkPlayer&) const
{
    return 0;
}

// The slot index as x, so slot 7 gives (7, 0, 0). A player of another type gives x = -1, which
// AddHomDoll turns down.
Vec3 ParkMassFieldHandler::GetHomPosition(const ParkPlayer& player) const
{
    const auto* mass = dynamic_cast<const MassFieldParkPlayer*>(&player);
    return mass ? Vec3(static_cast<float>(mass->PlayerIndex()), 0, 0) : Vec3(-1, 0, 0);
}

bool ParkMassFieldHandler::CreatureExists(const ParkPlayer& player) const
{
    const auto* mass = dynamic_cast<const MassFieldParkPlayer*>(&player);
    return mass && thumbnailControllerObject && thumbnailControllerObject->HomExists(mass->PlayerIndex()) &&
           player.Pomlet();
}

bool ParkMassFieldHandler::IsValidHomPosition(CellPosition cell) const
{
    // A slot index, which may name no slot when the field is full; never a character's.
    return cell.x >= 0 && cell.x < ParkMassFieldHomOperator::NpcMinIndex && cell.y == 0;
}

// A tap below the limit is raised to it: with the limit at -2, a tap at y = -3 is passed on as -2,
// with x and z unchanged.
void ParkMassFieldHandler::MovePomletByTap(Vec3 worldPoint)
{
    ParkHandlerBase::MovePomletByTap({worldPoint.x, std::max(worldPoint.y, LiftLimitY()), worldPoint.z});
}

bool ParkMassFieldHandler::CheckThumbnailTap(Vec2 screenPoint)
{
    if (!thumbnailControllerObject || !MainCamera())
        return false;
    const std::string mycode = thumbnailControllerObject->GetHitPlayersMyCode(*MainCamera(), screenPoint);
    if (mycode.empty())
        return false;
    Popups().OpenMiniProfile(mycode);
    return true;
}

// Slots come first, since the panel hangs in front of the map; a hit there keeps the base from
// handling the same tap.
bool ParkMassFieldHandler::CheckCreatureTap(Vec2 screenPoint)
{
    return CheckThumbnailTap(screenPoint) || ParkHandlerBase::CheckCreatureTap(screenPoint);
}

CellPosition ParkMassFieldHandler::GetHomCellPosition() const
{
    const Ref<MassFieldParkPlayer> self = SelfMassPlayer();
    return self ? CellPosition{self->PlayerIndex(), 0, 0} : CellPosition{0, 0, 0};
}

ParkDressupData ParkMassFieldHandler::GetDressupData() const
{
    // Dressing up from the field keeps the slot and the creature's cell.
    ParkDressupData data = ParkHandlerBase::GetDressupData();
    data.HomPosition = GetHomCellPosition();
    return data;
}

// Hands back a doll the slot already has. Null is returned for an unusable x, a missing slot, no
// doll with that id, or a slot that already carries this mycode; y, z and the sort order are not
// used.
Ref<ParkDollObject> ParkMassFieldHandler::AddHomDoll(const std::string& mycode, int dollId, Vec3 position, int,
                                                     bool animate)
{
    // The avatar's doll stands in the slot that the position's x names, not on the map.
    if (!std::isfinite(position.x) || position.x < 0 || !thumbnailControllerObject)
        return nullptr;
    // Cast only after the test for a finite x: turning NaN or infinity into an int is undefined.
    const int index = static_cast<int>(position.x);
    const Ref<ParkMassFieldThumbnail> thumbnail = thumbnailControllerObject->GetHomThumbnail(index, false);
    if (!thumbnail)
        return nullptr;
    Ref<ParkMassFieldHomDoll> doll = thumbnail->TryGetHomDoll(dollId);
    if (!doll || mycode == thumbnail->MyCode())
        return nullptr;
    thumbnail->SetupDoll(mycode);
    // The 0.4 seconds are a delay on top of the doll's own wait in frames; the sound plays at the
    // landing.
    if (animate)
        doll->PlayEnter({this, [this] { GetSoundHandler().PlaySystemSe(SeType::ParkDollJumpIn); }}, {},
                        SecUntilDollLanding, 0.4f);
    return doll;
}

void ParkMassFieldHandler::ReleaseHomDoll(const Ref<ParkDollObject>& doll)
{
    // The slot keeps its dolls: they only go out of sight.
    if (const Ref<ParkMassFieldHomDoll> slotDoll = doll.As<ParkMassFieldHomDoll>()) {
        slotDoll->SetActive(false);
        slotDoll->GetNode().SetActive(false);
    }
}

// Copies the numbers without any map conversion, since x is a slot index: cell (7, 0, 0) must
// reach AddHomDoll as x = 7.
Vec3 ParkMassFieldHandler::GetDollPosForHom(CellPosition cell) const
{
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
}

void ParkMassFieldHandler::CompleteFeed(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                        const std::string& mysteryFeedId, bool isPomletColorChanged)
{
    // The task may run on after this returns, so mysteryFeedId, a reference here, is taken by
    // value there and stays valid across the wait.
    CompleteFeedAsync(std::move(pomlet), isLevelUp, level, lifetimeTotal, mysteryFeedId, isPomletColorChanged).Forget();
}

Task<> ParkMassFieldHandler::CompleteFeedAsync(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                               std::string mysteryFeedId, bool isPomletColorChanged)
{
    if (isPomletColorChanged) {
        // The others see the new colour only once the pictures are up; a failed upload still ends the feed.
        try {
            co_await UploadThumbnail();
        } catch (const std::exception& error) {
            Log::Warning("park: the new pictures of the own Diz could not be uploaded: {0}", error.what());
        }
    }
    ParkHandlerBase::CompleteFeed(std::move(pomlet), isLevelUp, level, lifetimeTotal, mysteryFeedId,
                                  isPomletColorChanged);
}

// Uploads the creature's picture first, then the avatar's; without a first outfit only the former
// goes up. A failure is thrown on to CompleteFeedAsync, which catches it.
Task<> ParkMassFieldHandler::UploadThumbnail()
{
    if (!Players().Self() || !thumbnailCreator)
        co_return;
    // Cleared before the first wait, so a colour change that comes during the upload is not wiped
    // out when it ends.
    Players().Self()->IsPomletColorChanged = false;
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (!main)
        co_return;
    co_await thumbnailCreator->CreateAndUploadPomletThumbnail(main);
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (coordinates.empty() || !coordinates.front())
        co_return;
    co_await thumbnailCreator->CreateAndUploadHomThumbnail(*coordinates.front(), main->Colors(),
                                                           ::image_upload_enum::PROFILE_HOM, false);
}

// Moves of anything but a Pomlet go to the base. For a Pomlet, direction and cell are checked
// before OnLiftPomlet, so a rejected message leaves no lift without its release.
void ParkMassFieldHandler::OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message)
{
    const Ref<ParkPlayer> player = Players().Get(message);
    if (!player)
        return;
    if (message.CreatureType != ParkDefines::ParkOperationCreatureType::Pomlet) {
        ParkHandlerBase::OnCreatureMoveMessageReceived(message);
        return;
    }
    // Only the two facings are taken, and only cells of the grid: the message comes from another client.
    const bool left = message.Direction == static_cast<int>(AvatarDef::Direction::LEFT_DOWN);
    if (!left && message.Direction != static_cast<int>(AvatarDef::Direction::RIGHT_DOWN))
        return;
    const auto direction = left ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    if (message.Position.x < 0 || message.Position.y < 0 || message.Position.x >= CellMap::MapWidth ||
        message.Position.y >= CellMap::MapHeight)
        return;
    if (const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler())
        tricks->OnLiftPomlet(*player);
    // The task may end long after the message, so its callback holds the player weakly and fetches
    // the trick handler again instead of keeping the one found now.
    player->AddMoveTask(message.CreatureType, message.Position, direction,
                        {this, [this, weak = Weak<ParkPlayer>(player)] {
                             const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler();
                             if (const Ref<ParkPlayer> moved = weak.Lock(); moved && tricks)
                                 tricks->OnReleasePomlet(*moved);
                         }});
}

void ParkMassFieldHandler::OnTextMessageReceived(const ParkChatRoomTextMessage& message)
{
    if (const Ref<ParkChatLogHandler>& log = GetParkChatLogHandler())
        log->AddNewComment(RoomId(), true);
    const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler();
    // The check gets the full text, not the shortened one of the balloon, where a word could be
    // cut off.
    const bool bomb = tricks && tricks->CheckWordsBomb(message.Mycode, message.Text);
    if (const Ref<ParkPlayer> player = Players().Get(message))
        player->AddTextMessageTask(FormatMessageForBalloon(message.Text), !bomb);
}

void ParkMassFieldHandler::RefreshSelfPlayer(const ::roadmap::RefreshChatRoomRes& refreshInfo)
{
    RefreshSelfPlayer(refreshInfo.mass_field_hom_index());
}

// Moves the own player to another slot. The index is kept here, in the player and in the panel,
// and all three change before the jump, so JumpIn already works with the new slot.
void ParkMassFieldHandler::RefreshSelfPlayer(int newIndex)
{
    const Ref<MassFieldParkPlayer> self = SelfMassPlayer();
    if (!self || !thumbnailControllerObject)
        return;
    // Saved before the overwrite: the picture that has to jump out is still the one in the old
    // slot.
    const int old = selfPlayerIndex;
    selfPlayerIndex = newIndex;
    self->SetPlayerIndex(newIndex);
    thumbnailControllerObject->SetSelfPlayerIndex(newIndex);
    const Ref<ParkMassFieldThumbnail> thumbnail =
        thumbnailControllerObject->GetHomThumbnail(old, true, MassFieldThumbnailTypeEnum::User);
    if (!thumbnail)
        return;
    thumbnail->JumpOut({this, [self] { self->JumpIn({}); }}, true, self->MyCode());
}

// Needs the camera handler to exist already: without it no subscription is made, and the panel
// does not follow the zoom.
void ParkMassFieldHandler::PrepareChangingUISize()
{
    if (!CameraHandler())
        return;
    // Shared, because the callback must remember the size between frames; empty at first, so the
    // first size read always counts as a change.
    auto last = std::make_shared<std::optional<float>>();
    RoomSubscriptions().Add(Streams::EveryFrame().Subscribe(this, [this, last] {
        if (!CameraHandler() || !thumbnailControllerObject)
            return;
        const float size = CameraHandler()->CurrentOrthographicSize();
        if (*last && **last == size)
            return;
        *last = size;
        // The first size after SetupCameraHandler is only stored as the base of the zoom. For
        // sizes 5, 5, 6 the first is saved, the second is skipped and the third resizes the panel.
        if (isCameraSetup) {
            thumbnailControllerObject->SaveInitialCameraOrthSize(size);
            isCameraSetup = false;
            return;
        }
        thumbnailControllerObject->SetSizeByCameraZoom(size);
    }));
}

// The own picture is started last and not waited for, so a slow upload does not hold up the UI.
Task<> ParkMassFieldHandler::SetupUI()
{
    co_await Interface().AddLogLayer(true);
    PrepareChangingUISize();
    co_await Interface().SetupHeader();
    co_await SetupFooter(false);
    if (thumbnailControllerObject && MainCamera())
        thumbnailControllerObject->SetScaleAndPosition(*MainCamera());
    co_await Interface().SetupGlobalHeader();
    EnsureOwnPicture().Forget();
}

Task<> ParkMassFieldHandler::EnsureOwnPicture()
{
    // A player who never had a picture of the Diz made gets one now, or its slot would stand empty for everyone.
    const Ref<MassFieldParkPlayer> self = SelfMassPlayer();
    if (!self || !self->UserData() || !self->UserData()->thumb_url().empty() || !thumbnailCreator)
        co_return;
    const auto coordinates = UserModel().Fashions().Coordinates();
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (coordinates.empty() || !coordinates.front() || !main)
        co_return;
    std::string url;
    try {
        url = co_await thumbnailCreator->CreateAndUploadHomThumbnail(*coordinates.front(), main->Colors(),
                                                                     ::image_upload_enum::PROFILE_HOM, false);
    } catch (const std::exception& error) {
        Log::Warning("park: the own Diz's picture could not be made: {0}", error.what());
    }
    if (url.empty())
        co_return;
    UserModel().Operator().UpdateHomThumbUrl(url);
    // The upload took time, in which the player may have been disposed or lost its user data, so
    // both are tested again.
    if (self->IsDisposed() || !self->UserData())
        co_return;
    // The url is set on a copy, which then replaces the user data; the message read before stays
    // unchanged.
    const Ref<::chatuser::ChatUser> user = MakeShared<::chatuser::ChatUser>(*self->UserData());
    user->set_thumb_url(url);
    self->SetUserData(user);
    co_await self->UpdateHomThumbnail();
}

// The footer has to be set before GetParkFooter is asked for it. Both side panels report to the
// same handler.
Task<> ParkMassFieldHandler::SetupFooter(bool backPrevRoomButtonEnabled)
{
    const auto phrases = ChatMaster().ChatMessage().GetMessageTemplates();
    Interface().SetFooter(co_await CreateParkFooter(Interface().GetAcquiredSpells(), {phrases.begin(), phrases.end()},
                                                    backPrevRoomButtonEnabled));
    if (const Ref<ParkFooterLayerMassField> footer = GetParkFooter().As<ParkFooterLayerMassField>()) {
        const auto onTransition = [this](ParkFooterSidePanelTransitionEvent event) {
            OnTransitionEventReceived(event);
        };
        RoomSubscriptions().Add(footer->ZodOvodiPanelTransitionObservable().Subscribe(this, onTransition));
        RoomSubscriptions().Add(footer->TemplateMessagePanelTransitionObservable().Subscribe(this, onTransition));
    }
    if (const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler())
        tricks->RefreshSpellTriggerInteractable();
}

Task<Ref<ParkFooterLayerBase>>
ParkMassFieldHandler::CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                       std::vector<Ref<const ::system_::MessageTemplate>> templates, bool)
{
    const auto footer = co_await LayerHandler().AddLayerAsync<ParkFooterLayerMassField>(
        LayerType::Back, SubLayerType::ParkFooterMassField);
    footer->Setup(Interface().FooterSetup(std::move(spells), std::move(templates)));
    co_return footer;
}

// Reacts only to the start events, so the panel changes mode together with the footer's slide and
// not after it; other events leave it as it is.
void ParkMassFieldHandler::OnTransitionEventReceived(ParkFooterSidePanelTransitionEvent event)
{
    if (!thumbnailControllerObject)
        return;
    if (event == ParkFooterSidePanelTransitionEvent::OpenStart)
        thumbnailControllerObject->SwitchSubPanelMode(true);
    else if (event == ParkFooterSidePanelTransitionEvent::CloseStart)
        thumbnailControllerObject->SwitchSubPanelMode(false);
}

void ParkMassFieldHandler::OpenHelpPopup()
{
    OpenHelpPage().Forget();
}

Task<> ParkMassFieldHandler::OpenHelpPage()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpPark, false, {}, {});
}

void ParkMassFieldHandler::CloseZodOvodiPanel()
{
    if (const Ref<ParkFooterLayerMassField> footer = GetParkFooter().As<ParkFooterLayerMassField>())
        footer->ShowZodOvodiPanel(false);
}

void ParkMassFieldHandler::Hide(bool isHideToggle)
{
    CloseZodOvodiPanel();
    ParkHandlerBase::Hide(isHideToggle);
}

// The panel hangs on the camera, so its node is destroyed explicitly. Both references are cleared
// before the base is awaited, so a frame callback that runs in the meantime finds null and
// returns.
Task<> ParkMassFieldHandler::Unload()
{
    if (thumbnailControllerObject)
        thumbnailControllerObject->GetNode().Destroy();
    thumbnailControllerObject = nullptr;
    if (thumbnailCreator)
        thumbnailCreator->Dispose();
    thumbnailCreator = nullptr;
    co_await ParkHandlerBase::Unload();
}

} // namespace Verant::Pomlet::Park
