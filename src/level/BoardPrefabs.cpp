/*
 * Registers a builder function under each resource path; no board object is made until a template
 * is used. The builders put together a picture, an Animator where the object moves, and the
 * component that gives it behaviour. The clip sets are function-local statics, built on first use
 * and shared by address among the objects of a kind. Paths, clip names and event names are plain
 * strings, so the compiler does not notice when one of them stops matching its user.
 */
#include "level/BoardPrefabs.h"

#include <array>
#include <string>

#include "board/Item.h"
#include "board/ItemAnimEvents.h"
#include "board/Square.h"
#include "level/BoostAnimation.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

namespace {

// The position is the colour number, 0 to 5. The same holds for the striped and package tables, so
// the three must keep the same order.
const std::array<std::string, Item::colourCount> piecePictures{"piece_0", "piece_1", "piece_2", "piece_3", "piece_4", "piece_5"};
// Each pair follows the field order of StripedItem, horizontal first. Swapping the two would still
// compile.
const std::array<StripedItem, Item::colourCount> stripedPictures{{
    {"piece_0_hstripe", "piece_0_vstripe"},
    {"piece_1_hstripe", "piece_1_vstripe"},
    {"piece_2_hstripe", "piece_2_vstripe"},
    {"piece_3_hstripe", "piece_3_vstripe"},
    {"piece_4_hstripe", "piece_4_vstripe"},
    {"piece_5_hstripe", "piece_5_vstripe"},
}};
const std::array<std::string, Item::colourCount> packagePictures{"piece_0_package", "piece_1_package", "piece_2_package",
                                                 "piece_3_package", "piece_4_package", "piece_5_package"};
const std::array<std::string, 1> bombPictures{"bomb"};
// Positions start at 0 while ingredient numbers start at 1, so ingredient 2 is at position 1.
const std::array<std::string, 2> ingredientPictures{"ingredient_1", "ingredient_2"};

// Clip lengths are the game's feel: short enough that a cascade reads as one motion.
const AnimatorController& PieceClips() {
    // Static because Animators receive its address; a local controller would leave them with a
    // dangling pointer.
    static const AnimatorController controller = [] {
        AnimatorController c;
        // The event time equals the clip length, so SetAppeared is placed at the very end of the
        // clip. If the clip is made shorter or longer, the event time has to change with it. The
        // same goes for "destroy" below.
        c.Add({"appear", 0.25f, false, {{0.25f, "SetAppeared"}}});
        c.Add({"destroy", 0.25f, false, {{0.25f, "SetAnimationDestroyingFinished"}}});
        c.Add({"stop", 0.15f, false, {}});
        c.Add({"tip", 0.5f, false, {}});
        c.Add({"disAppear", 0.5f, false, {}});
        c.Entry("appear");
        return c;
    }();
    return controller;
}

const AnimatorController& ExplosionClips() {
    static const AnimatorController controller = [] {
        AnimatorController c;
        // Carries the same event name as the "destroy" clip of a piece, here at the end of 0.3
        // seconds. This set names no entry clip, unlike the others.
        c.Add({"explode", 0.3f, false, {{0.3f, "SetAnimationDestroyingFinished"}}});
        c.Add({"stop", 0.0f, false, {}});
        return c;
    }();
    return controller;
}

// Shared by the block layers and the plain effects, which start in "play". None of these clips
// carries an event, so they report nothing when they end.
const AnimatorController& EffectClips() {
    static const AnimatorController controller = [] {
        AnimatorController c;
        c.Add({"play", 1.0f, false, {}});
        c.Add({"BrickRotate", 1.5f, false, {}});
        c.Add({"5secfly", 1.0f, false, {}});
        c.Entry("play");
        return c;
    }();
    return controller;
}

// The booster effects: a burst mid-way, the change to the board at the end.
AnimatorController BoosterEffect(const char* finished) {
    // Returned by value and kept in the static of each caller. The two boosters differ only in the
    // event at 0.6 seconds, the end of the clip; ShowEffect comes at 0.25 seconds for both.
    AnimatorController c;
    c.Add({"play", 0.6f, false, {{0.25f, "ShowEffect"}, {0.6f, finished}}});
    c.Entry("play");
    return c;
}

const AnimatorController& BombEffectClips() {
    static const AnimatorController controller = BoosterEffect("OnFinishedBomb");
    return controller;
}

const AnimatorController& RandomColorEffectClips() {
    static const AnimatorController controller = BoosterEffect("OnFinishedRandom");
    return controller;
}

GameObject& Picture(World& world, const std::string& name, const std::string& sprite, int order, float size = 1.2f) {
    GameObject& object = world.CreateObject(name);
    auto& picture = object.AddComponent<SpriteRenderer>(sprite, order);
    picture.width = picture.height = size;
    return object;
}

void Effect(World& world, const std::string& path, const std::string& sprite, float size, int order = 5) {
    // The builder outlives this call, so sprite, size and order are captured by copy; references
    // to the parameters would dangle. The sprite's name also serves as the object's name.
    world.resources.RegisterTemplate(path, [sprite, size, order](World& w) -> GameObject& {
        GameObject& object = Picture(w, sprite, sprite, order, size);
        object.AddComponent<Animator>(&EffectClips());
        return object;
    });
}

}  // namespace

