#include "scene/HeadlessBoard.h"

#include <algorithm>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

namespace {
// Level number the headless board reads its text under.
constexpr int headlessLevel = 1;
constexpr float frame = 1.0f / 60.0f;
}  // namespace

HeadlessBoard::HeadlessBoard(uint32_t seed, Cosmetics cosmetics) : scene(std::make_unique<World>(seed, cosmetics)) {
    objects = BoardScene::Build(*scene);
}

bool HeadlessBoard::Load(std::string_view levelText) {
    scene->resources.SetText("Levels/" + std::to_string(headlessLevel), std::string(levelText));
    scene->Prefs().SetInt(ProfileKeys::OpenLevel.name, headlessLevel);
    // The scene's first run (the main menu), then the level is chosen and prepared.
    scene->Step(0);
    level().gameStatus(GameState::PrepareGame);
    if (!level().levelLoaded) return false;
    // The start banner has shown the goals.
    level().gameStatus(GameState::WaitForPopup);
    // The first frame gives every piece its colour; the slide-in ends by starting play.
    scene->Step(frame);
    return true;
}

std::pair<int, int> HeadlessBoard::Neighbour(int col, int row, SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left: return {col - 1, row};
        case SwipeDirection::Right: return {col + 1, row};
        case SwipeDirection::Up: return {col, row - 1};
        case SwipeDirection::Down: return {col, row + 1};
    }
    return {col, row};
}

bool HeadlessBoard::Swipe(int col, int row, SwipeDirection direction) {
    if (!PieceAt(col, row)) return false;
    const Vector3 from = ScreenPointOf(col, row);
    const auto [toCol, toRow] = Neighbour(col, row, direction);
    // The pointer travels one cell's width on screen, whether or not a cell lies there.
    const Vector3 here = ScreenPointOf(0, 0);
    const Vector3 right = ScreenPointOf(1, 0);
    const Vector3 below = ScreenPointOf(0, 1);
    const Vector3 to{from.x + (toCol - col) * (right.x - here.x), from.y + (toRow - row) * (below.y - here.y), 0};
    World& w = *scene;
    w.input.QueuePress(from.x, from.y);
    w.Step(frame);
    w.input.QueueMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    w.Step(frame);
    w.input.QueueMove(to.x, to.y);
    w.Step(frame);
    w.input.QueueRelease(to.x, to.y);
    w.Step(frame);
    return true;
}

bool HeadlessBoard::IsSettled() const {
    const LevelManager& lm = *objects.level;
    if (const auto* slide = lm.GameField ? lm.GameField->GetComponent<Animation>() : nullptr; slide && slide->IsPlaying()) return false;
    if (lm.dragBlocked || lm.IsCascadeRunning() || !lm.IsAllItemsFallDown() || !lm.IsAllDestoyFinished()) return false;
    const auto& pieces = lm.GetAllItems();
    return std::none_of(pieces.begin(), pieces.end(), [](const Item* piece) {
        return piece->destroying || piece->IsCoroutineRunning("Switching") || piece->IsCoroutineRunning("ChangeTypeCor");
    });
}

bool HeadlessBoard::Settle(float maxSeconds) {
    return scene->AdvanceUntil([this] { return IsSettled(); }, maxSeconds, frame);
}

Square* HeadlessBoard::Cell(int col, int row) const { return objects.level->GetSquare(col, row); }

Item* HeadlessBoard::PieceAt(int col, int row) const {
    Square* cell = Cell(col, row);
    return cell ? cell->Piece() : nullptr;
}

Vector3 HeadlessBoard::ScreenPointOf(int col, int row) const {
    const Camera* camera = scene->MainCamera();
    const LevelManager& lm = *objects.level;
    // Cells may be missing (holes keep their object, but the grid edge has none): work from the
    // first cell's place and the cell pitch.
    const Square* origin = lm.GetSquare(0, 0);
    if (!camera || !origin) return {};
    const Vector3 first = origin->gameObject().Position();
    const Vector3 parentScale = lm.GameField ? lm.GameField->LossyScale() : Vector3{1, 1, 1};
    const Vector3 point{first.x + col * lm.squareWidth * parentScale.x, first.y - row * lm.squareHeight * parentScale.y, 0};
    return camera->WorldToScreenPoint(point);
}

}  // namespace sugarloop
