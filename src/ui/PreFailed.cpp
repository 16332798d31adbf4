/*
 * Fills the offer from the current level on each enabling: price, extra moves or seconds, button
 * picture and the two goal rows. Without a level manager it returns early and the panel keeps its
 * earlier contents.
 */
#include "ui/PreFailed.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace sugarloop {

namespace {
void SetText(GameObject& panel, std::string_view path, std::string text) {
    GameObject* label = panel.Find(path);
    if (auto* t = label ? label->GetComponent<Text>() : nullptr) t->text = std::move(text);
}

// Each row has a checked and an unchecked mark, switched oppositely so that one shows at a time;
// row 1 uses TargetCheck1 and TargetUnCheck1.
void ShowRow(GameObject& panel, int row, bool reached) {
    const std::string n = std::to_string(row);
    if (GameObject* check = panel.Find("Banner/Targets/TargetCheck" + n)) check->SetActive(reached);
    if (GameObject* uncheck = panel.Find("Banner/Targets/TargetUnCheck" + n)) uncheck->SetActive(!reached);
}
}  // namespace

void PreFailed::OnEnable() {
    const LevelManager* level = LevelManager::THIS;
    if (!level) return;
    GameObject& panel = gameObject();
    FailedCost = level->FailedCost;
    SetText(panel, "Buy/Price", std::to_string(FailedCost));
    const bool moves = level->limitType == LIMIT::MOVES;
    // With ExtraFailedMoves at 5 a moves level reads "+5 moves"; a limit type other than MOVES
    // takes the seconds instead.
    SetText(panel, "Buy/Extra", std::string("+").append(moves ? std::to_string(level->ExtraFailedMoves) + " moves"
                                                              : std::to_string(level->ExtraFailedSecs) + " sec"));
    if (buyButton) buyButton->sprite = buyButtons[moves ? 0 : 1];
    const bool scoreReached = level->Score >= level->star1;
    // A score level has no goal beside its score.
    ShowRow(panel, 1, level->target == Target::SCORE ? scoreReached : level->IsGoalMet());
    ShowRow(panel, 2, scoreReached);
}

}  // namespace sugarloop