// Has to run before anything is built from these paths, which is why BoardScene::Build calls it
// first. The sorting orders used below form a scheme: cells and blocks 0, the ingredient arrow 1,
// pieces 2, cages, obstacles and the time bonus 3, booster effects 4, explosions and the remaining
// effects 5.
void BoardPrefabs::Register(World& world) {
    Resources& r = world.resources;
    r.RegisterTemplate("Prefabs/Square", [](World& w) -> GameObject& {
        GameObject& cell = Picture(w, "Square", "cell_light", 0);
        cell.AddComponent<Square>();
        return cell;
    });
    r.RegisterTemplate("Prefabs/Item", [](World& w) -> GameObject& {
        GameObject& object = w.CreateObject("Item");
        // Built without Picture because a piece has its own size, 1.9 units, slightly less than
        // its 2.0 unit collider. Colour 0 is only the starting picture.
        auto& picture = object.AddComponent<SpriteRenderer>("piece_0", 2);
        picture.width = picture.height = 1.9f;
        object.AddComponent<Collider2D>(2.0f, 2.0f);
        object.AddComponent<Animator>(&PieceClips());
        auto& item = object.AddComponent<Item>();
        // The picture tables are handed over before the object is returned, so a new piece has
        // them from the start.
        item.items = piecePictures;
        item.stripedItems = stripedPictures;
        item.packageItems = packagePictures;
        item.bombItems = bombPictures;
        item.ingredientItems = ingredientPictures;
        return object;
    });
    // The outer lambda may hold r by reference since it is used only during Register. The inner
    // one stays in the registry and therefore owns copies of its strings.
    const auto layer = [&r](const std::string& path, const std::string& name, const std::string& sprite, int order) {
        r.RegisterTemplate(path, [name, sprite, order](World& w) -> GameObject& {
            GameObject& object = Picture(w, name, sprite, order);
            object.AddComponent<Animator>(&EffectClips());
            return object;
        });
    };
    // The plain block shares order 0 with the cell, under the piece at 2, while the cage and the
    // obstacles at 3 lie over it.
    layer("Prefabs/Block", "Block(Clone)", "block", 0);
    layer("Prefabs/WireBlock", "WireBlock(Clone)", "cage", 3);
    layer("Prefabs/SolidBlock", "SolidBlock(Clone)", "solid", 3);
    layer("Prefabs/UndestroyableBlock", "UndestroyableBlock(Clone)", "undestroyable", 3);
    layer("Prefabs/ThrivingBlock", "ThrivingBlock(Clone)", "thriving", 3);

    r.RegisterTemplate("Prefabs/Effects/ItemExpl", [](World& w) -> GameObject& {
        GameObject& object = Picture(w, "ItemExpl", "explosion", 5, 2.4f);
        object.AddComponent<Animator>(&ExplosionClips());
        object.AddComponent<ItemAnimEvents>();
        return object;
    });
    // Capturing the raw pointers is sound because the sprite names are string literals and the
    // clip sets are statics. Strings from a temporary buffer would need the copies that layer
    // makes.
    const auto boosterEffect = [&r](const char* path, const char* sprite, const AnimatorController* clips) {
        r.RegisterTemplate(path, [sprite, clips](World& w) -> GameObject& {
            GameObject& object = Picture(w, sprite, sprite, 4, 2.0f);
            object.AddComponent<Animator>(clips);
            object.AddComponent<BoostAnimation>();
            return object;
        });
    };
    // The clip set decides which finishing event the effect raises: OnFinishedBomb here,
    // OnFinishedRandom for the next one.
    boosterEffect("Prefabs/Effects/bomb", "booster_bomb", &BombEffectClips());
    boosterEffect("Prefabs/Effects/random_color_item", "booster_random_color", &RandomColorEffectClips());
    Effect(world, "Prefabs/Effects/Firework", "firework", 3.6f);
    Effect(world, "Prefabs/Effects/Replace", "replace", 1.4f);
    Effect(world, "Prefabs/Effects/StripesEffect", "stripe_flash", 1.2f);
    Effect(world, "Prefabs/5sec", "time_bonus_5sec", 0.5f, 3);
    Effect(world, "Prefabs/arrow_ingredients", "arrow_ingredients", 0.6f, 1);
}

}  // namespace sugarloop
