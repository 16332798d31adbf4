/*
 * Builds a scrolling level map inside the view object, keeps its markers in step with the stored
 * stars, and turns pointer input into drags or level choices. The level files found when the map
 * is built fix the number of markers, and content height, scroll range and marker positions all
 * derive from that number. Enabling builds the map if needed, refreshes progress and centres it.
 * After that, each Update passes the pointer to the scroller and moves the content by its offset.
 * Y grows downward in the content, so level 1 has the largest y.
 */
#include "ui/LevelsMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/SocialEvents.h"
#include "ui/MapLevelNumber.h"
#include "ui/MapTargetIcon.h"

namespace sugarloop {

WorldLocal<LevelsMap*> LevelsMap::Instance = nullptr;
WorldLocal<LevelSelectedEvent> LevelsMap::OnLevelSelected;
WorldLocal<bool> LevelsMap::scrollingEnabled = true;

namespace {
// A UI object of the given size whose centre sits `centre` away from its parent's anchor point.
GameObject& Place(World& world, std::string name, GameObject& parent, Vector3 anchor, Vector3 centre, float width, float height) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>(anchor, width, height);
    object.SetLocalPosition(centre);
    return object;
}

constexpr Vector3 topLeft{0, 0, 0};
constexpr Vector3 middle{0.5f, 0.5f, 0};
constexpr float pageHeight = RectTransform::ReferenceHeight;
constexpr float seamOverlap = 3;
}  // namespace

// Another map may have taken over the shared pointers since, so each is cleared only if it still
// names this object. The handlers added in Awake capture this and must go before the object does;
// the flag skips that when Awake never ran.
LevelsMap::~LevelsMap() {
    if (Instance == this) Instance = nullptr;
    if (FriendsMap::Instance == this) FriendsMap::Instance = nullptr;
    if (!subscribed) return;
    SocialEvents& social = world().Events<SocialEvents>();
    social.progressCleared.Remove(clearedToken);
    social.progressSynced.Remove(syncedToken);
}

void LevelsMap::Awake() {
    Instance = this;
    FriendsMap::Instance = this;
    SocialEvents& social = world().Events<SocialEvents>();
    clearedToken = social.progressCleared.Add([this] { ClearProgress(); });
    syncedToken = social.progressSynced.Add([this] { Reload(); });
    subscribed = true;
}

// Resetting lastTime keeps the time spent hidden out of the next Update's step, and dropping
// tracking stops an old press from ending as a tap. Build comes before Reload and CenterOnPlayer
// because both do nothing while there are no markers.
void LevelsMap::OnEnable() {
    if (!built) Build();
    if (GameObject* shown = view.Get()) shown->SetActive(true);
    lastTime = world().clock.unscaledTime;
    tracking = false;
    Reload();
    CenterOnPlayer();
}

void LevelsMap::OnDisable() {
    if (GameObject* shown = view.Get()) shown->SetActive(false);
    scroller.Release();
    tracking = false;
}

// Numbering must be unbroken from 1, as the count stops at the first gap: with files 1, 2 and 4
// the map has two levels.
int LevelsMap::CountLevels() const {
    int count = 0;
    while (world().resources.LoadText("Levels/" + std::to_string(count + 1))) ++count;
    return count;
}

float LevelsMap::ViewHeight() const {
    const GameObject* shown = view.Get();
    const RectTransform* rect = shown ? shown->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->LocalRect().height : pageHeight;
}

// Ten levels with the default layout give 2 * 300 + 9 * 210 = 2490. A shorter map is stretched to
// the view's height, which keeps the lower scroll limit from rising above 0.
float LevelsMap::ContentHeight() const {
    const int steps = std::max(LevelCount() - 1, 0);
    return std::max(2 * endMargin + static_cast<float>(steps) * markerSpacing, ViewHeight());
}

float LevelsMap::RoadX(float y) const {
    // The road of the background pages: the pages are laid from the bottom of the content up and
    // the road's course repeats every page.
    const float onPage = std::fmod(std::fmod(y - ContentHeight(), pageHeight) + pageHeight, pageHeight);
    const float turn = 2 * std::numbers::pi_v<float> * onPage / pageHeight;
    // With the default swing and wobble the road stays within 190 + 30 = 220 of the page's middle.
    return RectTransform::ReferenceWidth / 2 + pathSwing * std::sin(turn) + pathWobble * std::sin(2 * turn + 1);
}

