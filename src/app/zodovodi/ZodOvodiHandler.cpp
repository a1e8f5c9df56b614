/*
 * Joins the master's trick rows with what the player has learnt, turns them into rows for the
 * trick list, and opens the layers that show them. Opening the list takes a snapshot of the rows,
 * hands it to the layer, and only then saves the level seen and clears the new flags. A trick from
 * a gift goes through the receive animation to the popup, whose close callback takes the animation
 * down. The layers are held weakly, so a callback that arrives after its layer has gone finds
 * nothing and does nothing.
 */
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/tricks/ZodOvodiExplanMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/network/ProtoExtension.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/zodovodi/ZodOvodiGetPopupLayer.h"
#include "app/zodovodi/ZodOvodiListLayer.h"
#include "app/zodovodi/ZodOvodiReceiveAnimLayer.h"
#include "fashion/fashion.pb.h"
#include "master/trick_master.pb.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

void ZodOvodiHandler::OpenZodOvodiListLayer()
{
    OpenZodOvodiListLayerAsync().Forget();
}

std::optional<ZodOvodiListLayoutItemData>
ZodOvodiHandler::CreateZodOvodiListLayoutItem(const std::string& spellId) const
{
    const auto spell = Master().ZodOvodiSpellList().GetOrDefault(spellId);
    const auto explanation = Master().ZodOvodiExplan().GetOrDefault(spellId);
    // Both master rows are needed, one for the order and the club mark, the other for the words.
    // Callers leave out a trick that comes back as nullopt.
    if (!spell || !explanation)
        return std::nullopt;
    const auto learntList = UserModel().ZodOvodi().UserZodovodis();
    const bool learnt =
        std::ranges::any_of(learntList, [&](const auto& entry) { return entry->mst_zodovodi_spell_id() == spellId; });
    const bool membersFirst = ProtoExtension::IsVoxMemberOnly(*spell);
    const auto fresh = UserModel().ZodOvodi().NewZodOvodiSpellIds();
    // Learning alone does not open a club trick: learnt by a player who is not a member now, it
    // has isSkillOpen false. For other tricks the membership is not asked.
    return ZodOvodiListLayoutItemData{
        .spellId = spellId,
        .skillName = explanation->crude_name(),
        .skillTitle = explanation->crude_name(),
        .skillDiscription = explanation->explanation(),
        .skillOrder = spell->view_order(),
        .isSkillOpen = learnt && (!membersFirst || UserModel().Account().IsVoxMember().Value()),
        .isNew = std::ranges::find(fresh, spellId) != fresh.end(),
        .isVoxMemberOnly = membersFirst,
    };
}

std::vector<ZodOvodiListLayoutData> ZodOvodiHandler::GetZodOvodiListLayoutData() const
{
    const int playerLevel = UserModel().Account().Level();
    std::vector<ZodOvodiListLayoutData> rows;
    const auto learnt = UserModel().ZodOvodi().UserZodovodis();
    // The rows keep the order of GetLevels. ShowLevelUpAnimationLevel and the lines between the
    // rows on screen count on it ascending.
    for (const int level : Master().ZodOvodiLevel().GetLevels()) {
        const auto levelRows = Master().ZodOvodiLevel().GetOrDefault(level);
        if (levelRows.empty())
            continue;
        ZodOvodiListLayoutData row{.level = level, .isLevelOpen = playerLevel >= level};
        // The level row's own id serves as the spell id here, for the lookup of the trick and for
        // the learnt check.
        for (const auto& levelRow : levelRows)
            if (auto item = CreateZodOvodiListLayoutItem(levelRow->mst_zodovodi_level_id()))
                row.skills.push_back(std::move(*item));
        // The tricks that items teach stand with the first level, once learnt.
        if (level == 1)
            for (const auto& itemRow : Master().ZodOvodiItem().Settings())
                if (std::ranges::any_of(learnt, [&](const auto& entry) {
                        return entry->mst_zodovodi_spell_id() == itemRow->spell_id();
                    }))
                    if (auto item = CreateZodOvodiListLayoutItem(itemRow->spell_id()))
                        row.skills.push_back(std::move(*item));
        // A level whose tricks were all left out gives no row, so the level numbers may have gaps
        // and a row's index says nothing of its level.
        if (row.skills.empty())
            continue;
        // Stable, so tricks of equal order stay as they were added: those of the level first, then
        // those from items.
        std::ranges::stable_sort(row.skills, {}, &ZodOvodiListLayoutItemData::skillOrder);
        rows.push_back(std::move(row));
    }
    return rows;
}

