/*
 * Begins loading whenever its object is enabled, provided a loading screen has registered itself.
 */
#include "ui/LoadingData.h"

#include "ui/LoadingProgress.h"

namespace sugarloop {

void LoadingData::OnEnable() {
    if (LoadingProgress::Instance) LoadingProgress::Instance->StartLoading();
}

}  // namespace sugarloop