// For ten levels in a content height of 2490, level 1 lies at y = 2490 - 300 = 2190 and level 10
// at 2190 - 9 * 210 = 300.
Vector3 LevelsMap::MarkerPoint(int level) const {
    const float y = ContentHeight() - endMargin - static_cast<float>(level - 1) * markerSpacing;
    return {RoadX(y), y, 0};
}

void LevelsMap::Build() {
    GameObject* shown = view.Get();
    // Without a view the map stays unbuilt, so the next OnEnable or FriendsLayer call tries again.
    if (!shown) return;
    built = true;
    World& w = world();
    markers.clear();
    // The markers must be sized before ContentHeight is asked for, since LevelCount is the size of
    // this vector; the handles are filled in further down.
    markers.resize(static_cast<size_t>(CountLevels()));
    const float height = ContentHeight();

    GameObject& scrolled = w.CreateObject("MapContent", shown);
    // Whatever the scene put in the view (its button bar) stays on top of the scrolled map.
    scrolled.SetAsFirstSibling();
    auto& rect = scrolled.AddComponent<RectTransform>();
    // The road runs down the middle of the canvas, however wide.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0, 0};
    rect.sizeDelta = {RectTransform::ReferenceWidth, height, 0};
    content = &scrolled;

    // Pages of background from the bottom up; the top one may stick out above the content. A
    // wider canvas has meadow pages beside the road's as far as its edges.
    const int sides = static_cast<int>(std::ceil((UICanvas::Width(w) - RectTransform::ReferenceWidth) / 2 / RectTransform::ReferenceWidth));
    for (int page = 0; page * pageHeight < height; ++page) {
        const float top = height - static_cast<float>(page + 1) * pageHeight;
        for (int side = -sides; side <= sides; ++side) {
            std::string name = "Background" + std::to_string(page + 1);
            if (side != 0) name += (side < 0 ? "Left" : "Right") + std::to_string(std::abs(side));
            GameObject& tile = w.CreateObject(std::move(name), &scrolled);
            auto& tileRect = tile.AddComponent<RectTransform>();
            tileRect.anchorMin = tileRect.anchorMax = tileRect.pivot = topLeft;
            // A side page overlaps its inner neighbour a little, so that no sliver of the view
            // shows between pages cut to whole pixels.
            tileRect.sizeDelta = {RectTransform::ReferenceWidth + (side != 0 ? seamOverlap : 0), pageHeight, 0};
            // Both sides reach inward by the overlap: a left page starts at its plain place and is
            // wider to the right, while a right page starts 3 earlier and ends where it would have
            // anyway.
            tile.SetLocalPosition({static_cast<float>(side) * RectTransform::ReferenceWidth - (side > 0 ? seamOverlap : 0), top, 0});
            tile.AddComponent<Image>(side == 0 ? backgroundSprite : sideSprite);
        }
    }
    // Creation order is drawing order among these siblings: dots first, then markers over them,
    // the friends' layer and lastly the player marker.
    for (int level = 1; level < LevelCount(); ++level) MakePath(scrolled, level);
    for (int level = 1; level <= LevelCount(); ++level) markers[static_cast<size_t>(level - 1)] = &MakeMarker(scrolled, level);

    // A layer of no size at the content's top left corner lets its children use the same
    // coordinates as MarkerPoint.
    friends = &Place(w, "MapFriends", scrolled, topLeft, {}, 0, 0);
    GameObject& you = Place(w, "PlayerMarker", scrolled, topLeft, {}, 88, 88);
    you.AddComponent<Image>(playerSprite);
    // The marker is left in the corner here; Reload moves it to its level.
    player = &you;
    UpdateRange();
}

void LevelsMap::MakePath(GameObject& parent, int level) {
    const Vector3 from = MarkerPoint(level);
    const Vector3 to = MarkerPoint(level + 1);
    for (int k = 1; k <= dotsPerStep; ++k) {
        // Dividing by one more than the number of dots keeps them off both markers: four dots
        // stand at 0.2, 0.4, 0.6 and 0.8 of the step, 42 apart in height at the default spacing. X
        // comes from RoadX, so the dots follow the bend instead of a straight line.
        const float t = static_cast<float>(k) / static_cast<float>(dotsPerStep + 1);
        const float y = from.y + (to.y - from.y) * t;
        const Vector3 at{RoadX(y), y, 0};
        Place(world(), "Path", parent, topLeft, at, 30, 30).AddComponent<Image>(pathSprite);
    }
}

