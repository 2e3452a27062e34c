/*
 * Remembers granted permissions and passes each request to the answerer, or grants it at once when
 * none is set.
 */
#include "engine/platform/Permissions.h"

#include <memory>
#include <set>

namespace engine {
namespace {

struct PermissionState {
  std::set<std::string> granted;
  Permissions::Answerer answerer;
};

PermissionState& S() {
  static PermissionState state;
  return state;
}

}  // namespace

bool Permissions::IsGranted(const std::string& permission) {
  return S().granted.count(permission) > 0;
}

void Permissions::Request(const std::string& permission, Answer answer) {
  auto once = std::make_shared<Answer>(std::move(answer));
  Answer record = [permission, once](bool granted) {
    if (!*once) return;
    if (granted) S().granted.insert(permission);
    // The answer is taken out and cleared before it runs, so a second call, even from inside it,
    // does nothing.
    Answer call = std::move(*once);
    *once = nullptr;
    call(granted);
  };
  if (S().answerer) {
    // Calling a copy lets the answerer replace itself or call Reset while running.
    Answerer answerer = S().answerer;
    answerer(permission, record);
  } else {
    record(true);
  }
}

void Permissions::SetAnswerer(Answerer answerer) {
  S().answerer = std::move(answerer);
}

void Permissions::Reset() {
  S().granted.clear();
  S().answerer = nullptr;
}

}  // namespace engine
