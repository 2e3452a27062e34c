#pragma once
// Game-services sign-in (the player's account for leaderboards). The desktop
// build signs in a local player; the result arrives on the main thread a frame
// later, as a real service's would.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameServices {
 public:
  using AuthCallback = std::function<void(bool success)>;

  virtual ~GameServices() = default;
  virtual void Authenticate(AuthCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string PlayerName() const = 0;

  // The service of this build (the local one unless replaced).
  static GameServices& Instance();
  // Replaces the service (tests); nullptr puts the local one back.
  static void SetInstance(std::unique_ptr<GameServices> service);
};

// Signs in the desktop user: the name from the stored setting
// "game_services_player" when set, else the login name. Fails when neither
// gives a name.
class LocalGameServices : public GameServices {
 public:
  static constexpr const char* kPlayerNameKey = "game_services_player";

  void Authenticate(AuthCallback done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  std::string PlayerName() const override { return playerName_; }

 private:
  bool authenticated_ = false;
  std::string playerName_;
};

}  // namespace engine