GameObject& LevelsMap::MakeMarker(GameObject& parent, int level) {
    World& w = world();
    GameObject& marker = Place(w, "Level" + std::to_string(level), parent, topLeft, MarkerPoint(level), markerSize, markerSize);
    marker.AddComponent<Image>(markerSprite);

    GameObject& badge = w.CreateObject("Badge", &marker);
    badge.AddComponent<RectTransform>().Stretch();
    GameObject& number = w.CreateObject("Number", &badge);
    number.AddComponent<RectTransform>().Stretch(14);
    auto& label = number.AddComponent<Text>("", 46);
    label.outlineColor = {0.45f, 0.1f, 0.3f, 1};
    label.outlineWidth = 3;
    number.AddComponent<MapLevelNumber>();

    const float starSize = markerSize * 0.36f;
    // Negative y is upward, so the stars arch over the marker with the middle one highest.
    const std::array<Vector3, 3> starPlaces{{{-starSize, -markerSize * 0.58f, 0}, {0, -markerSize * 0.68f, 0}, {starSize, -markerSize * 0.58f, 0}}};
    for (size_t k = 0; k < starPlaces.size(); ++k) {
        Place(w, "Star" + std::to_string(k + 1), marker, middle, starPlaces[k], starSize, starSize).AddComponent<Image>(emptyStarSprite);
    }
    // A locked marker still says which level it is: the lock hangs at its foot.
    Place(w, "Lock", marker, middle, {-markerSize * 0.34f, markerSize * 0.3f, 0}, markerSize * 0.4f, markerSize * 0.4f)
        .AddComponent<Image>(lockSprite);
    GameObject& goal = Place(w, "TargetIcon", marker, middle, {markerSize * 0.42f, markerSize * 0.4f, 0}, markerSize * 0.42f, markerSize * 0.42f);
    auto& goalPicture = goal.AddComponent<Image>();
    // Until the icon has read its level, the score goal stands in rather than a blank square.
    goalPicture.sprite = goal.AddComponent<MapTargetIcon>().targetSprite[0];
    return marker;
}

// The result can still be null, because Build does nothing without a view.
GameObject* LevelsMap::FriendsLayer() {
    if (!built) Build();
    return friends.Get();
}

GameObject* LevelsMap::LevelMarker(int level) const {
    if (level < 1 || level > LevelCount()) return nullptr;
    return markers[static_cast<size_t>(level - 1)].Get();
}

int LevelsMap::Stars(int level) const { return world().Prefs().GetInt(ProfileKeys::LevelStars(level), 0); }

bool LevelsMap::IsLocked(int level) const { return level >= 2 && Stars(level - 1) <= 0; }

// The search runs from the top, so gaps in the stars don't hold it back: stars on levels 1 and 4
// alone give 5, though level 3 is locked. It also answers 1 for a map without levels, which is why
// callers check LevelCount first.
int LevelsMap::HighestUnlocked() const {
    for (int level = LevelCount(); level >= 2; --level) {
        if (!IsLocked(level)) return level;
    }
    return 1;
}

// Children are looked up by the names MakeMarker gave them, so the two must agree. A locked level
// counts as having no stars, even if some are stored for it.
void LevelsMap::ShowProgress(GameObject& marker, int level) {
    const bool locked = IsLocked(level);
    const int stars = locked ? 0 : Stars(level);
    if (auto* picture = marker.GetComponent<Image>()) picture->sprite = locked ? lockedMarkerSprite : markerSprite;
    if (GameObject* lock = marker.Find("Lock")) lock->SetActive(locked);
    if (GameObject* number = marker.Find("Badge/Number")) {
        if (auto* label = number->GetComponent<Text>()) label->color = locked ? lockedNumber : Color{};
    }
    for (int k = 1; k <= 3; ++k) {
        GameObject* star = marker.Find("Star" + std::to_string(k));
        if (!star) continue;
        star->SetActive(!locked);
        if (auto* picture = star->GetComponent<Image>()) picture->sprite = k <= stars ? starSprite : emptyStarSprite;
    }
}

