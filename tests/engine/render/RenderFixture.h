#pragma once
// A current world with a manual clock, a headless target and a camera at z = -10.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace vktest {

class RenderFixture : public ::testing::Test {
 protected:
  // 100 x 100 pixels, orthographic size 5: 10 pixels per world unit, world (0, 0) at the centre.
  void SetUp() override {
    engine::Log::SetConsole(false);
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
    renderer_ = engine::Renderer::CreateHeadless(100, 100);
    ASSERT_TRUE(renderer_);
    engine::Screen::SetSize(100, 100);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->backgroundColor = engine::Color::Black();
  }
  void TearDown() override {
    renderer_.reset();
    world_.reset();
  }

  static engine::SpriteRef SolidSprite(engine::Color c, int px = 20, float ppu = 10) {
    return engine::Sprite::Create(engine::Texture::Create(px, px, c), {}, {0.5f, 0.5f}, ppu);
  }
  // Pixel of the last frame, x/y from the top-left.
  engine::Color PixelAt(const engine::Image& img, int x, int y) { return img.GetPixel(x, y); }

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::Camera* camera_ = nullptr;
};

// Channels as bytes for readable comparisons.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline Rgba Bytes(engine::Color c) {
  return {engine::Color::Byte(c.r), engine::Color::Byte(c.g), engine::Color::Byte(c.b),
          engine::Color::Byte(c.a)};
}
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

}  // namespace vktest
