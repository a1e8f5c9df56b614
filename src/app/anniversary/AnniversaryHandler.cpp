/*
 * Builds the list of creatures whose birthday it is from the account, opens the popup with it and
 * answers the popup's callbacks. Opening checks the list first, then on arrival the day, and
 * stores the day only once the popup has been set up. The popup names creatures by their place in
 * the list kept here, so both must hold the same order. The chosen creature is copied, and the way
 * to it starts from that copy.
 */
#include "app/anniversary/AnniversaryHandler.h"

#include "app/anniversary/AnniversaryPopupLayer.h"
#include "app/core/Birthday.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"

#include "master/pomlet_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The most icons in a line of the popup.
constexpr std::size_t IconsPerLine = 6;

} // namespace

// Copies the texts, so the record does not lean on the property. Birth and offset are taken
// together, as the birthday test needs both.
AnniversaryPomletData::AnniversaryPomletData(const PomletProperty& pomlet)
    : Uid(pomlet.PomletUid()),
      Id(pomlet.PomletId()),
      Name(pomlet.Name()),
      Birthday(pomlet.BirthTime().ToLocal()),
      ThumbUrl(pomlet.ThumbUrl()),
      ImageUrl(pomlet.ImageUrl()),
      ReceiveDate(pomlet.ReceiveTime().ToLocal()),
      TimeZone(TimeUtility::GetLocalTimeZoneOffsetToUtc())
{}

AnniversaryHandler::AnniversaryHandler(Callback<void(std::string, bool)> bioRecord, Callback<void(std::string)> storage,
                                       IAppHandlers& appHandlers)
    : AbstractHandler(appHandlers), openBioRecord(std::move(bioRecord)), openStorage(std::move(storage))
{}

// No creature and one creature both give Single, 6 still give OneLine, and 7 give Lines. The limit
// must equal the popup's own icons per line.
PomletListDisplayPattern AnniversaryHandler::PatternFor(std::size_t count)
{
    if (count <= 1)
        return PomletListDisplayPattern::Single;
    return count <= IconsPerLine ? PomletListDisplayPattern::OneLine : PomletListDisplayPattern::Lines;
}

std::vector<AnniversaryPomletData> AnniversaryHandler::BirthdayOrder(std::vector<AnniversaryPomletData> pomlets)
{
    std::erase_if(pomlets, [](const AnniversaryPomletData& pomlet) {
        return !Birthday::IsBirthday(pomlet.Birthday, pomlet.TimeZone);
    });
    // The time of day does not count: of two born on one date at 08:00 and 20:00, the one received
    // earlier leads. Full ties keep their incoming order.
    std::ranges::stable_sort(pomlets, [](const AnniversaryPomletData& a, const AnniversaryPomletData& b) {
        if (a.Birthday.Date() != b.Birthday.Date())
            return a.Birthday.Date() < b.Birthday.Date();
        return a.ReceiveDate < b.ReceiveDate;
    });
    return pomlets;
}

void AnniversaryHandler::RebuildList()
{
    std::vector<AnniversaryPomletData> all;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().PomletPropertyList())
        if (pomlet && !IsYamiPomlet(pomlet->PomletId()))
            all.emplace_back(*pomlet);
    bdayPomlies = BirthdayOrder(std::move(all));
}

bool AnniversaryHandler::ExistsBirthdayPomlet()
{
    RebuildList();
    return !bdayPomlies.empty();
}

PomletListDisplayPattern AnniversaryHandler::GetPomletListUIPattern()
{
    RebuildList();
    return PatternFor(bdayPomlies.size());
}

bool AnniversaryHandler::IsYamiPomlet(const std::string& pomletId) const
{
    // When the master gives no species for the id, the creature counts as ordinary and stays in
    // the list.
    const auto species = Master().Pomlet().GetOrDefault(pomletId);
    return species && species->category() == ::pomlet_enum::YAMI;
}

std::string AnniversaryHandler::TodayKey() const
{
    // The key is only ever compared with itself: any fixed writing of the local day does.
    return TimeUtility::CurrentUtc().ToLocal().Format("yyyy-MM-dd");
}

bool AnniversaryHandler::IsFirstPopup() const
{
    return LocalData().GetValue<std::string>(LocalSaveKey::AnniversaryPomletPopup, "") != TodayKey();
}

void AnniversaryHandler::PopupShown()
{
    LocalData().SetValue(LocalSaveKey::AnniversaryPomletPopup, TodayKey());
}

void AnniversaryHandler::OpenAnniversaryPopupLayer(bool isLogin)
{
    OpenAsync(isLogin).Forget();
}

Task<> AnniversaryHandler::OpenAsync(bool isLogin)
{
    // Stands before the day check and stores nothing, so a day without birthdays leaves the
    // once-a-day mark as it was.
    if (!ExistsBirthdayPomlet())
        co_return;
    if (isLogin && !IsFirstPopup())
        co_return;
    const Ref<AnniversaryPopupLayer> popup = co_await LayerHandler().AddLayerAsync<AnniversaryPopupLayer>(
        LayerType::Middle, SubLayerType::AnniversaryPopupLayer);
    anniversaryPopupLayer = popup;
    // The account may change while the layer is awaited, so this builds the list afresh. It must
    // precede Setup, which needs list and pattern from one build.
    const PomletListDisplayPattern pattern = GetPomletListUIPattern();
    popup->Setup(bdayPomlies, pattern, {this, [this] { OnSeePomlet(); }},
                 {this, [this](int index) { return OnSelectPomletIcon(index); }});
    // The menu's popup counts as the day's too.
    PopupShown();
}

const AnniversaryPomletData* AnniversaryHandler::OnSelectPomletIcon(int index)
{
    if (index < 0 || index >= std::ssize(bdayPomlies))
        return nullptr;
    // The copy outlives a rebuild of the list; the returned pointer holds only until the next one.
    // A place out of range leaves the earlier choice standing.
    selectedPomlet = bdayPomlies[index];
    return &bdayPomlies[index];
}

void AnniversaryHandler::OnSeePomlet()
{
    if (!selectedPomlet)
        return;
    const std::string uid = selectedPomlet->Uid;
    const auto has = [&uid](const PomletProperties& list) {
        return std::ranges::any_of(
            list, [&uid](const Ref<PomletProperty>& pomlet) { return pomlet && pomlet->PomletUid() == uid; });
    };
    // Both lists are read at the tap, so a creature moved since the popup opened is found where it
    // is now.
    if (has(UserModel().Account().IslandPomletPropertyList())) {
        openBioRecord(uid, true);
        return;
    }
    // A creature that is neither on the island nor in storage leads nowhere.
    if (has(UserModel().Account().StoragePomletPropertyList()))
        openStorage(uid);
}

Task<> AnniversaryHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::AnniversaryPopupLayer});
}

} // namespace Verant::Pomlet
