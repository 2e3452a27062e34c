/*
 * Switches a tab between its two looks by swapping two objects and recolouring the label, skipping
 * unset parts.
 */
#include "game/ui/TabHeader.h"

#include "engine/core/GameObject.h"
#include "game/core/GameConstants.h"

void TabHeader::setActive(bool value) {
  active = value;
  if (objActive) objActive->SetActive(value);
  if (objInActive) objInActive->SetActive(!value);
  if (engine::ui::Text* label = text.get())
    label->color = value ? GameConstants::mainColour : engine::Color::White();
}
