#include "app/localization/LocalizeManager.h"
#include "app/park/log/ILogLayerController.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/ui/layer/LayerHandler.h"
#include "bbs/bbs.pb.h"
#include "chatgen1/chatlog/chatlog.pb.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/Figure.h"

#include <cstdlib>
#include <string>

using namespace Verant::Pomlet;
using namespace Verant::Pomlet::Park;

namespace {

constexpr int LongLog = 10'000;
constexpr int ShortLog = 100;
constexpr double FrameSeconds = 1.0 / 60;

/// A log's screen that asks nothing of a room.
class StillController final : public Object, public ILogLayerController {
public:
    void Copy(std::string) override {}
    void Reply(ParkChatReplyData) override {}
    void OpenReportLayer(Ref<const ::chatlog::CommentInfo>) override {}
    void Delete(std::string, std::string) override {}
    Task<std::string> Translate(std::string, std::string) override { co_return std::string(); }
    void PlayTreasureHuntIconAnimation(bool, float) override {}
    void OnMore() override {}
};

/// A room's comments, newest first: lines of one to four rows' length, as players write them.
ChatLogCommentList Comments(int count)
{
    ChatLogCommentList comments;
    comments.reserve(count);
    for (int index = count - 1; index >= 0; --index) {
        auto comment = MakeShared<::chatlog::CommentInfo>();
        comment->set_comment_id(std::to_string(index));
        std::string text = "ひとこと " + std::to_string(index);
        for (int more = 0; more < index % 4; ++more)
            text += " そしてもうすこし長いおはなしのつづき";
        comment->set_message(text);
        comment->mutable_user_info()->set_mycode(index % 2 ? "KUMO0003" : "MIMI0001");
        comment->mutable_user_info()->mutable_hom()->set_name(index % 2 ? "クモ" : "ミミ");
        comments.push_back(comment);
    }
    return comments;
}

/// The open log of a room, scrolled back and forth through a stretch in its middle.
class ScrollingLog {
public:
    ScrollingLog(LayerHandler& layers, StillController& controller, int count)
    {
        auto opening = layers.AddLayerAsync<ParkChatLogLayer>(LayerType::Back, SubLayerType::ParkChatLogLayer,
                                                              Trellis::Overlap::Yes);
        while (!opening.IsDone())
            FrameLoop::Step(FrameSeconds);
        layer = opening.GetResult();
        layer->Setup({"SELF0001", "GATE_001-1", &controller}, controller);
        layer->ShowCommentArea(true);
        for (int frame = 0; frame < 30; ++frame)
            FrameLoop::Step(FrameSeconds);
        layer->InitChatLog(Comments(count));
        FrameLoop::Step(FrameSeconds);
        middle = layer->ListController().ScrollRect().Range().y / 2;
    }

    void ScrollOneFrameAfter(ScrollingLog& other)
    {
        other.layer->GetNode().SetActive(false);
        layer->GetNode().SetActive(true);
        const int stretch = std::abs(++frame % 200 - 100);
        layer->ListController().ScrollRect().SetOffset({0, middle + static_cast<float>(stretch * 40)});
        FrameLoop::Step(FrameSeconds);
    }

private:
    Ref<ParkChatLogLayer> layer;
    float middle = 0;
    int frame = 0;
};

} // namespace

// A frame of scrolling the log of a room that has said 10,000 things, against one that has said 100: the log makes
// rows only for the lines in sight, whatever their length.
FIGURE("chat-log", 1.2)
{
    LocalizeManager::Instance().Initialize();
    const Ref<Node> root = Node::Create("ApplicationRoot");
    const auto layers = Make<LayerHandler>(LayerHandler::Param{.parent = root});
    const auto controller = Make<StillController>();
    ScrollingLog longLog(*layers, *controller, LongLog);
    ScrollingLog shortLog(*layers, *controller, ShortLog);
    const Bench::Reading ratio = Bench::Ratio([&] { longLog.ScrollOneFrameAfter(shortLog); },
                                              [&] { shortLog.ScrollOneFrameAfter(longLog); }, {.threadTime = true});
    root->Destroy();
    FrameLoop::Step(FrameSeconds);
    return ratio;
}
