/*
 * Builds the tutorial panel and loads its pages of picture and description. BuildTutorial creates
 * the dimmed root with the Tutorial component, gives that component the image and texts it will
 * fill, and wires the next and close buttons to it. LoadTutorialPages then stores the pages as two
 * parallel lists, and the panel is returned switched off.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/GameUtils.h"
#include "game/scenes/ClassicPanelsLayout.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/EffectComponents.h"
#include "game/ui/Tutorial.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using menu::Click;

namespace classic_layout {

// Returns false with the current pages untouched when the text is absent or has no "pages" array;
// an empty array counts as success and leaves no pages.
bool LoadTutorialPages(Tutorial& tutorial) {
  auto text = engine::Resources::LoadText(kTutorialData);
  engine::Json data = text ? JsonUtils::Parse(*text) : engine::Json();
  if (!data["pages"].IsArray()) {
    engine::Log::Warning(std::string("Tutorial: no pages in ") + kTutorialData);
    return false;
  }
  // Both lists are emptied together and grow by one per page, so a picture and its description
  // share an index and a reload adds no duplicates.
  tutorial.sprites.clear();
  tutorial.descriptions.clear();
  for (const auto& page : data["pages"].Items()) {
    tutorial.sprites.push_back(menu::UiSprite(page["picture"].String()));
    tutorial.descriptions.push_back(page["description"].String());
  }
  return true;
}

Tutorial* BuildTutorial(Transform* parent) {
  GameObject* root = engine::ui::CreateUiObject("Tutorial", parent);
  menu::Rect(root)->StretchToParent();
  root->AddComponent<engine::ui::Image>()->color = Color(0, 0, 0, 0.75f);
  auto* tutorial = root->AddComponent<Tutorial>();
  // The button handlers capture this Ref instead of the raw pointer, so they can tell when the
  // Tutorial is gone.
  Ref<Tutorial> ref(tutorial);

  GameObject* panel = menu::Place("Panel", root->transform(), {0, 0}, {600, 900});
  panel->AddComponent<engine::ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();
  menu::Label("Title", p, {0, 380}, {480, 70}, 44, "H\xc6\xaf\xe1\xbb\x9aNG D\xe1\xba\xaaN",
              Color::FromBytes(255, 214, 90));
  auto* picture =
      menu::Place("Picture", p, {0, 130}, {520, 400})->AddComponent<engine::ui::Image>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  tutorial->currentImage = picture;
  // Description and page number start empty; they belong to the page being shown, and no page is
  // loaded at this point.
  tutorial->currentDescription = menu::Label("Description", p, {0, -170}, {520, 170}, 30, "");
  tutorial->pageNumber =
      menu::Label("PageNumber", p, {0, -280}, {200, 44}, 28, "", Color::FromBytes(200, 200, 230));
  // The label is cut before its last letter because "c" is a hex digit and would be read as part
  // of the escape in front of it.
  menu::MakeButton("NextStep", p, "button_green", {0, -365}, {320, 104},
                   "Ti\xe1\xba\xbfp t\xe1\xbb\xa5"
                   "c",
                   Click::Plain, [ref] {
                     if (ref) ref->nextStep();
                   });
  menu::MakeButton("CloseTutorial", p, "icon_close", {256, 396}, {64, 64}, "", Click::Cancel,
                   [ref] {
                     // One test guards both calls below; hiding comes first, then init().
                     if (!ref) return;
                     ref->hide();
                     ref->init();
                   });
  LoadTutorialPages(*tutorial);
  // Switched off before PlayOnEnable is added, so that building the panel does not count as
  // opening it.
  root->SetActive(false);
  // A chime as it opens: on the first visit it comes without a tap.
  root->AddComponent<PlayOnEnable>()->soundFx = "se_bt_ok";
  return tutorial;
}

}  // namespace classic_layout
