#pragma once
// Runtime permissions. A phone asks the player; the desktop has nothing to ask and grants at
// once. Tests replace the answerer to refuse, or to answer later.
#include <functional>
#include <string>

namespace engine {

class Permissions {
 public:
  static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

  using Answer = std::function<void(bool granted)>;
  // Receives each request and must call the answer exactly once, now or later.
  using Answerer = std::function<void(const std::string& permission, Answer answer)>;

  static bool IsGranted(const std::string& permission);
  // `answer` runs once with the player's (or the platform's) decision; a grant is remembered.
  static void Request(const std::string& permission, Answer answer);

  // An empty answerer restores the desktop's (grant at once); Reset forgets every grant.
  static void SetAnswerer(Answerer answerer);
  static void Reset();
};

}  // namespace engine
