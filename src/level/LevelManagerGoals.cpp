/*
 * Carries a level's goals from the icons that show them to the decision that ends the level.
 * InitTargets lays out the panels from ingrCountTarget and TargetBlocks, so both have to be filled
 * before it runs. During play CheckCollectedTarget sends a flying copy of a collected object to
 * its goal icon, and the landing in StartAnimateIngredient lowers the count. Landings and the
 * clock in TimeTick both lead to CheckWinLose, which moves the level on through gameStatus. A win
 * then runs PreWinAnimationsCor, which plays the bonus, stores the results and enters Win.
 */
#include <algorithm>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelEvents.h"
#include "level/LevelManager.h"
#include "platform/AnimationCurve.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

namespace {
GameObject* Icon(const Handle<GameObject>& panel, int k) {
    GameObject* p = panel.Get();
    return p ? p->Find("Ingr" + std::to_string(k + 1)) : nullptr;
}

void PlaceIcon(GameObject* icon, float x) {
    if (icon) icon->SetLocalPosition({x, icon->localPosition().y, icon->localPosition().z});
}

void ShowIcon(GameObject* icon, bool shown) {
    if (icon) icon->SetActive(shown);
}

void SetIconPicture(GameObject* icon, const std::vector<std::string>& pictures, int index) {
    if (!icon || index < 0 || index >= static_cast<int>(pictures.size())) return;
    if (auto* picture = icon->GetComponent<SpriteRenderer>()) picture->sprite = pictures[static_cast<size_t>(index)];
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

// A score goal is never reported as met, which keeps CheckWinLose from ending such a level before
// its limit is used up. Unused slots at 0 count as done.
bool LevelManager::IsGoalMet() const {
    switch (target) {
        case Target::SCORE: return false;
        case Target::COLLECT:
            return std::all_of(ingrCountTarget.begin(), ingrCountTarget.end(), [](int count) { return count <= 0; });
        case Target::INGREDIENT: return ingrCountTarget[0] <= 0 && ingrCountTarget[1] <= 0;
        case Target::BLOCKS: return TargetBlocks <= 0;
    }
    return false;
}

void LevelManager::InitTargets() {
    SetActive(blocksObject, false);
    SetActive(ingrObject, false);
    SetActive(scoreTargetObject, false);
    const float spread[] = {-119.2f, -30, 68, 150};
    // All four icons are shown and spread out first, since an earlier call may have hidden or
    // moved them.
    for (int k = 0; k < 4; ++k) {
        ShowIcon(Icon(ingrObject, k), true);
        PlaceIcon(Icon(ingrObject, k), spread[k]);
    }
    auto& c = ingrCountTarget;
    if (c[0] != 0 || c[1] != 0) {
        SetActive(blocksObject, false);
        SetActive(ingrObject, true);
        if (target == Target::COLLECT) {
            // Two slots for the same item become one: counts of 3 and 4 turn into 7 and 0. Left
            // apart, one piece would match both slots in CheckCollectedTarget and be counted
            // twice.
            if (c[0] > 0 && c[1] > 0 && collectItems[0] == collectItems[1]) {
                c[0] += c[1];
                c[1] = 0;
                collectItems[1] = CollectItems::None;
            }
            // Collect pictures sit two places further on than the enum value, so value 3 shows
            // entry 5. The ingredient branch uses its values unshifted.
            for (int k = 0; k < 4; ++k) SetIconPicture(Icon(ingrObject, k), ingrediendSprites, static_cast<int>(collectItems[static_cast<size_t>(k)]) + 2);
            PlaceIcon(Icon(ingrObject, 0), -50.2f);
            PlaceIcon(Icon(ingrObject, 1), 50);
        } else if (target == Target::INGREDIENT) {
            if (c[0] > 0 && c[1] > 0 && ingrTarget[0] == ingrTarget[1]) {
                c[0] += c[1];
                c[1] = 0;
                ingrTarget[1] = Ingredients::None;
            }
            SetIconPicture(Icon(ingrObject, 0), ingrediendSprites, static_cast<int>(ingrTarget[0]));
            SetIconPicture(Icon(ingrObject, 1), ingrediendSprites, static_cast<int>(ingrTarget[1]));
            PlaceIcon(Icon(ingrObject, 0), -50);
            PlaceIcon(Icon(ingrObject, 1), 50);
        }
        // These tests read the counts after the merge above: with 7 and 0 the second icon is
        // hidden and the first moves to the centre.
        if (c[0] == 0 && c[1] >= 1) {
            ShowIcon(Icon(ingrObject, 0), false);
            PlaceIcon(Icon(ingrObject, 1), 0);
        } else if (c[0] >= 1 && c[1] == 0) {
            ShowIcon(Icon(ingrObject, 1), false);
            PlaceIcon(Icon(ingrObject, 0), 0);
        } else if (c[0] > 0 && c[1] > 0 && c[2] > 0 && c[3] == 0) {
            ShowIcon(Icon(ingrObject, 3), false);
            PlaceIcon(Icon(ingrObject, 0), -100.2f);
            PlaceIcon(Icon(ingrObject, 1), 0);
            PlaceIcon(Icon(ingrObject, 2), 100);
        }
        if (c[0] > 0 && c[1] > 0 && c[2] > 0 && c[3] > 0) {
            for (int k = 0; k < 4; ++k) PlaceIcon(Icon(ingrObject, k), spread[k]);
        }
        if (c[2] == 0) ShowIcon(Icon(ingrObject, 2), false);
        if (c[3] == 0) ShowIcon(Icon(ingrObject, 3), false);
    } else {
        SetActive(ingrObject, false);
    }
    // The block panel can stand beside the icon panel, while the score panel needs both no blocks
    // and nothing in the first two counts.
    if (TargetBlocks >= 1) {
        SetActive(blocksObject, true);
    } else if (c[0] == 0 && c[1] == 0) {
        SetActive(ingrObject, false);
        SetActive(blocksObject, false);
        SetActive(scoreTargetObject, true);
    }
}

// Sends one copy for each open slot the object matches and leaves the counts alone until the
// copies land. Position, scale and picture are taken from the object at once, so the flight does
// not depend on it afterwards.
void LevelManager::CheckCollectedTarget(GameObject* obj) {
    if (!obj) return;
    World& w = world();
    const auto launch = [&](const std::string& sprite, float scale, int slot) {
        GameObject& copy = w.CreateObject("FlyingTarget");
        copy.SetPosition(obj->Position());
        copy.SetLocalScale({scale, scale, 1});
        auto& picture = copy.AddComponent<SpriteRenderer>(sprite, 1);
        picture.sortingLayer = SpriteRenderer::uiLayer;
        if (const auto* original = obj->GetComponent<SpriteRenderer>()) {
            picture.width = original->width;
            picture.height = original->height;
        }
        // The coroutine takes the handle and slot by value, because this lambda's locals are gone
        // when it resumes after a wait.
        StartCoroutine(StartAnimateIngredient(Handle<GameObject>(copy), slot));
    };
    if (const Item* piece = obj->GetComponent<Item>()) {
        for (int k = 0; k < 4; ++k) {
            if (ingrCountTarget[static_cast<size_t>(k)] <= 0) continue;
            if (piece->currentType == ItemsTypes::INGREDIENT && k < 2 &&
                piece->COLOR == static_cast<int>(ingrTarget[static_cast<size_t>(k)]) + Item::ingredientColorBase) {
                const auto* picture = piece->sprRenderer;
                launch(picture ? picture->sprite : std::string(), 0.5f * obj->localScale().x, k);
            } else if (piece->currentType == ItemsTypes::NONE && piece->COLOR + 1 == static_cast<int>(collectItems[static_cast<size_t>(k)]) &&
                       target == Target::COLLECT) {
                // Collect values are one above the piece colour, so colour 2 matches value 3. A
                // colour beyond the items list flies with an empty sprite name instead of reading
                // past the end.
                launch(piece->COLOR < static_cast<int>(piece->items.size()) ? piece->items[static_cast<size_t>(piece->COLOR)] : std::string(),
                       0.5f * obj->localScale().x, k);
            }
        }
    }
    if (TargetBlocks > 0 && obj->GetComponent<Square>()) {
        const auto* picture = obj->GetComponent<SpriteRenderer>();
        launch(picture ? picture->sprite : std::string(), obj->localScale().x, 0);
    }
}

Routine LevelManager::StartAnimateIngredient(Handle<GameObject> item, int i) {
    World& w = world();
    GameObject* copy = item.Get();
    if (!copy) co_return;
    GameObject* destination = TargetBlocks > 0 ? blocksObject.Get() : Icon(ingrObject, i);
    const Vector3 from = copy->Position();
    Vector3 to = destination ? destination->Position() : from;
    // A goal icon on the HUD is a canvas node: aim at where it is drawn.
    if (const auto* rect = destination ? destination->GetComponent<RectTransform>() : nullptr; rect && w.MainCamera()) {
        const Rect drawn = rect->CanvasRect();
        const Vector3 centre{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2, 0};
        to = w.MainCamera()->ScreenToWorldPoint(UICanvas::CanvasToScreen(w, centre));
    }
    const AnimationCurve x({{0, from.x}, {0.4f, to.x}});
    const AnimationCurve y({{0, from.y}, {0.2f, from.y + w.cosmeticRandom.Range(-2.0f, 0.5f)}, {0.5f, to.y}});
    // The flight ends once d reaches 0.5, so it takes from 0.5 / 0.6, about 0.83 seconds, to 0.5 /
    // 0.4, which is 1.25 seconds. This value decides when the goal is counted, whereas the
    // cosmeticRandom draw above only bends the path.
    const float speed = w.random.Range(0.4f, 0.6f);
    const double start = w.clock.time;
    float previous = 0;
    for (;;) {
        co_await NextPhysicsStep{};
        // The copy may be destroyed during a wait, so the handle is asked again after each one. A
        // copy lost in flight leaves the count as it was.
        copy = item.Get();
        if (!copy) co_return;
        // Tests d from the step before, so the copy has already been placed at the end of its path
        // when it is removed.
        if (previous >= 0.5f) break;
        const float d = static_cast<float>(w.clock.time - start) * speed;
        copy->SetPosition({x.Evaluate(d), y.Evaluate(d), 0});
        copy->SetLocalRotation(copy->localRotation() + 1000 * w.clock.deltaTime);
        previous = d;
    }
    int& count = ingrCountTarget[static_cast<size_t>(i)];
    // With a count of 1, two copies can be in the air at once; the second finds 0 and must not
    // take it lower.
    if (count > 0) --count;
    w.Destroy(copy);
    // Arrivals decide the level only while it is played: a copy landing during the win bonus or
    // the offer to continue must not decide it a second time.
    if (!dragBlocked && GameStatus == GameState::Playing) CheckWinLose();
}

// Once the limit is used up, a win needs the goal met and at least star1 points: a finished goal
// with 900 points against a star1 of 1000 still gives PreFailed. Score levels skip the goal test
// there, as IsGoalMet is false for them. With limit left, the level goes on until both conditions
// hold.
void LevelManager::CheckWinLose() {
    if (Limit <= 0) {
        Limit = 0;
        const bool goalOpen = target != Target::SCORE && !IsGoalMet();
        gameStatus(goalOpen || Score < star1 ? GameState::PreFailed : GameState::PreWinAnimations);
        return;
    }
    if (IsGoalMet() && Score >= star1) {
        Limit = 0;
        gameStatus(GameState::PreWinAnimations);
    }
}

// Keeps looping through pauses and the offer to continue without taking time, so the clock resumes
// after ContinueAfterFailure; only Map ends it. The test comes before the wait, so a loop started
// during play takes its first second at once.
Routine LevelManager::TimeTick() {
    for (;;) {
        if (GameStatus == GameState::Map) co_return;
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME && !pauseTime) {
            Limit -= 1;
            CheckWinLose();
        }
        co_await WaitSeconds{1};
    }
}

void LevelManager::ContinueAfterFailure() {
    Limit += limitType == LIMIT::MOVES ? ExtraFailedMoves : ExtraFailedSecs;
    ShowPanel("PreFailed", false);
    gameStatus(GameState::Playing);
}

// Score, bar and stars are brought up to date before the popup is considered, so scoring does not
// depend on popups being shown.
void LevelManager::PopupScore(int value, Vector3 pos, int color) {
    Score += value;
    UpdateBar();
    CheckStars();
    if (!showPopupScores) return;
    World& w = world();
    GameObject* popup = w.resources.Instantiate(popupScore, w);
    if (!popup) return;
    popup->SetPosition(pos);
    if (auto* label = popup->GetComponent<Text>()) {
        label->text = std::to_string(value);
        // A colour outside the list keeps the popup's own colours. The outline list is read with
        // the same index and needs as many entries as scoresColors.
        if (color >= 0 && color < static_cast<int>(scoresColors.size())) {
            label->color = scoresColors[static_cast<size_t>(color)];
            label->outlineColor = scoresColorsOutline[static_cast<size_t>(color)];
        }
    }
    if (GameObject* layer = w.Find("CanvasScore")) {
        popup->SetParent(layer);
        popup->SetPosition(pos);
    }
    popup->SetLocalScale({1 / 1.5f, 1 / 1.5f, 1});
    w.Destroy(popup, 0.3f);
}

void LevelManager::UpdateBar() {
    // Sends the share of star3 reached: 1500 of 6000 gives 0.25, where integer division would give
    // 0. The value passes 1 beyond star3, and star3 must not be 0.
    world().Events<LevelEvents>().scoreChanged.Raise(static_cast<float>(Score) / static_cast<float>(star3));
}

void LevelManager::CheckStars() {
    // The steps run in rising order, so one large gain can lift stars from 0 to 3 in a single
    // call. Stars are not lowered here.
    if (Score >= star1 && stars <= 0) stars = 1;
    if (Score >= star2 && stars <= 1) stars = 2;
    if (Score >= star3 && stars <= 2) stars = 3;
    const int thresholds[] = {star1, star2, star3};
    for (int k = 0; k < 3; ++k) {
        GameObject* effect = starAnims[static_cast<size_t>(k)].Get();
        if (Score < thresholds[k] || !effect) continue;
        // Asked before the effect is switched on, so StarReached is raised once for each star
        // until PrepareGame switches the effects off again.
        if (!effect->activeSelf()) events.moments.Raise(BoardEvent::StarReached);
        effect->SetActive(true);
    }
}

Routine LevelManager::PreWinAnimationsCor() {
    World& w = world();
    if (InitScript::Instance) InitScript::Instance->AddLife(1);
    GameObject* canvas = w.Find("Canvas");
    GameObject* label = canvas ? canvas->Find("CompleteLabel") : nullptr;
    if (label) label->SetActive(true);
    events.moments.Raise(BoardEvent::GoalReached);
    co_await WaitSeconds{1};

    // Fewer than eight plain pieces: convert those there are.
    std::vector<Handle<Item>> chosen;
    // Half a second passes after each piece, and pieces may vanish meanwhile, so handles are kept
    // instead of pointers.
    for (Item* piece : GetRandomItems(8)) chosen.emplace_back(piece);
    for (auto& handle : chosen) {
        if (Item* piece = handle.Get()) {
            piece->nextType = w.random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
            piece->ChangeType();
        }
        co_await WaitSeconds{0.5f};
    }
    co_await WaitSeconds{0.3f};

    for (;;) {
        while (dragBlocked) co_await NextPhysicsStep{};
        // Fetched anew each round, because one blast can take other specials with it. Setting
        // dragBlocked after the hit holds back the next round until the flag is cleared.
        const std::vector<Item*> specials = GetAllExtaItems();
        if (specials.empty()) break;
        specials.front()->DestroyItem(false, "", false);
        dragBlocked = true;
        co_await WaitSeconds{0.1f};
        FindMatches();
        co_await WaitSeconds{1};
    }
    // The score can still grow while matches remain, so the board has to come to rest before the
    // results are stored.
    co_await WaitSeconds{1};
    while (dragBlocked || !GetMatches(FindSeparating::NONE, 3).empty()) co_await WaitSeconds{0.2f};

    if (label) label->SetActive(false);
    events.moments.Raise(BoardEvent::BonusBanner);
    GameObject* banner = canvas ? canvas->Find("PreCompleteBanner") : nullptr;
    if (banner) banner->SetActive(true);
    co_await WaitSeconds{3};
    if (banner) banner->SetActive(false);

    // Each value is written only when it beats the stored one. Saving comes before Win, because
    // gameStatus reads stored stars and a stored score on entry.
    PlayerPrefs& prefs = w.Prefs();
    const std::string starsKey = ProfileKeys::LevelStars(currentLevel);
    if (prefs.GetInt(starsKey, 0) < stars) prefs.SetInt(starsKey, stars);
    const std::string scoreKey = ProfileKeys::Score(currentLevel);
    if (prefs.GetInt(scoreKey, 0) < Score) prefs.SetInt(scoreKey, Score);
    prefs.Save();
    gameStatus(GameState::Win);
}

}  // namespace sugarloop
