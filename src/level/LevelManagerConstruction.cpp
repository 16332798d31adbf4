/*
 * Builds the board from the records in levelSquaresFile. GenerateLevel makes the cells row by row,
 * each with its floor and obstacle layers, and starts the slide-in whose last event begins play.
 * GenerateOutline then frames the board and its holes; it compares neighbouring cells, so the
 * whole grid must exist first. ReGenLevel, the timer and the goals follow.
 */
#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
// Hangs a picture on a cell and moves it along negative z, towards the viewer. Gives null when the
// template cannot be made.
GameObject* AddLayer(World& world, const std::string& prefab, GameObject& cell, float towardsViewer) {
    GameObject* layer = world.resources.Instantiate(prefab, world);
    if (!layer) return nullptr;
    layer->SetParent(&cell);
    layer->SetLocalPosition({0, 0, -towardsViewer});
    return layer;
}

void SetSortingOrder(GameObject* layer, int order) {
    if (!layer) return;
    if (auto* picture = layer->GetComponent<SpriteRenderer>()) picture->sortingOrder = order;
}
}  // namespace

void LevelManager::InitLevel() {
    GenerateLevel();
    GenerateOutline();
    ReGenLevel();
    if (limitType == LIMIT::TIME) {
        // Stops a timer left from an earlier level, so that two do not count down together. Levels
        // limited by moves start none.
        StopCoroutine("TimeTick");
        StartCoroutine("TimeTick", TimeTick());
    }
    InitTargets();
    if (GameField) GameField->SetActive(true);
}

void LevelManager::GenerateLevel() {
    const Vector3 pos{-maxCols / 2.75f, maxRows / 2.75f, -10};
    squaresArray.assign(static_cast<size_t>(maxCols * maxRows), nullptr);
    bool chessColor = false;
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            CreateSquare(col, row, chessColor);
            chessColor = !chessColor;
        }
    }
    AnimateField(pos);
}

void LevelManager::CreateSquare(int col, int row, bool chessColor) {
    World& w = world();
    GameObject* object = w.resources.Instantiate(squarePrefab, w);
    // The slot stays null when the template is missing. GetSquare then returns null for it, and
    // SetOutline skips it.
    if (!object) return;
    object->SetParent(GameField);
    // Rows grow downwards: with 1.2 cells, column 3 of row 2 lies 3.6 to the right of the first
    // square and 2.4 below it.
    object->SetLocalPosition(firstSquarePosition + Vector3{col * squareWidth, -row * squareHeight, 0});
    auto* picture = object->GetComponent<SpriteRenderer>();
    if (chessColor && picture) picture->sprite = squareSprite1;
    Square* square = object->GetComponent<Square>();
    // The index must match GetSquare: column 3 of row 2 on a board 9 wide is element 21.
    squaresArray[static_cast<size_t>(col + row * maxCols)] = square;
    square->row = row;
    square->col = col;
    square->type = SquareTypes::EMPTY;

    const SquareBlocks& record = levelSquaresFile[static_cast<size_t>(col + row * maxCols)];
    switch (record.block) {
        case SquareTypes::EMPTY:
            break;
        case SquareTypes::NONE:
            // A hole keeps its place in the grid, unseen, and returns before an obstacle can be
            // added. The outline code knows it by its type.
            if (picture) picture->enabled = false;
            square->type = SquareTypes::NONE;
            return;
        case SquareTypes::BLOCK:
            square->block.emplace_back(AddLayer(w, blockPrefab, *object, 0.01f));
            square->type = SquareTypes::BLOCK;
            break;
        // Two layers under the plain BLOCK type: the number of entries in `block` is what tells a
        // double block from a single one. The upper picture gets order 1 to be drawn over the
        // lower.
        case SquareTypes::DOUBLEBLOCK: {
            square->block.emplace_back(AddLayer(w, blockPrefab, *object, 0.01f));
            GameObject* upper = AddLayer(w, blockPrefab, *object, 0.01f);
            if (upper) {
                if (auto* upperPicture = upper->GetComponent<SpriteRenderer>()) {
                    upperPicture->sprite = doubleBlock;
                    upperPicture->sortingOrder = 1;
                }
            }
            square->block.emplace_back(upper);
            square->type = SquareTypes::BLOCK;
            break;
        }
        default:
            // Other floor digits make an ordinary cell and ignore the obstacle digit.
            return;
    }
    // NONE makes CreateObstacles take the obstacle from the cell's record.
    CreateObstacles(col, row, object, SquareTypes::NONE);
}

