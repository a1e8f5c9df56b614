/*
 * Folds two running counts into one fraction of the expected total and emits it to listeners. Both
 * update methods store their value and meet in Recompute, which also signals the end.
 */
#include "app/core/scene/LoadProgress.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {

void LoadProgress::SetObservable(const Observable<float>& download, const Observable<float>& assetLoad)
{
    disposables.Clear();
    disposables.Add(download.Subscribe(this, &LoadProgress::UpdateDownloadProgress));
    disposables.Add(assetLoad.Subscribe(this, &LoadProgress::UpdateAssetLoadProgress));
}

void LoadProgress::UpdateDownloadProgress(float value)
{
    // The first value may equal the initial 0; `computed` still lets it through, so listeners hear
    // at least once.
    if (std::exchange(downloadProgress, value) != value || !computed)
        Recompute();
}

void LoadProgress::UpdateAssetLoadProgress(float value)
{
    if (std::exchange(assetLoadProgress, value) != value || !computed)
        Recompute();
}

void LoadProgress::Recompute()
{
    const int total = downloadCount + assetCount;
    computed = true;
    // With 3 downloads and 1 asset, counts of 1.5 and 0.5 give 2 / 4 = 0.5. Nothing to load counts
    // as complete, which also avoids dividing by zero.
    progressValue = total == 0 ? 1.0F : std::clamp((downloadProgress + assetLoadProgress) / total, 0.0F, 1.0F);
    Progress.Emit(progressValue);
    if (progressValue == 1.0F)
        Running.Emit(false);
}

} // namespace Verant::Pomlet
