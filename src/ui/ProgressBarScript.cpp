#include "ui/ProgressBarScript.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace sugarloop {

void ProgressBarScript::UpdateDisplay(float value) {
    fraction = value;
    if (auto* bar = gameObject().GetComponent<Image>()) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace sugarloop
