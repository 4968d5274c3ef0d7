/*
 * Shows and hides a hint by switching its whole object on and off.
 */
#include "Korvane/UI/TutorialItem.h"

#include "engine/core/SceneObject.h"

namespace Korvane::UI {

void TutorialItem::Play() { gameObject().SetActive(true); }

void TutorialItem::Stop() { gameObject().SetActive(false); }

}  // namespace Korvane::UI
