#include "game/services/ShareScript.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Permissions.h"
#include "game/core/GameConstants.h"
#include "game/ui/ScreenshotSharer.h"
#include "game/ui/Toast.h"

namespace {

void Tell(const std::string& message) {
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
}

void TellOutcome(const engine::ShareOutcome& outcome) {
  if (!outcome.shared) {
    Tell("Không chia sẻ được ảnh, hãy thử lại sau!");
    return;
  }
  std::string message = "Ảnh đã lưu tại " + outcome.picture;
  if (outcome.textOnClipboard) message += "; lời mời đã được chép";
  Tell(message);
}

}  // namespace

void ShareScript::Share() {
  // One share at a time: a second tap while one runs would capture the toast of the first.
  if (sharing_) return;
  sharing_ = true;
  StartRoutine(ShareRoutine());
}

engine::Routine ShareScript::ShareRoutine() {
  auto permissionOk = std::make_shared<std::optional<bool>>();
  const std::string permission = engine::Permissions::kWriteExternalStorage;
  if (engine::Permissions::IsGranted(permission)) {
    *permissionOk = true;
  } else {
    engine::Permissions::Request(permission, [permissionOk](bool granted) {
      *permissionOk = granted;
      if (!granted) engine::Log::Warning("Error permision write extenal");
    });
  }
  co_await engine::WaitForSeconds(kPermissionWait);
  // The player may still be reading the question: wait for the answer instead of dropping the tap.
  auto answered = engine::WaitUntil([permissionOk] { return permissionOk->has_value(); });
  co_await answered;
  if (!**permissionOk) {
    Tell("Chưa được cấp quyền lưu ảnh, không thể chia sẻ.");
    sharing_ = false;
    co_return;
  }
  engine::Routine share =
      ScreenshotSharer::CaptureAndShare(GameConstants::shareText, std::nullopt, TellOutcome);
  co_await std::move(share);
  sharing_ = false;
}
