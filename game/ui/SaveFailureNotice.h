#pragma once
// Tells the player, with a toast, that progress could not be stored (a full
// disk, a store held by another program). Once per failure: it speaks again
// only after a save has worked in between. Lives for the run.
#include "game/core/ComponentSingleton.h"

class SaveFailureNotice : public ComponentSingleton<SaveFailureNotice> {
 public:
  // "Không lưu được tiến độ!" (progress not saved): short enough for one toast line.
  static constexpr const char* kMessage =
      "Kh\xc3\xb4ng l\xc6\xb0u \xc4\x91\xc6\xb0\xe1\xbb\xa3\x63 ti\xe1\xba\xbfn "
      "\xc4\x91\xe1\xbb\x99!";

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool pendingToast() const { return pending_; }

 private:
  void OnSaved(bool saved);

  int listener_ = 0;
  bool warned_ = false;
  bool pending_ = false;
};
