#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class GameObject;

// The help pages, one shown at a time; paging stops at the first and the last. A page is a
// laid-out object (pictures with their caption) rather than one flat picture, so its text stays
// sharp at any size.
class Tutorial : public Component {
public:
    std::vector<Handle<GameObject>> sprites;
    // Hidden on the first page, respectively the last.
    Handle<GameObject> backButton, nextButton;
    // One dot per page; the current page's is lit.
    std::vector<Handle<GameObject>> dots;
    // The current page.
    int i = 0;

    void OnEnable() override;
    void Next();
    void Back();
    void SetImage();
};

}  // namespace sugarloop
