/*
 * Puts the picture "/test.png" on the object's RawImage at start, adding a RawImage when there is
 * none, and logs whether the load succeeded.
 */
#include "game/catalogue/ImagePackLoader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/core/CustomDebug.h"

void ImagePackLoader::Start() {
  auto* view = gameObject()->GetComponent<engine::ui::RawImage>();
  if (!view) view = gameObject()->AddComponent<engine::ui::RawImage>();
  loaded = ImageDownloader::loadImage(view, "/test.png");
  CustomDebug::Log(std::string("Load image:") + (loaded ? "True" : "False"));
}
