/*
 * Without a toast manager the message is skipped; the result still goes back.
 */
#include "game/ui/LinkOpening.h"

#include "game/ui/Toast.h"

namespace link_opening {

bool TellIfNotOpened(bool opened) {
  if (!opened)
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kNotOpened);
  return opened;
}

}  // namespace link_opening