int ZodOvodiHandler::ShowLevelUpAnimationLevel(const std::vector<ZodOvodiListLayoutData>& rows, int lastOpenLevel)
{
    // Each match replaces the one before, so the last wins, which is the highest in ascending
    // rows. With open rows 1, 3 and 5, a last level of 2 gives 5, and a last level of 5 leaves -1.
    int level = -1;
    for (const ZodOvodiListLayoutData& row : rows)
        if (row.isLevelOpen && row.level > lastOpenLevel)
            level = row.level;
    return level;
}

Task<> ZodOvodiHandler::OpenZodOvodiListLayerAsync()
{
    // With nothing saved yet, 0 lies below every level from 1 up, so a first opening yields the
    // highest open row.
    const int lastOpenLevel = LocalData().GetValue<int>(LocalSaveKey::ZodOvodiListLastOpenLevel, 0);
    // The NEW marks are read before the opening clears them.
    const std::vector<ZodOvodiListLayoutData> rows = GetZodOvodiListLayoutData();
    const int celebrated = ShowLevelUpAnimationLevel(rows, lastOpenLevel);
    const auto list =
        co_await LayerHandler().AddLayerAsync<ZodOvodiListLayer>(LayerType::Middle, SubLayerType::ZodOvodiListLayer);
    // Leaving here keeps the saved level and the new flags untouched, so the next opening still
    // celebrates and still shows the marks.
    if (!list)
        co_return;
    zodOvodiListLayer = list;
    list->Setup(
        rows,
        {this, [this](const ZodOvodiListLayoutItemData& data, Vec3 position) { OnDetail(data, position).Forget(); }},
        {this, [this] { OnHelp().Forget(); }}, {this, [this] { OnClose(); }}, {this, [this] { OnCloseDetail(); }},
        celebrated);
    // The player's level is saved, not the level celebrated. With rows at 5 and 10 and a player at
    // 7, 7 is stored; nothing is celebrated again until row 10 opens.
    LocalData().SetValue(LocalSaveKey::ZodOvodiListLastOpenLevel, UserModel().Account().Level());
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    if (ticker) {
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                             GlobalTelopBar::LayerType::Common);
        ticker->MoveFront();
    }
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::NewZodOvodi);
    co_await UserModel().Operator().RemoveNewZodovodiFlags();
}

// The data comes by value because the coroutine waits for the layer before it reads them, and a
// reference could have ended by then.
Task<> ZodOvodiHandler::OnDetail(ZodOvodiListLayoutItemData data, Vec3 worldPosition)
{
    const auto detail = co_await LayerHandler().AddLayerAsync<ZodOvodiDetailLayer>(LayerType::Middle,
                                                                                   SubLayerType::ZodOvodiDetailLayer);
    if (!detail)
        co_return;
    zodOvodiDetailLayer = detail;
    // The panel takes the lifted button and the dimming with it, however it closes.
    detail->Setup(data, {this, [this] {
                             if (const Ref<ZodOvodiListLayer> list = zodOvodiListLayer.Lock())
                                 list->HideDetailBackground();
                         }});
    // The list may have closed while the panel was being added, hence a fresh look at the weak
    // reference.
    if (const Ref<ZodOvodiListLayer> list = zodOvodiListLayer.Lock())
        list->ShowDetailBackground(worldPosition, data.skillName, data.isVoxMemberOnly);
}

