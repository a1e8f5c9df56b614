#pragma once

#include "engine/core/FrameLoop.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

/// Brings what other threads produce to the main thread, in the order it was added. What is added while an earlier
/// batch still waits for the main thread joins that batch, so that a burst costs the main thread one post and one wake.
template<typename Item>
class HandOver {
public:
    /// `receive` runs on the main thread, once for each item.
    explicit HandOver(std::function<void(Item&)> receive) : shared(std::make_shared<Shared>(std::move(receive))) {}

    /// From any thread. The item reaches the main thread in the next frame's network phase, after those added before.
    void Add(Item item) const
    {
        {
            const std::scoped_lock lock(shared->mutex);
            shared->waiting.push_back(std::move(item));
            if (std::exchange(shared->isPosted, true))
                return;
        }
        shared->mainThread.Post([shared = shared] { shared->Receive(); });
    }

private:
    struct Shared {
        explicit Shared(std::function<void(Item&)> receive) : receive(std::move(receive)) {}

        /// Main thread only. Once the batch is taken, what comes next is posted anew, so nothing waits unseen.
        void Receive()
        {
            // The last batch's storage, so that a steady flow allocates nothing. A receiver that drains the queue
            // itself may come back here: it takes what has come since, and this batch goes on after.
            std::vector<Item> batch = std::move(spare);
            batch.clear();
            {
                const std::scoped_lock lock(mutex);
                batch.swap(waiting);
                isPosted = false;
            }
            for (Item& item : batch)
                receive(item);
            batch.clear();
            spare = std::move(batch);
        }

        std::function<void(Item&)> receive;
        MainThreadQueue mainThread = MainThreadQueue::Get();
        std::mutex mutex;
        std::vector<Item> waiting;
        bool isPosted = false;
        std::vector<Item> spare;
    };

    std::shared_ptr<Shared> shared;
};

} // namespace Engine
