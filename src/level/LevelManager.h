#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/FindSeparating.h"
#include "board/ItemsTypes.h"
#include "board/MatchGrid.h"
#include "level/AD_TYPE.h"
#include "level/GameState.h"
#include "level/GameStateEvents.h"
#include "level/LevelDefinition.h"
#include "level/LevelReadResult.h"
#include "platform/WorldLocal.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Vector3.h"
#include "player/BoostType.h"

namespace sugarloop {

class Item;
class MapReturnPolicy;
class Square;

// The level controller: owns the grid and every cell, reads level texts, builds the board, runs
// the match passes and the cascade, and holds the level state. One header; the implementation is
// split by concern into the folder of that concern.
class LevelManager : public Component, public LevelDefinition {
public:
    static WorldLocal<LevelManager*> THIS;
    static WorldLocal<LevelManager*> Instance;

    static WorldLocal<GameStateEvents> OnMapState;
    static WorldLocal<GameStateEvents> OnEnterGame;
    static WorldLocal<GameStateEvents> OnLevelLoaded;
    static WorldLocal<GameStateEvents> OnMenuPlay;
    static WorldLocal<GameStateEvents> OnMenuComplete;
    static WorldLocal<GameStateEvents> OnStartPlay;
    static WorldLocal<GameStateEvents> OnWin;
    static WorldLocal<GameStateEvents> OnLose;
    // The rules' moments, for sound and other looks.
    BoardEvents events;

    void Awake() override;
    // The controller's first run opens the main menu.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Level state
    GameState gameStatus() const { return GameStatus; }
    void gameStatus(GameState value);
    // The result of the loaded level has been reported; cleared by LoadLevel.
    bool goAdOnce = false;
    // Interstitial to offer on the next return to the map.
    AD_TYPE adType = AD_TYPE::NONE;
    bool isMenuPlay = false;
    // Hides the Facebook and share buttons (a build without the social network).
    bool FacebookDisable = false;
    // The interstitial policy (scene wiring; it shows `blankLoading` while an interstitial may be
    // up); none in a scene without advertisements.
    MapReturnPolicy* adPolicy = nullptr;
    Handle<GameObject> blankLoading;
    // The map view and the board view: exactly one is active.
    Handle<GameObject> mapObject;
    Handle<GameObject> levelObject;
    void PrepareGame();
    void EnableMap(bool enable);
    void MenuPlayEvent();

    // ---- Level text (reader)
    int currentLevel = 1;
    bool levelLoaded = false;
    LevelReadResult lastRead;
    void LoadLevel();
    void LoadDataFromLocal(int level);
    void ProcessGameDataFromString(std::string_view mapText);

    // ---- Board model
    std::vector<Square*> squaresArray;
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    Vector3 firstSquarePosition;
    // Every live piece, whatever its state, in the order they were created.
    const std::vector<Item*>& GetAllItems() const { return allItems; }
    void RegisterItem(Item* item);
    void UnregisterItem(Item* item);

    // The cell at (col, row); with `safe`, the nearest border cell for positions off the board.
    Square* GetSquare(int col, int row, bool safe = false) const {
        if (safe) {
            row = std::clamp(row, 0, maxRows - 1);
            col = std::clamp(col, 0, maxCols - 1);
        } else if (row >= maxRows || col >= maxCols || row < 0 || col < 0) {
            return nullptr;
        }
        const size_t index = static_cast<size_t>(col + row * maxCols);
        return index < squaresArray.size() ? squaresArray[index] : nullptr;
    }
    std::vector<Item*> GetRow(int row) const;
    std::vector<Item*> GetColumn(int col) const;
    std::vector<Square*> GetRowSquaresObstacles(int row) const;
    std::vector<Square*> GetColumnSquaresObstacles(int col) const;
    std::vector<Item*> GetItems() const;
    std::vector<Item*> GetItemsAround(const Square* square) const;
    std::vector<Item*> GetRandomItems(int count);
    std::vector<Item*> GetAllExtaItems() const;
    std::vector<Item*> GetIngredients(int i) const;
    void SetTypeByColor(int p, ItemsTypes nextType);

    // ---- Board construction (scene content: templates by resource path, pictures by name)
    GameObject* GameField = nullptr;
    std::string squarePrefab = "Prefabs/Square";
    std::string itemPrefab = "Prefabs/Item";
    std::string blockPrefab = "Prefabs/Block";
    std::string wireBlockPrefab = "Prefabs/WireBlock";
    std::string solidBlockPrefab = "Prefabs/SolidBlock";
    std::string undesroyableBlockPrefab = "Prefabs/UndestroyableBlock";
    std::string thrivingBlockPrefab = "Prefabs/ThrivingBlock";
    std::string squareSprite1 = "cell_dark";
    std::string doubleBlock = "block_double";
    std::string outline1 = "outline_edge";
    std::string outline2 = "outline_inner_corner";
    std::string outline3 = "outline_outer_corner";
    void InitLevel();
    void GenerateLevel();
    void CreateSquare(int col, int row, bool chessColor);
    void CreateObstacles(int col, int row, GameObject* square, SquareTypes type);
    void GenerateOutline();
    void SetOutline(int col, int row, float zRot);
    GameObject& CreateOutline(Square* square);
    void AnimateField(Vector3 pos);

