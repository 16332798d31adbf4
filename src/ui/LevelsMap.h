#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SpriteRenderer.h"
#include "platform/Vector3.h"
#include "platform/WorldLocal.h"
#include "social/FriendsMap.h"
#include "ui/LevelSelectedEvent.h"
#include "ui/MapScroller.h"

namespace sugarloop {

class GameObject;

// The level-selection map: a vertical path of numbered level markers, level 1 at the bottom,
// each with its stars, a lock while the level before it has no star, and its goal icon; the
// player marker stands on the highest unlocked level. The player drags the map up and down and
// taps a marker to choose a level. The markers are made the first time the map is shown, from
// the level files found then. Everything is drawn as UI inside `view`, which is shown exactly
// while this component's object is active.
class LevelsMap : public Component, public FriendsMap {
public:
    static WorldLocal<LevelsMap*> Instance;
    // Raised with the level number when the player taps the marker of an unlocked level.
    static WorldLocal<LevelSelectedEvent> OnLevelSelected;
    // The world's switch: while it is off the map does not scroll under the player's finger.
    static WorldLocal<bool> scrollingEnabled;

    ~LevelsMap() override;

    // A UI object under "Canvas" (scene wiring) that holds the drawn map.
    Handle<GameObject> view;

    // Layout, in canvas pixels of the reference canvas.
    float markerSpacing = 210;
    float endMargin = 300;
    float markerSize = 132;
    // The background road's course: a swing across the page and a smaller wobble on it.
    float pathSwing = 190;
    float pathWobble = 30;
    // The number of a locked level, greyed.
    Color lockedNumber{0.93f, 0.93f, 0.96f, 1};
    int dotsPerStep = 4;
    // A press that moves less than this is a tap, not a drag.
    float tapSlop = 24;
    // Pictures (scene content).
    std::string backgroundSprite = "map_background";
    // Beside the road's pages on a canvas wider than they are.
    std::string sideSprite = "map_meadow";
    std::string markerSprite = "map_marker";
    std::string lockedMarkerSprite = "map_marker_locked";
    std::string pathSprite = "map_path_dot";
    std::string lockSprite = "lock";
    std::string starSprite = "star";
    std::string emptyStarSprite = "star_empty";
    std::string playerSprite = "player_marker";

    MapScroller scroller;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int LevelCount() const { return static_cast<int>(markers.size()); }
    int Stars(int level) const;
    // Level 1 is always open; level n while level n - 1 has at least one star.
    bool IsLocked(int level) const;
    int HighestUnlocked() const;

    // Re-reads stars and locks from the store, moves the player marker and records
    // "CurrentUnlockedLevel".
    void Reload();
    // Forgets the stars of every level on the map, then reloads.
    void ClearProgress();
    // Scrolls so that the player marker is in the middle of the view (as far as the ends allow).
    void CenterOnPlayer();
    // The marker object of a level ("Level7"), or null.
    GameObject* LevelMarker(int level) const override;
    // Where the centre of a level's marker lies inside the scrolled content.
    Vector3 MarkerPoint(int level) const;
    // The layer of the scrolled map where friends' avatars stand, over the markers and under the
    // player marker; the map is made first when it has not been shown yet.
    GameObject* FriendsLayer() override;
    // Where the road runs at height y of the content.
    float RoadX(float y) const;
    float ContentHeight() const;

private:
    // The social controller's news of the progress, heard from Awake on.
    bool subscribed = false;
    int clearedToken = 0;
    int syncedToken = 0;
    void Build();
    int CountLevels() const;
    void MakePath(GameObject& parent, int level);
    GameObject& MakeMarker(GameObject& parent, int level);
    void ShowProgress(GameObject& marker, int level);
    float ViewHeight() const;
    void UpdateRange();
    void ApplyOffset();
    void TrackPointer(float seconds);
    void Tap(Vector3 canvasPoint) const;

    Handle<GameObject> content;
    Handle<GameObject> player;
    Handle<GameObject> friends;
    std::vector<Handle<GameObject>> markers;
    bool built = false;
    bool tracking = false;
    bool moved = false;
    Vector3 pressPoint;
    float lastY = 0;
    double lastTime = 0;
};

}  // namespace sugarloop
