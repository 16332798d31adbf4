#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/WorldLocal.h"
#include "ui/LoadingTask.h"

namespace sugarloop {

class GameObject;
class Image;
class Text;

// The loading screen: brings in the game scene and shows how far it got, as a whole percentage
// and as a mask filled to the same fraction. It removes itself once the game scene is in.
class LoadingProgress : public Component {
public:
    static WorldLocal<LoadingProgress*> Instance;

    ~LoadingProgress() override;

    Handle<Text> loadingStatus;
    Handle<Image> loadingMask;
    // The loading scene's input object; it goes once the game scene is half loaded and has its own.
    Handle<GameObject> eventSys;
    // Skips the second of grace before the game scene appears.
    bool doLoadNextFrame = false;
    Handle<GameObject> loadingImage;
    Handle<GameObject> dummyLoad;
    // Starts loading a scene by name, held back from activation (scene wiring).
    std::function<std::unique_ptr<LoadingTask>(std::string_view scene)> loadScene;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartLoading();
    // "Loading 46%" for 0.456: whole percent, halves to even.
    static int Percent(float progress);

private:
    Routine ShowDummy();
    Routine LoadGame();

    std::unique_ptr<LoadingTask> task;
    bool inputReleased = false;
};

}  // namespace sugarloop
