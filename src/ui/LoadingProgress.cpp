/*
 * Drives a loading task and shows its progress. The LoadGame coroutine creates the task, waits
 * until it is nearly done and then permits activation, while Update advances that same task every
 * frame and copies its progress to the text and mask. Until the task exists, Update does nothing.
 */
#include "ui/LoadingProgress.h"

#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

WorldLocal<LoadingProgress*> LoadingProgress::Instance = nullptr;

LoadingProgress::~LoadingProgress() {
    if (Instance == this) Instance = nullptr;
}

void LoadingProgress::Awake() { Instance = this; }

void LoadingProgress::Start() {
    if (Image* mask = loadingMask.Get()) mask->fillAmount = 0;
    StartCoroutine("ShowDummy", ShowDummy());
}

Routine LoadingProgress::ShowDummy() {
    co_await WaitSeconds{0.5f};
    if (GameObject* dummy = dummyLoad.Get()) dummy->SetActive(true);
}

// Halves go to the even neighbour: 0.125 gives 12 and 0.375 gives 38.
int LoadingProgress::Percent(float progress) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(progress) * 100.0));
}

void LoadingProgress::StartLoading() {
    if (GameObject* image = loadingImage.Get()) image->SetActive(true);
    StartCoroutine("LoadGame", LoadGame());
}

// Texts are assigned as strings: g++ 12 warns falsely (-Wrestrict) about literals assigned
// inside this coroutine.
Routine LoadingProgress::LoadGame() {
    if (Text* status = loadingStatus.Get()) status->text = std::string("0");
    // Leaving here or after a null task keeps the task empty, so Update stays idle and the loading
    // screen remains.
    if (!loadScene) {
        spdlog::error("loading screen: nothing loads the game scene");
        co_return;
    }
    task = loadScene("game");
    if (!task) co_return;
    while (!task->isDone() && task->progress() < 0.89f) co_await NextFrame{};
    if (!doLoadNextFrame) co_await WaitSeconds{1};
    if (Text* status = loadingStatus.Get()) status->text = std::string("Loading 100%");
    if (Image* mask = loadingMask.Get()) mask->fillAmount = 1;
    task->AllowSceneActivation();
    while (!task->isDone()) co_await NextFrame{};
}

void LoadingProgress::Update() {
    if (!task) return;
    task->Advance();
    const float progress = task->progress();
    const int percent = Percent(progress);
    if (Text* status = loadingStatus.Get()) status->text = "Loading " + std::to_string(percent) + "%";
    if (Image* mask = loadingMask.Get()) mask->fillAmount = progress;
    // The percentage stays above 50 for many frames, so the flag makes the input object go only
    // once.
    if (percent >= 50 && !inputReleased) {
        inputReleased = true;
        if (GameObject* input = eventSys.Get()) world().Destroy(input);
    }
    // With LoadingSteps, 100 is reached only once activation has been allowed and has run.
    if (percent >= 100) world().Destroy(gameObject());
}

}  // namespace sugarloop