// Puts an obstacle on a cell: the given type, or the record's when `type` is NONE. A kind not
// listed in the switch leaves the cell as it was.
void LevelManager::CreateObstacles(int col, int row, GameObject* squareObject, SquareTypes type) {
    const SquareTypes kind =
        type != SquareTypes::NONE ? type : levelSquaresFile[static_cast<size_t>(col + row * maxCols)].obstacle;
    std::string prefab;
    // A negative order keeps the template's own sorting order, as for UNDESTROYABLE.
    int order = -1;
    switch (kind) {
        case SquareTypes::WIREBLOCK: prefab = wireBlockPrefab; order = 3; break;
        case SquareTypes::SOLIDBLOCK: prefab = solidBlockPrefab; order = 3; break;
        case SquareTypes::UNDESTROYABLE: prefab = undesroyableBlockPrefab; break;
        case SquareTypes::THRIVING: prefab = thrivingBlockPrefab; order = 3; break;
        default: return;
    }
    Square* square = squareObject->GetComponent<Square>();
    GameObject* layer = AddLayer(world(), prefab, *squareObject, 0.5f);
    if (order >= 0) SetSortingOrder(layer, order);
    // The entry is added even when the layer is null, so a missing picture does not change the
    // number of layers.
    square->block.emplace_back(layer);
    // The obstacle's type replaces the floor's, but the floor layers stay below it in `block`. A
    // BLOCK cell with a wire has two entries and the type WIREBLOCK.
    square->type = kind;
    if (kind == SquareTypes::THRIVING) {
        if (Item* piece = square->Piece()) {
            // A thriving block takes the place of a piece already there. The cell lets go of the
            // piece before it is destroyed, so it does not point at a dying object.
            square->item = nullptr;
            world().Destroy(piece->gameObject());
        }
    }
}

void LevelManager::AnimateField(Vector3 pos) {
    if (!GameField) return;
    float y = pos.y;
    if (target == Target::INGREDIENT) y += 0.3f;
    auto* animation = GameField->GetComponent<Animation>();
    if (!animation) animation = &GameField->AddComponent<Animation>();
    Animation::PositionClip clip;
    // The board comes from 15 units to the right, overshoots and swings back. With 9 columns pos.x
    // is about -3.27, so x runs from 11.73 to -3.47 at 0.7 s and to -3.22 at 0.8 s.
    clip.x = AnimationCurve({{0, pos.x + 15}, {0.7f, pos.x - 0.2f}, {0.8f, pos.x + 0.05f}});
    clip.y = AnimationCurve({{0, y}, {1, y}});
    clip.length = 1;
    // GameFieldAnim matches this exact name to set Playing, so the two spellings must stay the
    // same.
    clip.events.push_back({1, "EndAnimGamField"});
    animation->AddClip("appear", std::move(clip));
    // Starts the board at the curve's first key, so it does not show at its old place before the
    // clip moves it.
    GameField->SetLocalPosition({pos.x + 15, y, GameField->localPosition().z});
    animation->Play("appear");
}

// Walks the four sides, then the inside. On the sides the angle names the edge: 0 left, 90 bottom,
// 180 right, 270 top. Corner cells and inner cells choose their own angles and ignore it.
void LevelManager::GenerateOutline() {
    for (int row = 0; row < maxRows; ++row) SetOutline(0, row, 0);
    for (int col = 0; col < maxCols; ++col) SetOutline(col, maxRows - 1, 90);
    for (int row = maxRows - 1; row >= 0; --row) SetOutline(maxCols - 1, row, 180);
    for (int col = maxCols - 1; col >= 0; --col) SetOutline(col, 0, 270);
    if (maxRows >= 3 && maxCols >= 3) {
        for (int row = 1; row <= maxRows - 2; ++row) {
            for (int col = 1; col <= maxCols - 2; ++col) SetOutline(col, row, 0);
        }
    }
}

GameObject& LevelManager::CreateOutline(Square* square) {
    GameObject& piece = world().CreateObject("outline", &square->gameObject());
    piece.SetLocalPosition({});
    // The frame pictures are drawn on a box a little larger than the cell, so that the band can
    // straddle the cell's edge: the cell's own picture never shows outside the frame.
    constexpr float pictureToCell = 148.0f / 128.0f;
    auto& picture = piece.AddComponent<SpriteRenderer>(outline1, 1);
    // A 1.2 cell gets a picture 1.3875 wide, about 0.094 past the cell on each side.
    picture.width = squareWidth * pictureToCell;
    picture.height = squareHeight * pictureToCell;
    return piece;
}

