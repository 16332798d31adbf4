/*
 * Sets up a board piece and runs its everyday life: it registers with the level, draws a colour
 * its neighbours do not rule out, falls into its cell and begins an idle pulse when told it has
 * appeared. The cell has to be set before Start, because the colour draw gives up without one. A
 * wanted kind waits in nextType, and a difference between currentType and debugType makes Update
 * ask for a conversion. Update goes back to sleep when neither that nor a drag is left.
 */
#include "board/Item.h"

#include <algorithm>
#include <array>

#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

LevelManager& Item::Level() const { return *LevelManager::THIS; }

void Item::Awake() {
    gameObject().tag = "Item";
    if (!sprRenderer) sprRenderer = gameObject().GetComponent<SpriteRenderer>();
    if (!anim) anim = gameObject().GetComponent<Animator>();
    Level().RegisterItem(this);
}

void Item::OnDestroy() {
    // The level may already be gone at teardown, so the pointer is tested here instead of going
    // through Level(), which would dereference null.
    if (LevelManager::THIS) LevelManager::THIS->UnregisterItem(this);
}

void Item::Start() {
    falling = true;
    GenColor(-1, false);
    // A kind waiting in nextType, as DestroyCor leaves on a piece it spawns, is taken over here
    // and the piece stands in its cell without a fall. Setting currentType and debugType together
    // keeps Update from seeing a difference to convert.
    if (nextType != ItemsTypes::NONE) {
        currentType = debugType = nextType;
        nextType = ItemsTypes::NONE;
        if (Square* cell = Cell()) gameObject().SetPosition(cell->gameObject().Position());
        falling = false;
    } else if (Level().limitType == LIMIT::TIME && world().random.Range(0, 28) == 1) {
        // About one in 28 of the other new pieces in a timed level gets this marker. DestroyCor
        // looks it up by the name given here, so the two strings must match.
        if (GameObject* marker = world().resources.Instantiate("Prefabs/5sec", world())) {
            marker->name = "5sec";
            marker->SetParent(&gameObject());
            marker->SetLocalScale({2, 2, 1});
            marker->SetLocalPosition({});
        }
    }
    xScale = gameObject().localScale().x;
    yScale = gameObject().localScale().y;
}

bool Item::HasUpdateWork() const {
    // A piece under destruction keeps its kind: converting it now would fire its effect twice.
    return dragThis || (currentType != ItemsTypes::INGREDIENT && currentType != debugType && !destroying);
}

void Item::Update() {
    if (currentType != ItemsTypes::INGREDIENT && currentType != debugType && !destroying) {
        // ChangeTypeCor reads the wanted kind from nextType, so this has to be set first.
        nextType = debugType;
        ChangeType();
    }
    if (dragThis) {
        if (Camera* camera = world().MainCamera()) {
            deltaPos = mousePos - camera->ScreenToWorldPoint(world().input.mousePosition());
            // Only the first clear direction of a drag counts; ResetDrag must zero it before
            // another can be taken.
            if (switchDirection == Vector3::Zero()) SwitchDirection(deltaPos);
        }
    }
    SetUpdateIdle(!HasUpdateWork());
}

bool Item::HandleMessage(std::string_view message) {
    if (message == "SetAppeared") {
        SetAppeared();
        return true;
    }
    if (message == "SetAnimationDestroyingFinished") {
        SetAnimationDestroyingFinished();
        return true;
    }
    return false;
}

void Item::SetColor(int col) {
    COLOR = col;
    coloured = true;
    // A colour outside the picture list, such as bombColor 555, is still stored but leaves the
    // sprite as it was.
    if (col >= 0 && col < static_cast<int>(items.size())) sprRenderer->sprite = items[static_cast<size_t>(col)];
}

void Item::ShowPictureOfKind(ItemsTypes kind) {
    const auto pick = [](std::span<const std::string> pictures, int index) -> const std::string* {
        if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
        return &pictures[static_cast<size_t>(index)];
    };
    const std::string* picture = nullptr;
    switch (kind) {
        case ItemsTypes::VERTICAL_STRIPPED:
            if (COLOR >= 0 && COLOR < static_cast<int>(stripedItems.size())) picture = &stripedItems[static_cast<size_t>(COLOR)].vertical;
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (COLOR >= 0 && COLOR < static_cast<int>(stripedItems.size())) picture = &stripedItems[static_cast<size_t>(COLOR)].horizontal;
            break;
        case ItemsTypes::PACKAGE: picture = pick(packageItems, COLOR); break;
        case ItemsTypes::BOMB: picture = pick(bombItems, 0); break;
        // Ingredients store 1000 plus their kind number, so COLOR 1001 gives index 0 and 1002
        // gives index 1.
        case ItemsTypes::INGREDIENT: picture = pick(ingredientItems, COLOR - ingredientColorBase - 1); break;
        case ItemsTypes::NONE: picture = pick(items, COLOR); break;
    }
    if (picture && sprRenderer) sprRenderer->sprite = *picture;
}

