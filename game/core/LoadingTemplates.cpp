/*
 * Builds the object trees of the two loading overlays in code. Both share the same canvas,
 * background and label helpers, and each factory ends by wiring the created parts into the fields
 * of its loading component. Registering builds nothing yet: a tree is made each time its template
 * is called.
 */
#include "game/core/LoadingTemplates.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AlphaLoading.h"
#include "game/core/SceneLoading.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Overlays draw above every screen.
constexpr int kOverlaySortingOrder = 1000;

GameObject* MakeCanvas(const std::string& name, Transform* parent) {
  GameObject* root = CreateUiObject(name, parent);
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  root->AddComponent<CanvasScaler>();
  return root;
}

// A full-screen dark background that catches every touch while it is up.
ui::Image* MakeBackground(Transform* parent, float alpha) {
  // The ui:: prefix is needed because both using-directives are in force, and a plain Image could
  // also mean engine::Image.
  GameObject* go = CreateUiObject("Background", parent);
  dynamic_cast<RectTransform*>(go->transform())->StretchToParent();
  auto* image = go->AddComponent<ui::Image>();
  image->color = Color(0, 0, 0, alpha);
  return image;
}

Text* MakeLabel(Transform* parent) {
  GameObject* go = CreateUiObject("LoadingText", parent);
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  // The cast result is used unchecked, here and in MakeBackground, which relies on CreateUiObject
  // giving its objects a RectTransform.
  rt->SetSizeDelta({400, 60});
  auto* text = go->AddComponent<Text>();
  text->alignment = TextAnchor::MiddleCenter;
  text->fontSize = 36;
  text->SetText("0%");
  return text;
}

}  // namespace

void RegisterLoadingTemplates(engine::World& world) {
  world.RegisterTemplate(AlphaLoading::kTemplate, [](Transform* parent) {
    GameObject* root = MakeCanvas("AlphaLoadingCanvas", parent);
    // Alpha 0 makes this background start fully transparent. The label hangs below it, and the
    // component keeps the image itself rather than its object.
    ui::Image* bg = MakeBackground(root->transform(), 0);
    Text* label = MakeLabel(bg->transform());
    auto* loading = root->AddComponent<AlphaLoading>();
    loading->bg = bg;
    loading->loadingText = label;
    return root;
  });
  world.RegisterTemplate(SceneLoading::kTemplate, [](Transform* parent) {
    GameObject* root = MakeCanvas("SceneLoadingCanvas", parent);
    ui::Image* bg = MakeBackground(root->transform(), 0.8f);
    // Here the label sits under a separate content object beside the background, so either can be
    // switched without the other.
    GameObject* content = CreateUiObject("Content", root->transform());
    Text* label = MakeLabel(content->transform());
    auto* loading = root->AddComponent<SceneLoading>();
    loading->bg = bg->gameObject();
    loading->content = content;
    loading->loadingText = label;
    return root;
  });
}
