#include "ui/ScoreBarStars.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace sugarloop {

namespace {
// Offset from the bar's centre; the share of the bar is a whole percentage.
float MarkerX(float barWidth, int threshold, int star3) {
    // Wide arithmetic: level files may set very large thresholds.
    const auto percent = 100 * static_cast<long long>(threshold) / star3;
    return barWidth * static_cast<float>(percent) / 100 - barWidth / 2;
}
}  // namespace

void ScoreBarStars::OnEnable() {
    for (auto& star : stars) {
        GameObject* marker = star.Get();
        if (marker && !marker->Children().empty()) marker->Children().front()->SetActive(false);
    }
}

void ScoreBarStars::Update() {
    const LevelManager* level = LevelManager::THIS;
    const auto* bar = gameObject().GetComponent<RectTransform>();
    if (!level || !bar || level->star3 <= 0) return;
    const float width = bar->LocalRect().width - markerWidth;
    const int thresholds[] = {level->star1, level->star2};
    for (size_t k = 0; k < 2; ++k) {
        if (GameObject* marker = stars[k].Get()) {
            const Vector3 at = marker->localPosition();
            marker->SetLocalPosition({MarkerX(width, thresholds[k], level->star3), at.y, at.z});
        }
    }
}

}  // namespace sugarloop