void Item::GenColor(int exceptColor, bool onlyNONEType) {
    LevelManager& level = Level();
    Square* cell = Cell();
    if (!cell) return;
    const int c = cell->col;
    const int r = cell->row;
    // Keeps the draw within 1 to 6 colours: a limit of 8 becomes 6, so the fixed arrays are not
    // overrun, and 0 becomes 1, so there is always a colour to draw.
    const int colorLimit = std::clamp(level.colorLimit, 1, colourCount);

    // Neighbours made in the same frame have no colour yet: counting their unset colour would
    // keep the first colour off the whole fill.
    const auto colourOf = [](const Square* s) { return s && s->Piece() && s->Piece()->coloured ? s->Piece() : nullptr; };
    // Every new piece draws here: the colours are few, so they are counted in place.
    std::array<bool, colourCount> excluded{};
    const auto exclude = [&excluded](int colour) {
        if (colour >= 0 && colour < colourCount) excluded[static_cast<size_t>(colour)] = true;
    };
    if (c >= 2) {
        if (Square* left = level.GetSquare(c - 1, r); colourOf(left) && left->CanGoInto()) exclude(left->Piece()->COLOR);
    }
    if (c < level.maxCols - 1) {
        if (Square* right = level.GetSquare(c + 1, r); colourOf(right) && right->CanGoOut()) exclude(right->Piece()->COLOR);
    }
    if (Square* below = level.GetSquare(c, r + 1); colourOf(below) && below->CanGoOut()) exclude(below->Piece()->COLOR);

    std::array<int, colourCount> candidates{};
    int candidateCount = 0;
    // With a limit of 4, colour 1 excluded and exceptColor 3, the candidates are 0 and 2. If
    // nothing is left, the draw below ignores the neighbours and exceptColor and takes any colour
    // under the limit.
    for (int i = 0; i < colorLimit; ++i) {
        if (i != exceptColor && !excluded[static_cast<size_t>(i)]) candidates[static_cast<size_t>(candidateCount++)] = i;
    }
    Random& random = world().random;
    const int drawn = candidateCount == 0 ? random.Range(0, colorLimit) : candidates[static_cast<size_t>(random.Range(0, candidateCount))];
    if (drawn < static_cast<int>(items.size())) sprRenderer->sprite = items[static_cast<size_t>(drawn)];

    // A piece about to become special only gets its picture here: COLOR stays as SetColor left it
    // and no fall begins, since Start sets its position.
    if (nextType == ItemsTypes::VERTICAL_STRIPPED || nextType == ItemsTypes::HORIZONTAL_STRIPPED ||
        nextType == ItemsTypes::PACKAGE || nextType == ItemsTypes::BOMB) {
        ShowPictureOfKind(nextType);
        return;
    }

    // The first slot that qualifies wins. The one in 30 draw happens only after the level and slot
    // tests pass, so reordering the conditions would change how many numbers are taken from the
    // shared random source.
    int slot = -1;
    for (int s = 0; s < 2 && slot < 0; ++s) {
        const Ingredients kind = level.ingrTarget[static_cast<size_t>(s)];
        const bool qualifies = level.target == Target::INGREDIENT &&
                               (kind == Ingredients::Ingredient1 || kind == Ingredients::Ingredient2) &&
                               random.Range(0, 30) == 0 && r + 1 < level.maxRows && !onlyNONEType &&
                               static_cast<int>(level.GetIngredients(s).size()) < level.ingrCountTarget[static_cast<size_t>(s)];
        if (qualifies) slot = s;
    }
    // A slot holding the other slot's ingredient kind makes a plain piece: level files keep
    // Ingredient1 in slot 0 and Ingredient2 in slot 1.
    if (slot >= 0 && static_cast<int>(level.ingrTarget[static_cast<size_t>(slot)]) == slot + 1 &&
        level.ingrCountTarget[static_cast<size_t>(slot)] >= 1) {
        BeginFall(cell, true);
        currentType = ItemsTypes::INGREDIENT;
        COLOR = static_cast<int>(level.ingrTarget[static_cast<size_t>(slot)]) + ingredientColorBase;
        coloured = true;
        if (slot < static_cast<int>(ingredientItems.size())) sprRenderer->sprite = ingredientItems[static_cast<size_t>(slot)];
        return;
    }
    BeginFall(cell, true);
    COLOR = drawn;
    coloured = true;
}

void Item::SetAppeared() {
    // Releases ChangeTypeCor, which waits for this flag before it changes the kind.
    appeared = true;
    StartIdleAnim();
    if (currentType == ItemsTypes::PACKAGE && anim) anim->SetBool("package_idle", true);
}

void Item::StartIdleAnim() {
    if (world().ShowsCosmetics() && !IsCoroutineRunning("IdlePulse")) StartCoroutine("IdlePulse", IdlePulse());
}

// Trades width for height and back without end, starting from the scale Start saved. From a width
// of 1 it narrows to about 0.95 while the height grows by as much; at speed 0.05 that takes one
// second. The speed comes from cosmeticRandom, so it does not disturb the draws that decide
// colours.
Routine Item::IdlePulse() {
    const float startWidth = xScale;
    const float targetWidth = startWidth - 0.05f;
    const float speed = world().cosmeticRandom.Range(0.02f, 0.07f);
    bool shrinking = true;
    for (;;) {
        co_await NextPhysicsStep{};
        const float step = speed * world().clock.deltaTime;
        if (shrinking) {
            xScale -= step;
            yScale += step;
            if (xScale <= targetWidth) shrinking = false;
        } else {
            xScale += step;
            yScale -= step;
            if (xScale >= startWidth) shrinking = true;
        }
        gameObject().SetLocalScale({xScale, yScale, 1});
    }
}

}  // namespace sugarloop