    // ---- Matching
    std::vector<Item*> countedSquares;
    std::vector<std::vector<Item*>> newCombines;
    std::vector<std::vector<Item*>> combinedItems;
    Handle<Item> lastDraggedItem;
    bool onlyFalling = false;
    std::vector<std::vector<Item*>>& GetMatches(FindSeparating separating = FindSeparating::NONE, int matches = 3);
    bool CheckExtraPackage(const std::vector<std::vector<Item*>>& rows);
    void FindMatches();
    // Adds a piece to countedSquares unless it is there already.
    void MarkCounted(Item* item);

    // ---- Swaps
    bool dragBlocked = false;
    int moveID = 0;
    bool DragBlocked() const { return dragBlocked; }
    void DragBlocked(bool value) { dragBlocked = value; }
    void DestroyDoubleBomb(int col);

    // ---- Destruction
    int scoreForItem = 10;
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    std::vector<Handle<Item>> destroyAnyway;
    bool thrivingBlockDestroyed = false;
    std::vector<Handle<GameObject>> itemExplPool;
    std::string stripesEffect = "Prefabs/Effects/StripesEffect";
    std::array<Color, 6> scoresColors{};
    int TargetBlocks = 0;
    void DestroyItems(bool withoutEffects);
    GameObject* GetExplFromPool();
    void StrippedShow(GameObject& obj, bool horrizontal);
    // Shows an effect template at a point and removes it after `lifetime` seconds; null in a
    // world without cosmetics, as no rule waits on these.
    GameObject* ShowEffect(const std::string& path, Vector3 position, float lifetime);

    // ---- Cascade
    bool nearEmptySquareDetected = false;
    int combo = 0;
    // The match passes that found runs in the last cascade to settle (`combo` is spent by the
    // compliment it earns): what the board tool reports.
    int lastCascadePasses = 0;
    std::vector<Item*> it;
    std::vector<Handle<GameObject>> gratzWords;
    void FindMatchDelay();
    void GenerateNewItems(bool falling = true);
    std::vector<Square*> GetBottomRow() const;
    void CheckIngredient();
    bool IsAllDestoyFinished() const;
    bool IsAllItemsFallDown() const;
    // True while a cascade routine runs.
    bool IsCascadeRunning() const { return IsCoroutineRunning("FallingDown"); }

    // ---- Reshuffle and fill
    void NoMatches();
    void ReGenLevel();
    void RegenMatches(bool onlyFallingItems);

    // ---- Goals, limit, score and stars
    int Score = 0;
    int stars = 0;
    bool pauseTime = false;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    int FailedCost = 2;
    // HUD goal panels and star effects (scene content).
    Handle<GameObject> ingrObject;
    Handle<GameObject> blocksObject;
    Handle<GameObject> scoreTargetObject;
    std::array<Handle<GameObject>, 3> starAnims;
    // Goal icons: 1 and 2 the ingredients, v + 2 the colour asked for by collect value v.
    std::vector<std::string> ingrediendSprites;
    std::string popupScore = "Prefabs/PopupScore";
    bool showPopupScores = true;
    std::array<Color, 6> scoresColorsOutline{};
    void PopupScore(int value, Vector3 pos, int color);
    void UpdateBar();
    void CheckStars();
    void CheckCollectedTarget(GameObject* obj);
    void CheckWinLose();
    void InitTargets();
    // The player paid or watched an advertisement to go on after running out.
    void ContinueAfterFailure();
    // Whether the goal of the level is met (SCORE never is).
    bool IsGoalMet() const;

    // ---- Boosters
    // The in-level booster armed for the next tap or swap; None when nothing is armed.
    BoostType activatedBoost = BoostType::None;
    // The HUD's in-level buttons (LevelEvents::boostsLocked): all but the armed kind's lock.
    void LockBoosts();
    void UnLockBoosts();
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostColorfullBomb = 0;
    BoostType ActivatedBoost() const { return activatedBoost; }
    // Arms a booster; None drops the armed one, which spends it while playing.
    void ActivatedBoost(BoostType value);
    bool IsBoostActive(BoostType type) const;
    void SetPreBoosts();

private:
    Routine TimeTick();
    Routine ShowIntertitials();
    Routine StartAnimateIngredient(Handle<GameObject> item, int i);
    Routine PreWinAnimationsCor();
    // A tap on the board while Bomb or Random_color is armed; true when the booster took it.
    bool ApplyArmedBoosterTo(Item* piece);
    void ShowPanel(std::string_view name, bool shown) const;
    void PlayMusic(int index) const;
    void ChangeScreen(std::string_view screen) const;
    bool IsPanelShown(std::string_view name) const;
    Routine FallingDown();
    Routine MatchPass();
    Routine FindMatchDelayCor();
    Routine DoubleBombSweep(int from, int step, bool startsCascade);
    Routine RegenMatchesCor(bool onlyFallingItems);
    Routine NoMatchesCor();
    void ThrivingSpread();
    void ApplyCascadeSpecial(const std::vector<Item*>& run);

    GameState GameStatus = GameState::MainMenu;
    int continueToken = 0;
    std::vector<Item*> allItems;
    MatchGrid matchGrid;
    uint32_t countedMark = 0;
};

}  // namespace sugarloop
