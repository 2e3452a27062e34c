/*
 * Builds small UI trees, draws them on a headless renderer as large as the screen and checks
 * single pixels or counts lit ones. Draw clears to black, runs UiRenderPass over the world and
 * captures the result, so an expected black means nothing visible was drawn there, and a second
 * Draw keeps nothing of the first. Layout y grows upwards from the centre while pixel rows grow
 * downwards: on an unscaled canvas a box at y -200 is read at row 600.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiRenderTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base sets the screen size and the world up first. A failed assertion below ends the test
    // before its body, so Draw can rely on the renderer.
    UiFixture::SetUp();
    renderer_ = Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer_, nullptr);
  }
  // Both used namespaces have an Image, so the name must be qualified: engine::Image is the
  // captured picture, ui::Image the component.
  engine::Image Draw() {
    renderer_->Clear(Color::Black());
    UiRenderPass::Draw(tw_.world(), *renderer_);
    return renderer_->Capture();
  }
  ui::Image* Fill(Transform* parent, Vec2 pos, Vec2 size, Color c) {
    auto* img = MakeBox("Box", parent, pos, size)->AddComponent<ui::Image>();
    img->color = c;
    return img;
  }
  // Alpha is not compared. The default tolerance allows about 5 of 255 steps per channel.
  static bool Near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
  }
  std::unique_ptr<Renderer> renderer_;
};

// Pixels are read from the top-left; the screen centre is (200, 400).
TEST_F(UiRenderTest, ImagesDrawInHierarchyAndCanvasOrder) {
  // The higher canvas is made first, so creation order alone would put it underneath; its
  // sortingOrder has to bring the blue above the red at x 260.
  Canvas* high = MakeCanvas(1, "High");
  Canvas* low = MakeCanvas(0, "Low");
  Fill(low->transform(), {0, 0}, {200, 200}, {1, 0, 0});
  Fill(high->transform(), {50, 0}, {100, 100}, {0, 0, 1});
  Fill(low->transform(), {0, 0}, {60, 60}, {0, 1, 0});  // later sibling, above the red
  engine::Image shot = Draw();
  EXPECT_TRUE(Near(shot.GetPixel(120, 400), {1, 0, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(180, 400), {0, 1, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(260, 400), {0, 0, 1})) << "the higher canvas draws last";
  EXPECT_TRUE(Near(shot.GetPixel(10, 10), {0, 0, 0}));
}

TEST_F(UiRenderTest, ScaledCanvasMapsUnitsOntoPixels) {
  Canvas* c = MakeCanvas();
  auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {200, 400};  // the 400 x 800 screen is scale 2
  // 10 units from the bottom-left corner, 20 x 20 units: pixels 20..60 from the left and bottom.
  auto* img = MakeBox("Corner", c->transform(), {0, 0}, {20, 20})->AddComponent<ui::Image>();
  auto* rt = img->rectTransform();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({10, 10});
  img->color = {1, 1, 0};
  engine::Image shot = Draw();
  // At scale 1 the box would end at pixel 30 and leave 40 black; 15 and 65 lie 5 pixels outside
  // the scaled edges.
  EXPECT_TRUE(Near(shot.GetPixel(40, kHeight - 40), {1, 1, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(15, kHeight - 40), {0, 0, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(65, kHeight - 40), {0, 0, 0}));
}

TEST_F(UiRenderTest, GroupAlphaFillAndMaskShapeWhatIsDrawn) {
  Canvas* c = MakeCanvas();
  GameObject* faded = MakeBox("Faded", c->transform(), {-100, 200}, {100, 100});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Fill(faded->transform(), {0, 0}, {100, 100}, {1, 1, 1});
  ui::Image* bar = Fill(c->transform(), {0, 0}, {200, 40}, {0, 1, 0});
  bar->type = ui::Image::Type::Filled;
  bar->SetFillAmount(0.25f);  // x 100..150 of 100..300
  GameObject* mask = MakeBox("Mask", c->transform(), {0, -200}, {100, 100});
  mask->AddComponent<RectMask2D>();
  // This box spans x 50..350 but the mask only 150..250, so pixel 80 is within the box and outside
  // the mask.
  Fill(mask->transform(), {0, 0}, {300, 50}, {1, 0, 0});
  engine::Image shot = Draw();
  EXPECT_TRUE(Near(shot.GetPixel(100, 200), {0.5f, 0.5f, 0.5f}, 0.05f));
  EXPECT_TRUE(Near(shot.GetPixel(120, 400), {0, 1, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(170, 400), {0, 0, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(200, 600), {1, 0, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(80, 600), {0, 0, 0})) << "cut off by the mask";
  // Origin 1 fills from the right end, so the quarter moves to x 250..300.
  bar->fillOrigin = 1;
  shot = Draw();
  EXPECT_TRUE(Near(shot.GetPixel(280, 400), {0, 1, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(120, 400), {0, 0, 0}));
}

// A caption laid across a mask's edge (a list row half scrolled out under the bar below the
// list) shows only inside the mask, drawn straight into memory or through SDL's blits.
TEST_F(UiRenderTest, TextAcrossAMaskEdgeIsCutThere) {
  Canvas* c = MakeCanvas();
  // The mask covers rows 350..450; the caption's middle is on its lower edge.
  GameObject* mask = MakeBox("Mask", c->transform(), {0, 0}, {400, 100});
  mask->AddComponent<RectMask2D>();
  auto* text = MakeBox("Hint", mask->transform(), {0, -50}, {380, 200})->AddComponent<Text>();
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetText("WWWW");
  for (HeadlessDrawing drawing : {HeadlessDrawing::Direct, HeadlessDrawing::SdlBlits}) {
    SCOPED_TRACE(drawing == HeadlessDrawing::Direct ? "direct" : "SDL blits");
    renderer_ = Renderer::CreateHeadless(kWidth, kHeight, drawing);
    ASSERT_NE(renderer_, nullptr);
    engine::Image shot = Draw();
    int inside = 0, outside = 0;
    for (int y = 300; y < 560; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Faint pixels are passed over. The text box reaches from row 350 to 550, so without the
        // cut its lower half would light rows from 450 on.
        if (shot.GetPixel(x, y).r < 0.3f) continue;
        ++(y < 450 ? inside : outside);
      }
    EXPECT_GT(inside, 100) << "the part inside the mask shows";
    EXPECT_EQ(outside, 0) << "nothing shows below the mask";
  }
}

TEST_F(UiRenderTest, RawImageShowsItsTextureAndTextItsTagColour) {
  Canvas* c = MakeCanvas();
  auto tex = Texture::Create(2, 1, Color::Clear());
  tex->SetPixel(0, 0, {1, 0, 0, 1});
  tex->SetPixel(1, 0, {0, 0, 1, 1});
  tex->Apply();
  auto* raw = MakeBox("Raw", c->transform(), {0, 200}, {200, 100})->AddComponent<RawImage>();
  raw->texture = tex;
  auto* text = MakeBox("Label", c->transform(), {0, -200}, {380, 120})->AddComponent<Text>();
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetText("<color=#00FF00>WWW</color>");
  engine::Image shot = Draw();
  // The two texels cover x 100..200 and 200..300; these are their centres, where smoothing between
  // neighbours would not change the colour.
  EXPECT_TRUE(Near(shot.GetPixel(150, 200), {1, 0, 0}));
  EXPECT_TRUE(Near(shot.GetPixel(250, 200), {0, 0, 1}));
  int green = 0, other = 0;
  for (int y = 540; y < 660; ++y)
    for (int x = 10; x < 390; ++x) {
      Color p = shot.GetPixel(x, y);
      if (p.g > 0.5f && p.r < 0.2f) ++green;
      // Green blended into black has no red or blue, so a pixel counted here means something was
      // drawn in another colour.
      if (p.r > 0.5f || p.b > 0.5f) ++other;
    }
  EXPECT_GT(green, 100) << "the tagged text draws in its colour";
  EXPECT_EQ(other, 0);
}

// A picture turned by its transform is drawn turned (a turning disc); inside a mask that
// would cut it, it is drawn as it stands.
TEST_F(UiRenderTest, ATurnedPictureDrawsTurnedUnlessAMaskCutsIt) {
  Canvas* c = MakeCanvas();
  auto tex = Texture::Create(2, 1, Color::Clear());
  tex->SetPixel(0, 0, {1, 0, 0, 1});  // left red
  tex->SetPixel(1, 0, {0, 0, 1, 1});  // right blue
  tex->Apply();
  // The colours are those expected at four probe points. A turn of 90 is counter-clockwise, so the
  // right, blue half ends up on top; 450 is one full turn more and looks the same. In the masked
  // case the halves stay left and right.
  struct Case {
    float angle;
    bool masked;
    Color top, bottom, left, right;
  } cases[] = {
      {0, false, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
      {90, false, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {-90, false, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
      {450, false, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {90, true, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.angle << (k.masked ? " masked" : ""));
    GameObject* holder = MakeBox("Holder", c->transform(), {0, 0}, {400, 800});
    Transform* parent = holder->transform();
    if (k.masked) parent = MakeBox("Mask", parent, {0, 0}, {160, 40})->transform();
    if (k.masked) parent->gameObject()->AddComponent<RectMask2D>();
    auto* img = MakeBox("Disc", parent, {0, 0}, {160, 40})->AddComponent<ui::Image>();
    img->sprite = Sprite::Create(tex);
    img->transform()->SetLocalEulerAngles({0, 0, k.angle});
    engine::Image shot = Draw();
    // The screen centre is (200, 400); the picture is 160 wide and 40 high unturned.
    auto at = [&](int x, int y) { return shot.GetPixel(x, y); };
    // Turned, the picture covers x 180..220 and y 320..480; unturned, x 120..280 and y 380..420.
    // Each probe lies in just one of the two, so the black pair tells which way it was drawn.
    const Color top = at(200, 330), bottom = at(200, 470), left = at(140, 400),
                right = at(260, 400);
    EXPECT_TRUE(Near(top, k.top));
    EXPECT_TRUE(Near(bottom, k.bottom));
    EXPECT_TRUE(Near(left, k.left));
    EXPECT_TRUE(Near(right, k.right));
    // Without this the picture would still be on screen when the next case is drawn.
    engine::Object::DestroyImmediate(holder);
  }
}

}  // namespace
