/*
 * Runs the two quest flows that have calls of their own: answering a quiz and claiming in the
 * beginner course. A quiz goes from its layer to the server, then to a popup with the reaction,
 * and closing that popup starts the ordinary claim. The course gets its reply and one record a
 * step from here, and reaches back through the callbacks of BeginnerActions. Its claims pause the
 * headers, credit the gains, show them one popup at a time, and then report to the panel.
 */
#include "app/quest/QuestHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/quests/BeginnerQuestMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/UserItemData.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/network/INetworkHandler.h"
#include "app/quest/QuestListLayer.h"
#include "app/quest/QuestQuestionnaireLayer.h"

#include "master/beginner_quest_master.pb.h"
#include "master/quest_master.pb.h"
#include "quest/quest.client.h"
#include "quest/quest_survey.client.h"

namespace Verant::Pomlet {

// Quizzes

Task<> QuestHandler::OpenQuestionnaireLayer(Ref<QuestData> quest, Callback<> onFinish)
{
    const auto question = co_await LayerHandler().AddLayerAsync<QuestQuestionnaireLayer>(
        LayerType::Middle, SubLayerType::QuestQuestionnaireLayer);
    // The answer comes after this coroutine has ended, so the callback keeps its own copy of the
    // id.
    const std::string questId = quest->QuestId();
    question->Setup(*quest, {this, [this, questId, onFinish](const std::string& elementCode) {
                                 AnswerQuestionnaire(questId, elementCode, onFinish).Forget();
                             }});
}

Task<> QuestHandler::AnswerQuestionnaire(std::string questId, std::string elementCode, Callback<> onFinish)
{
    ::quest::RespondToSurveyRequest request;
    request.set_quest_id(questId);
    request.set_element_code(elementCode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::quest::QuestSurveyClient(invoker).RespondToSurvey(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // A failed answer shows no reaction and does not run onFinish; the list of the tab now shown
    // is asked for again instead.
    if (result.Error) {
        OnRequestQuestList(ShownCategory());
        co_return;
    }
    // A missing reaction is an empty comment without a picture.
    const auto& reaction = result.Result->reaction();
    // Handed to whichever popup opens, so the quest is claimed on closing it and not when the
    // answer arrives.
    const Callback<> claim{this, [this, questId, onFinish] { CloseCompletePopup(questId, onFinish); }};
    if (reaction.response_image_url().empty()) {
        const auto popup = co_await LayerHandler().AddLayerAsync<QuestQuestionnaireCompleteLayer>(
            LayerType::Middle, SubLayerType::QuestQuestionnaireCompleteLayer);
        popup->Setup(reaction.response_text());
        popup->OnCloseAction(claim);
    } else {
        const auto popup = co_await LayerHandler().AddLayerAsync<QuestCorrectPopupLayer>(
            LayerType::Middle, SubLayerType::QuestCorrectPopupLayer);
        popup->Setup(reaction.response_image_url(), reaction.response_text());
        popup->OnCloseAction(claim);
    }
}

// onFinish travels on with the claim and runs after the reward popups, or not at all when the
// claim fails.
void QuestHandler::CloseCompletePopup(const std::string& questId, Callback<> onFinish)
{
    RequestQuestClear(questId, std::move(onFinish));
}

// The beginner course

Task<Ref<::quest::GetBeginnerQuestReply>> QuestHandler::BeginnerRequestList()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::quest::BeginnerQuestClient(invoker).GetBeginnerQuestList({}); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Null tells the opening of the quest menu to give up before it adds the screen.
    if (result.Error)
        co_return nullptr;
    // The course marks what it claims in its own copy.
    co_return Share(::quest::GetBeginnerQuestReply(*result.Result));
}

std::vector<Ref<BeginnerQuestData>>
QuestHandler::CreatBeginnerQuestData(const ::quest::GetBeginnerQuestReply& reply) const
{
    // One record a step, also for a step the master does not know, so that both lists stay aligned.
    std::vector<Ref<BeginnerQuestData>> records;
    // The index is the step counted from 0: if the second of three steps has no master row, its
    // record holds a null master and the third step still sits at index 2.
    for (const auto& step : reply.quest_list())
        records.push_back(
            Make<BeginnerQuestData>(Master().BeginnerQuest().GetOrDefault(step.quest_id()), Master().Item()));
    return records;
}

// The coroutines are started and let go here, so the course gets control back without waiting;
// getReward and removeKey report through the callback passed in.
BeginnerQuestActions QuestHandler::BeginnerActions()
{
    return {
        .getReward = {this,
                      [this](const std::string& questId, const std::string& taskId, Callback<void(bool)> done) {
                          GetBeginnerQuestAchievement(questId, taskId, std::move(done)).Forget();
                      }},
        .openHelp = {this, [this](const std::string& url) { OpenHelpPopup(url).Forget(); }},
        .onClickReward = {this, [this](const ::common::ItemWithQty& reward) { OnClickReward(reward); }},
        .removeKey = {this, [this](std::vector<NoticeType> keys,
                                   Callback<> then) { RemoveNoticesThen(std::move(keys), std::move(then)).Forget(); }},
        .updateBadge = {this, [this] { UpdateBadges(); }},
    };
}

// The action runs after the removal has finished, so that it sees the notices without these keys.
Task<> QuestHandler::RemoveNoticesThen(std::vector<NoticeType> keys, Callback<> then)
{
    co_await UserModel().Operator().RemoveNoticeKeys(std::move(keys));
    if (then)
        then();
}

// PauseHeaders is matched by one ResumeHeaders on either way out: at once on an error, otherwise
// when the last popup has closed. updatePanel is told the outcome after that.
Task<> QuestHandler::GetBeginnerQuestAchievement(std::string questId, std::string taskId,
                                                 Callback<void(bool)> updatePanel)
{
    PauseHeaders();
    ::quest::BeginnerQuestAchievementRequest request;
    request.set_quest_id(questId);
    request.set_task_id(taskId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::quest::BeginnerQuestClient(invoker).BeginnerQuestAchievement(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        ResumeHeaders();
        // Reports the failure so that the caller can end its claiming state; nothing has been
        // credited.
        if (updatePanel)
            updatePanel(false);
        co_return;
    }
    // Task rewards go in first and step bonuses after them; the cut below counts on this order.
    std::vector<std::pair<std::string, int>> gains;
    for (const auto& reward : result.Result->rewards())
        gains.emplace_back(reward.item_id(), static_cast<int>(reward.qty()));
    // The step's bonus came too: it counts in the wallet and the items like any reward, and one popup shows it.
    for (const auto& bonus : result.Result->step_clear_rewards())
        gains.emplace_back(bonus.item_id(), static_cast<int>(bonus.qty()));
    auto items = UserModel().Operator().UpsertItems(gains, IslandNotice::No);
    // Cuts what the popups show after the whole of gains has gone to UpsertItems. With 1 task
    // reward and 3 bonuses, 4 gains are credited and the list is cut to 2. With one bonus or none
    // it stays as it is.
    if (result.Result->step_clear_rewards_size() > 1)
        items.resize(static_cast<std::size_t>(result.Result->rewards_size() + 1));
    // The panel refreshes the claimed row itself; a step finished shows cleared until the course is opened again.
    OpenItemGetLayer(0, std::move(items), {this, [this, updatePanel] {
                                               // Runs past the last popup, or without one when
                                               // there is nothing to show.
                                               ResumeHeaders();
                                               if (updatePanel)
                                                   updatePanel(true);
                                           }});
}

} // namespace Verant::Pomlet
