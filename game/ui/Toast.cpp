/*
 * Shows short messages on pooled objects. ToastManager takes a free object or makes one, puts it
 * under the current holder and calls Toast::showToast, which sets and wraps the text, schedules
 * the size fit and starts the rise. When the rise ends, the toast is switched off, handed back to
 * its owner and the caller's callback runs.
 */
#include "game/ui/Toast.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

void Toast::showToast(IToastOwner* owner, const std::string& message, std::function<void()> done) {
  // Held as a Component so that it can be tested before use when the rise ends; an owner that is
  // not a Component becomes null here and gets nothing back.
  owner_ = dynamic_cast<engine::Component*>(owner);
  onDone = std::move(done);
  infoText = message;
  if (!messageText) {
    messageText = GetComponent<engine::ui::Text>();
    if (!messageText) messageText = GetComponentInChildren<engine::ui::Text>(true);
  }
  toastRect = dynamic_cast<engine::RectTransform*>(transform());
  engine::RectTransform* rt = toastRect.get();
  if (!rt) return;
  rt->SetAnchoredPosition({0, startPosition});
  if (messageText) messageText->SetText(message);
  WrapLongMessage();
  StartRoutine(FitToTextLater());
  transform()->SetAsLastSibling();
  // A pooled toast uses the same id each time, so a rise left over from its last use is stopped
  // before a new one starts.
  engine::TweenManager::Kill(TweenId());
  engine::Ref<engine::RectTransform> ref(rt);
  float from = rt->anchoredPosition().y;
  engine::Ref<Toast> self(this);
  engine::Tweens::To<float>([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                            [ref](const float& y) {
                              if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
                            },
                            from + kRise, kDuration)
      ->SetEase(engine::Ease::OutQuad)
      ->SetId(TweenId())
      ->SetTarget(engine::Ref<engine::Object>(gameObject()))
      ->OnComplete([self] {
        if (self) self->OnComplete();
      });
}

std::string Toast::TweenId() const {
  return "toast-" + std::to_string(gameObject()->GetInstanceID());
}

engine::Routine Toast::FitToTextLater() {
  co_await engine::WaitForSecondsRealtime(kFitDelay);
  FitToText();
}

void Toast::FitToText() {
  engine::RectTransform* rt = toastRect.get();
  engine::ui::Text* label = messageText.get();
  if (!rt || !label || !label->rectTransform()) return;
  engine::Rect r = label->rectTransform()->rect();
  rt->SetSizeDelta({r.width + 10, r.height + 10});
}

void Toast::WrapLongMessage() {
  engine::ui::Text* label = messageText.get();
  auto* fitter = label ? label->GetComponent<engine::ui::ContentSizeFitter>() : nullptr;
  if (!fitter) return;
  // One line when it fits; otherwise the label keeps the widest width and grows in height.
  label->wrap = false;
  // A pooled label may still be set up for wrapping from an earlier long message, so both settings
  // are put back before the width is measured.
  fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  if (label->preferredWidth() <= kMaxTextWidth) return;
  // Wrapping happens at spaces: a word wider than a line (a file path) is cut where it would
  // leave the toast, after a '/' when there is one near.
  const std::string message = label->text();  // a copy: measuring sets the label's text
  label->SetText(BreakLongWords(*label, message, kMaxTextWidth));
  label->wrap = true;
  fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::Unconstrained;
  if (engine::RectTransform* rt = label->rectTransform())
    rt->SetSizeDelta({kMaxTextWidth, rt->sizeDelta().y});
}

// Goes through the text word by word, measuring each by setting it on the label, whose text and
// wrap setting are restored at the end. A word that is too wide gives up its longest fitting head
// plus a line break, and the rest is measured again. Spaces and line breaks are copied through, so
// text without such a word comes back unchanged.
std::string Toast::BreakLongWords(engine::ui::Text& label, const std::string& text,
                                  float maxWidth) {
  const bool wrap = label.wrap;
  label.wrap = false;
  auto width = [&label](const std::string& s) {
    label.SetText(s);
    return label.preferredWidth();
  };
  std::string out;
  std::size_t start = 0;
  // start equals the size for empty text or after a final space; that pass adds an empty word and
  // ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    while (!word.empty() && width(word) > maxWidth) {
      // The longest head that fits, ended at a code point boundary.
      std::size_t cut = 0, slash = 0;
      for (std::size_t i = 1; i <= word.size(); ++i) {
        // A byte of the form 10xxxxxx continues a UTF-8 code point, so a cut before it would split
        // a character.
        if (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) continue;
        if (width(word.substr(0, i)) > maxWidth) break;
        cut = i;
        if (word[i - 1] == '/') slash = i;
      }
      // Not even the first character fits, so the word stays whole; cutting nothing would loop for
      // ever.
      if (cut == 0) break;
      // A slash is used only beyond the middle of the head, which avoids very short lines: with
      // cut at 20, a slash ending at 12 is taken and one at 8 is not.
      if (slash > cut / 2) cut = slash;
      out += word.substr(0, cut) + "\n";
      word = word.substr(cut);
    }
    out += word;
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  label.SetText(text);
  label.wrap = wrap;
  return out;
}

void Toast::OnComplete() {
  gameObject()->SetActive(false);
  // The toast is returned before the callback runs, so a callback that shows another message can
  // already reuse it.
  if (auto* owner = dynamic_cast<IToastOwner*>(owner_.get())) owner->backToCache(gameObject());
  if (onDone) {
    // Moved out and cleared first, because the callback may show a new toast on this same object
    // and so set a new onDone.
    auto done = std::move(onDone);
    onDone = nullptr;
    done();
  }
}

engine::GameObject* ToastManager::CreateToastObject() {
  return engine::Resources::Instantiate(kTemplate);
}

void ToastManager::Awake() {
  ComponentSingleton<ToastManager>::Awake();
  if (isDuplicate()) return;
  if (engine::GameObject* go = CreateToastObject()) {
    go->transform()->SetParent(transform(), false);
    go->SetActive(false);
    free_.emplace_back(go);
  }
}

engine::GameObject* ToastManager::Take() {
  // A toast destroyed with the screen that showed it is dropped, never handed out again.
  while (!free_.empty()) {
    engine::Ref<engine::GameObject> go = free_.back();
    free_.pop_back();
    // destroyPending rules out an object already marked for destruction whose Ref still tests
    // true.
    if (go && !go->destroyPending()) return go.get();
  }
  return CreateToastObject();
}

void ToastManager::showToast(const std::string& message, int, std::function<void()> onDone) {
  ToastHolder* holder = ToastHolder::Instance.get();
  if (!holder) {
    engine::Log::Error("Can not find toast holder. Please add one");
    return;
  }
  engine::GameObject* go = Take();
  if (!go) return;
  go->SetActive(true);
  go->transform()->SetParent(holder->transform(), true);
  // Keeping the world transform during the move can change the local scale, so it is set back to
  // 1.
  go->transform()->SetLocalScale({1, 1, 1});
  go->transform()->SetPosition({0, 0, 0});
  Toast* toast = go->GetComponent<Toast>();
  if (!toast) toast = go->AddComponent<Toast>();
  toast->showToast(this, message, std::move(onDone));
}

void ToastManager::backToCache(engine::GameObject* toast) {
  if (!toast) return;
  // A toast returned twice is listed once; otherwise it could be handed out for two messages at
  // the same time.
  for (auto& f : free_)
    if (f.get() == toast) return;
  free_.emplace_back(toast);
}