void LevelsMap::Reload() {
    for (int level = 1; level <= LevelCount(); ++level) {
        if (GameObject* marker = LevelMarker(level)) ShowProgress(*marker, level);
    }
    // The sync event can arrive before the map is built; leaving here keeps the stored unlocked
    // level from being overwritten with 1.
    if (LevelCount() == 0) return;
    const int highest = HighestUnlocked();
    if (GameObject* you = player.Get()) {
        // Leaning on the marker's left, away from its goal icon and clear of its stars.
        you->SetLocalPosition(MarkerPoint(highest) + Vector3{-markerSize * 0.68f, -markerSize * 0.08f, 0});
    }
    PlayerPrefs& prefs = world().Prefs();
    // Saving only on a change spares a write to the store each time the map is shown.
    if (Read(prefs, ProfileKeys::CurrentUnlockedLevel) != highest) {
        Write(prefs, ProfileKeys::CurrentUnlockedLevel, highest);
        prefs.Save();
    }
}

void LevelsMap::ClearProgress() {
    PlayerPrefs& prefs = world().Prefs();
    for (int level = 1; level <= LevelCount(); ++level) prefs.DeleteKey(ProfileKeys::LevelStars(level));
    prefs.Save();
    Reload();
}

void LevelsMap::UpdateRange() {
    // The offset is the y of the content's top edge: 0 shows the top of the map, and this value,
    // zero or negative, brings the content's bottom to the view's bottom.
    const float lowest = ViewHeight() - ContentHeight();
    scroller.SetRange(lowest, 0);
    ApplyOffset();
}

void LevelsMap::CenterOnPlayer() {
    if (LevelCount() == 0) return;
    UpdateRange();
    // This offset puts the marker's y at half the view's height: with a view 1000 high and a
    // marker at 2190 it is 500 - 2190 = -1690.
    scroller.JumpTo(ViewHeight() / 2 - MarkerPoint(HighestUnlocked()).y);
    ApplyOffset();
}

void LevelsMap::ApplyOffset() {
    if (GameObject* scrolled = content.Get()) {
        scrolled->SetLocalPosition({scrolled->localPosition().x, scroller.Offset(), scrolled->localPosition().z});
    }
}

void LevelsMap::Update() {
    const double now = world().clock.unscaledTime;
    const float seconds = static_cast<float>(now - lastTime);
    lastTime = now;
    TrackPointer(seconds);
    if (!scrollingEnabled) scroller.JumpTo(scroller.Offset());
    scroller.Coast(seconds);
    ApplyOffset();
}

// A press and release within one frame still counts as a tap, since the release is checked
// separately. Once the pointer has strayed past the slop on either axis the press remains a drag,
// even if it returns. Taps work with scrolling switched off too.
void LevelsMap::TrackPointer(float seconds) {
    const Input& input = world().input;
    const Vector3 point = UICanvas::ScreenToCanvas(world(), input.mousePosition());
    if (input.GetMouseButtonDown()) {
        tracking = true;
        moved = false;
        pressPoint = point;
        lastY = point.y;
        if (scrollingEnabled) scroller.Press();
    } else if (tracking && (input.GetMouseButton() || input.GetMouseButtonUp())) {
        if (std::abs(point.y - pressPoint.y) > tapSlop || std::abs(point.x - pressPoint.x) > tapSlop) moved = true;
        if (scrollingEnabled) scroller.DragBy(point.y - lastY, seconds);
        // This is kept up to date even while scrolling is off, so that switching it on in mid-drag
        // doesn't make the map jump.
        lastY = point.y;
    }
    if (tracking && input.GetMouseButtonUp()) {
        tracking = false;
        scroller.Release();
        // The choice goes by where the finger came down, not where it was lifted.
        if (!moved) Tap(pressPoint);
    }
}

// The first marker under the point ends the search, even when it is locked and nothing is raised.
void LevelsMap::Tap(Vector3 canvasPoint) const {
    for (int level = 1; level <= LevelCount(); ++level) {
        const GameObject* marker = LevelMarker(level);
        const auto* rect = marker ? marker->GetComponent<RectTransform>() : nullptr;
        if (!rect || !rect->CanvasRect().Contains(canvasPoint)) continue;
        // A locked level stays closed: its marker only shows the lock.
        if (!IsLocked(level)) OnLevelSelected->Raise(level);
        return;
    }
}

}  // namespace sugarloop