// The dimming is not touched here: closing the panel runs the callback given in OnDetail, and that
// one hides it.
void ZodOvodiHandler::OnCloseDetail()
{
    if (const Ref<ZodOvodiDetailLayer> detail = zodOvodiDetailLayer.Lock())
        detail->Close();
}

Task<> ZodOvodiHandler::OnHelp()
{
    const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    if (page)
        co_await page->Setup(ExternalUrlPage::HelpZodOvodi, true);
}

void ZodOvodiHandler::OnClose()
{
    // The details belong to the list, so they go when it closes. The list layer calls this from
    // its own OnClose, before its base class closes.
    OnCloseDetail();
    const Ref<GlobalTelopBar> ticker = telopBar.Lock();
    // Forgotten before the ticker is used, so a second call leaves the ticker alone.
    telopBar = nullptr;
    if (ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

void ZodOvodiHandler::OpenZodOvodiGetPopupLayer(const std::string& spellId, Callback<void(bool)> onClose)
{
    OpenZodOvodiGetPopupLayerAsync(spellId, std::move(onClose)).Forget();
}

// The spell id is a copy, as the callers forget this task and their own string may end while the
// layer is being added.
Task<> ZodOvodiHandler::OpenZodOvodiGetPopupLayerAsync(std::string spellId, Callback<void(bool)> onClose)
{
    const auto explanation = Master().ZodOvodiExplan().GetOrDefault(spellId);
    if (!explanation)
        co_return;
    const auto popup = co_await LayerHandler().AddLayerAsync<ZodOvodiGetPopupLayer>(
        LayerType::Front, SubLayerType::ZodOvodiGetPopupLayer);
    if (popup)
        popup->Setup(explanation->crude_name(), {}, {this, [this] { OpenZodOvodiListLayer(); }}, std::move(onClose));
}

void ZodOvodiHandler::OpenZodOvodiReceiveAnimLayer(const std::string& spellId)
{
    OpenZodOvodiReceiveAnimLayerAsync(spellId).Forget();
}

Task<> ZodOvodiHandler::OpenZodOvodiReceiveAnimLayerAsync(std::string spellId)
{
    const auto layer = co_await LayerHandler().AddLayerAsync<ZodOvodiReceiveAnimLayer>(
        LayerType::Middle, SubLayerType::ZodOvodiReceiveAnimLayer);
    if (!layer)
        co_return;
    zodOvodiReceiveAnimLayer = layer;
    ::fashion::Coordinate coordinate;
    // The player may have no coordinate, or a null one in front; the animation then plays with a
    // default message. The colours likewise stay empty without a main property.
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        coordinate = *coordinates.front();
    std::vector<Color> colors;
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        colors = main->Colors();
    co_await layer->Play(std::move(coordinate), std::move(colors));
    // Without a row to name the trick there is no popup to let the Diz go: it leaves by itself.
    if (!Master().ZodOvodiExplan().GetOrDefault(spellId)) {
        co_await CloseZodOvodiReceiveAnimLayer(true);
        co_return;
    }
    // The popup's list button sends false, which closes the animation without the exit, then true,
    // which finds nothing left. Its close button sends true alone, so the exit plays.
    co_await OpenZodOvodiGetPopupLayerAsync(
        std::move(spellId), {this, [this](bool isAnimation) { CloseZodOvodiReceiveAnimLayer(isAnimation).Forget(); }});
}

Task<> ZodOvodiHandler::CloseZodOvodiReceiveAnimLayer(bool isAnimation)
{
    // This strong reference keeps the layer in hand while PlayOut runs, after the weak one has
    // been cleared.
    const Ref<ZodOvodiReceiveAnimLayer> layer = zodOvodiReceiveAnimLayer.Lock();
    if (!layer)
        co_return;
    // Forgotten at once, so that the second close the popup sends finds nothing.
    zodOvodiReceiveAnimLayer = nullptr;
    if (isAnimation)
        co_await layer->PlayOut();
    layer->Close();
}

Task<> ZodOvodiHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::ZodOvodiListLayer, SubLayerType::ZodOvodiDetailLayer});
}

} // namespace Verant::Pomlet