// Frames one cell by three cases: a real cell on the border, a real cell inside, or a hole. Edges
// between a real cell and a hole are drawn from the hole's side, so the real cell does not draw
// them too.
void LevelManager::SetOutline(int col, int row, float zRot) {
    Square* square = GetSquare(col, row, true);
    if (!square) return;
    const auto real = [&](int c, int r) {
        // Positions off the board clamp to the nearest border cell. For a hole in column 0, column
        // -1 is the hole itself and counts as not real, so no band appears on the outer side.
        const Square* s = GetSquare(c, r, true);
        return s && s->type != SquareTypes::NONE;
    };
    const auto place = [&](const std::string& picture, float rotation, Vector3 offset) {
        GameObject& piece = CreateOutline(square);
        piece.GetComponent<SpriteRenderer>()->sprite = picture;
        piece.SetLocalRotation(rotation);
        piece.SetLocalPosition(offset);
    };
    const bool border = col == 0 || row == 0 || col == maxCols - 1 || row == maxRows - 1;
    // A straight piece's band runs along the middle of its picture: half a cell out, it lies on
    // the cell's edge. Corner pictures draw their bands on the cell's edges already.
    const float edge = squareWidth / 2, corner = 0, holeEdge = edge;

    if (square->type != SquareTypes::NONE && border) {
        const bool left = col == 0, right = col == maxCols - 1, top = row == 0, bottom = row == maxRows - 1;
        if (left && top) place(outline3, 180, {-corner, corner, 0});
        else if (right && top) place(outline3, 90, {corner, corner, 0});
        else if (left && bottom) place(outline3, -90, {-corner, -corner, 0});
        else if (right && bottom) place(outline3, 0, {corner, -corner, 0});
        else {
            Vector3 offset;
            // The band moves half a cell towards the side being walked: 90 is the bottom row, so a
            // 1.2 cell puts it at y -0.6.
            if (zRot == 0) offset = {-edge, 0, 0};
            else if (zRot == 90) offset = {0, -edge, 0};
            else if (zRot == 180) offset = {edge, 0, 0};
            else offset = {0, edge, 0};
            place(outline1, zRot, offset);
        }
    } else if (square->type != SquareTypes::NONE) {
        const auto hole = [&](int c, int r) { return !real(c, r); };
        // An outer corner needs holes on both sides and on the diagonal between them. With just
        // one side open, the straight band drawn by that hole is enough.
        if (hole(col - 1, row - 1) && hole(col, row - 1) && hole(col - 1, row)) place(outline3, 180, {-corner, corner, 0});
        if (hole(col + 1, row - 1) && hole(col, row - 1) && hole(col + 1, row)) place(outline3, 90, {corner, corner, 0});
        if (hole(col - 1, row + 1) && hole(col, row + 1) && hole(col - 1, row)) place(outline3, 270, {-corner, -corner, 0});
        if (hole(col + 1, row + 1) && hole(col, row + 1) && hole(col + 1, row)) place(outline3, 0, {corner, -corner, 0});
    } else {
        const bool up = real(col, row - 1), down = real(col, row + 1), left = real(col - 1, row), right = real(col + 1, row);
        bool inner = false;
        // Two real neighbours that meet at a corner share one picture covering both edges. A hole
        // with real cells on all four sides gets all four corners.
        if (left && up) { place(outline2, 0, {}); inner = true; }
        if (right && down) { place(outline2, 180, {}); inner = true; }
        if (right && up) { place(outline2, 270, {}); inner = true; }
        if (left && down) { place(outline2, 90, {}); inner = true; }
        // Straight bands are left for a hole with one real neighbour or two opposite ones. With
        // three or four, the corners above already cover each edge.
        if (!inner) {
            if (up) place(outline1, 90, {0, holeEdge, 0});
            if (down) place(outline1, 90, {0, -holeEdge, 0});
            if (left) place(outline1, 0, {-holeEdge, 0, 0});
            if (right) place(outline1, 0, {holeEdge, 0, 0});
        }
    }
}

}  // namespace sugarloop
