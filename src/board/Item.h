#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "board/ItemsTypes.h"
#include "board/StripedItem.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector3.h"

namespace sugarloop {

class Animator;
class LevelManager;
class Square;
class SpriteRenderer;

// One piece on the board.
class Item : public Component {
public:
    static constexpr int bombColor = 555;
    static constexpr int ingredientColorBase = 1000;
    // The piece colours there are pictures for; the colour draw never goes past them, whatever
    // a level's colour limit asks.
    static constexpr int colourCount = 6;

    Item() : Component(UpdateOnly{}) {}

    // Pictures, shared by every piece (scene content).
    std::span<const std::string> items;
    std::span<const StripedItem> stripedItems;
    std::span<const std::string> packageItems;
    std::span<const std::string> bombItems;
    std::span<const std::string> ingredientItems;
    SpriteRenderer* sprRenderer = nullptr;
    Animator* anim = nullptr;

    Handle<Square> square;

    // Drag and swap state.
    bool dragThis = false;
    Vector3 mousePos;
    Vector3 deltaPos;
    Vector3 switchDirection;
    Handle<Square> neighborSquare;
    Handle<Item> switchItem;

    bool falling = false;
    ItemsTypes nextType = ItemsTypes::NONE;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes debugType = ItemsTypes::NONE;
    int COLOR = 0;
    // COLOR has been given (by the colour rule or SetColor); until then it is only the default.
    bool coloured = false;
    bool destroying = false;
    bool appeared = false;
    bool animationFinished = false;
    bool justCreatedItem = false;
    float xScale = 0;
    float yScale = 0;
    // Search mark of the board-wide run search (membership of countedSquares).
    uint32_t countedMark = 0;
    // The destruction routine has run to its end; the object goes at the end of the frame.
    bool destroyDone = false;
    // Quietly leaving the board (regeneration): no cell, no score, gone shortly.
    bool smoothDestroying = false;

    int color() const { return COLOR; }
    void color(int value) { COLOR = value; }
    // Whether the piece can be part of a run of its colour: not being destroyed, no ingredient,
    // and newly spawned while only such pieces count.
    bool CanJoinRun(bool onlyFalling) const {
        return !destroying && currentType != ItemsTypes::INGREDIENT && (!onlyFalling || justCreatedItem);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    // Update has work only while the piece is dragged or its kind differs from debugType (the
    // kind asked for); otherwise it sleeps. Starting a drag or setting currentType apart from
    // debugType from outside wakes it here.
    void WakeUpdate() { SetUpdateIdle(false); }
    void OnDestroy() override;
    bool HandleMessage(std::string_view message) override;

    void SetColor(int col);
    void GenColor(int exceptColor = -1, bool onlyNONEType = false);
    void SetAppeared();
    void StartIdleAnim();

    // Drag and swap.
    void SwitchDirection(Vector3 delta);
    void ResetDrag();
    void SetStrippedExtra(Vector3 dir);
    void CheckChocoBomb(Item* item1, Item* item2);
    void CheckPackageAndStripped(Item* item1, Item* item2);
    void CheckPackageAndPackage(Item* item1, Item* item2);
    void DestroyColor(int p);

    // Destruction.
    void DestroyItem(bool showScore = false, const std::string& anim_name = "", bool explEffect = false);
    void DestroyHorizontal();
    void DestroyVertical();
    void DestroyPackage();
    void PlayDestroyAnimation(const std::string& name);
    void SetAnimationDestroyingFinished() { animationFinished = true; }
    void ChangeType();
    void SmoothDestroy();

    // Falling.
    void CheckNeedToFall(Square* target);
    void StartFalling();
    bool GetNearEmptySquares();

    Square* Cell() const { return square.Get(); }
    // The picture the piece shows for its kind and colour.
    void ShowPictureOfKind(ItemsTypes kind);

private:
    Routine Switching();
    Routine DestroyCor(bool showScore, bool explEffect);
    Routine ChangeTypeCor();
    // Notes where a fall towards the target starts; true when there is a real way to fall.
    bool MeasureFall(const Square& target);
    // The fall measured last, to its end.
    Routine FallingCor(Handle<Square> target, bool animate);
    Routine IdlePulse();
    void BeginFall(Square* target, bool animate);
    void StopTakingPresses();
    LevelManager& Level() const;
    bool HasUpdateWork() const;

    // Fall animation state.
    double fallStartTime = 0;
    Vector3 fallStartPos;
    float fallSpeed = 0;
    float fallDistance = 0;
    float fracJourney = 0;
    int fallGeneration = 0;
};

}  // namespace sugarloop
