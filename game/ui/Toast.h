#pragma once
// Short non-modal messages: a label shows low on the screen, rises 50 units over 2.5 s and
// goes back to the pool. Toasts go under the current screen's ToastHolder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/core/ComponentSingleton.h"

class IToastOwner {
 public:
  virtual ~IToastOwner() = default;
  virtual void backToCache(engine::GameObject* toast) = 0;
};

// Marks where a screen shows its toasts; the last one created is the one used.
class ToastHolder : public engine::Component {
 public:
  static inline engine::Ref<ToastHolder> Instance;
  void Awake() override { Instance = this; }
};

class Toast : public engine::Component {
 public:
  static constexpr float kRise = 50;
  static constexpr float kDuration = 2.5f;
  // Two fixed physics steps, so the label has laid out its text.
  static constexpr float kFitDelay = 2 * 0.02f;
  // Widest message line in canvas units; a longer message wraps onto more lines.
  static constexpr float kMaxTextWidth = 560;

  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::RectTransform> toastRect;
  std::string infoText;
  float startPosition = -400;
  std::function<void()> onDone;

  void showToast(IToastOwner* owner, const std::string& message, std::function<void()> onDone);
  void OnComplete();
  // Tween id of this toast's rise.
  std::string TweenId() const;
  // The text with line breaks put into every word wider than `maxWidth` as `label` draws it.
  static std::string BreakLongWords(engine::ui::Text& label, const std::string& text,
                                    float maxWidth);

 private:
  engine::Routine FitToTextLater();
  void FitToText();
  void WrapLongMessage();
  engine::Ref<engine::Component> owner_;
};

class ToastManager : public ComponentSingleton<ToastManager>, public IToastOwner {
 public:
  static constexpr const char* kTemplate = "Toast";

  void Awake() override;
  void showToast(const std::string& message, int unused = 0,
                 std::function<void()> onDone = nullptr);
  void backToCache(engine::GameObject* toast) override;
  // Pool name: the manager's object name.
  const std::string& poolName() const { return name(); }
  size_t freeCount() const { return free_.size(); }

  static engine::GameObject* CreateToastObject();

 private:
  engine::GameObject* Take();
  std::vector<engine::Ref<engine::GameObject>> free_;
};
