/*
 * Fills the two portraits of a song cell and keeps the choice between them. Init copies the song,
 * draws both pictures, selects the first character and then sets the lock look from the song's
 * unlock state. Choosing the second character either switches at once or starts a rewarded video,
 * whose reward callback unlocks the character and calls SelectChar2 again, so the switch goes
 * through the same unlock test.
 */
#include "game/ui/SwapCharacterSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "game/core/AlphaLoading.h"
#include "game/core/ImageLoading.h"
#include "game/gameplay/CharacterUnlocks.h"
#include "game/ui/Toast.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void ShowToast(const std::string& message) {
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
}

}  // namespace

const std::vector<std::string>& SwapCharacterSelect::defaultUnlockSongIds() {
  return DefaultCharacterUnlockSongIds();
}

// Sprites are kept by path for as long as the component lives. A failed load is kept too, as a
// null sprite, so a missing file is looked up and logged only once per path.
void SwapCharacterSelect::ShowPicture(engine::ui::Image* image, const std::string& path) {
  if (!image || path.empty()) return;
  auto found = pictures_.find(path);
  if (found == pictures_.end()) {
    engine::SpriteRef sprite;
    const std::string file = engine::Resources::ResolvePath(path, {".png"});
    if (auto texture = file.empty() ? nullptr : engine::TextureCache::LoadFile(file))
      sprite = engine::Sprite::Create(texture);
    else
      engine::Log::Warning("Character portrait missing: " + path);
    found = pictures_.emplace(path, sprite).first;
  }
  if (!found->second) return;
  image->sprite = found->second;
  ImageLoading::FitHeightToSprite(image);
}

void SwapCharacterSelect::Init(const Song& shown) {
  song = shown;
  isSwapCharacter = false;
  ShowPicture(char1Image.get(), song.myCharacterIcon);
  ShowPicture(char2Image.get(), song.opCharacterIcon);
  SelectChar1();
  RefreshLock();
}

void SwapCharacterSelect::RefreshLock() {
  const bool open = song.IsCharacterUnlocked();
  SetActive(gLockChar2, !open);
  // A locked character shows as a silhouette.
  if (engine::ui::Image* image = char2Image.get())
    image->color = open ? engine::Color::White() : engine::Color::Black();
}

void SwapCharacterSelect::SelectChar1() {
  SetActive(gSelect1, true);
  SetActive(gSelect2, false);
  isSwapCharacter = false;
}

void SwapCharacterSelect::SelectChar2() {
  if (song.IsCharacterUnlocked()) {
    isSwapCharacter = true;
    SetActive(gSelect1, false);
    SetActive(gSelect2, true);
    return;
  }
  if (!ads) {
    ShowToast(kNoAdsText);
    return;
  }
  // The reward goes to the song shown when the player asked, even if the cell shows another
  // song by the time the video ends.
  const Song asked = song;
  // The reward arrives later, when the cell may be gone, so the callback holds a Ref it can test
  // instead of a bare pointer.
  engine::Ref<SwapCharacterSelect> self(this);
  ads->ShowRewardedAd(
      [self, asked] {
        if (AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
        asked.UnlockCharacter();
        engine::Analytics::DesignEvent("SwapCharacter:Unlock:" + asked.id);
        // The unlock above stands even if the cell is gone or has been given another song by Init;
        // only the switch on screen is skipped.
        if (!self || self->song.id != asked.id) return;
        self->RefreshLock();
        self->SelectChar2();
      },
      [] { ShowToast(kNoAdsText); }, [] { ShowToast(kSkippedText); });
}
