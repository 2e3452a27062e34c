// The tutorial pages: paging to the end and back to the start, pages limited by the shorter
// of the two lists, and a tutorial with nothing to show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/ui/Tutorial.h"

using namespace engine;

namespace {

class TutorialTest : public ::testing::Test {
 protected:
  // Builds a closed tutorial with the given list lengths and its own image and text targets. The
  // two counts are independent, so a test can make the lists uneven or empty.
  Tutorial* Make(int pictures, int texts) {
    GameObject* root = ui::CreateUiObject("Tutorial");
    auto* t = root->AddComponent<Tutorial>();
    // Each page gets its own sprite object, so comparing pointers tells which page is on screen.
    for (int i = 0; i < pictures; ++i) t->sprites.push_back(std::make_shared<Sprite>());
    for (int i = 0; i < texts; ++i) t->descriptions.push_back("page " + std::to_string(i));
    t->currentImage = ui::CreateUiObject("Image", root->transform())->AddComponent<ui::Image>();
    t->currentDescription = ui::CreateUiObject("Text", root->transform())->AddComponent<ui::Text>();
    t->pageNumber = ui::CreateUiObject("Page", root->transform())->AddComponent<ui::Text>();
    root->SetActive(false);
    return t;
  }
  vktest::TestWorld tw_;
};

// Steps count from 0 and the page label from 1: with four pages maxStep is 3, and step 1 reads
// "2/4".
TEST_F(TutorialTest, NextPagesToTheEndThenClosesAtTheFirstPage) {
  Tutorial* t = Make(4, 4);
  t->show();
  tw_.Step();
  ASSERT_TRUE(t->IsShown());
  EXPECT_EQ(t->maxStep, 3);
  EXPECT_EQ(t->currentDescription->text(), "page 0");
  EXPECT_EQ(t->currentImage->sprite, t->sprites[0]);
  for (int page = 1; page <= 3; ++page) {
    t->nextStep();
    EXPECT_EQ(t->currentStep, page);
    EXPECT_EQ(t->currentDescription->text(), "page " + std::to_string(page));
    EXPECT_EQ(t->currentImage->sprite, t->sprites[static_cast<size_t>(page)]);
    EXPECT_EQ(t->pageNumber->text(), std::to_string(page + 1) + "/4");
    EXPECT_TRUE(t->IsShown());
  }
  // On the last step the same call closes the tutorial and rewinds it, so the first page's text is
  // already in place while it is hidden.
  t->nextStep();
  EXPECT_FALSE(t->IsShown());
  EXPECT_EQ(t->currentStep, 0);
  EXPECT_EQ(t->currentDescription->text(), "page 0");
  // Opened again, it starts from the first page.
  t->show();
  tw_.Step();
  EXPECT_EQ(t->pageNumber->text(), "1/4");
}

// With 4 pictures and 3 texts there are 3 pages and maxStep is 2: two calls reach "page 2" and the
// third closes. With 2 and 5, one call reaches "page 1" and the second closes.
TEST_F(TutorialTest, PagesAreTheShorterOfPicturesAndTexts) {
  for (auto [pictures, texts] : {std::pair{4, 3}, std::pair{2, 5}}) {
    SCOPED_TRACE(std::to_string(pictures) + " pictures, " + std::to_string(texts) + " texts");
    Tutorial* t = Make(pictures, texts);
    t->show();
    tw_.Step();
    const int pages = std::min(pictures, texts);
    EXPECT_EQ(t->maxStep, pages - 1);
    for (int i = 1; i < pages; ++i) t->nextStep();
    EXPECT_EQ(t->currentDescription->text(), "page " + std::to_string(pages - 1));
    t->nextStep();
    EXPECT_FALSE(t->IsShown());
  }
}

// One empty list is enough to leave no pages. show() must then not open, and nextStep() must not
// index either list, so the text stays empty and the sprite null.
TEST_F(TutorialTest, WithoutPagesItStaysClosed) {
  for (auto [pictures, texts] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 2}}) {
    Tutorial* t = Make(pictures, texts);
    t->show();
    tw_.Step();
    EXPECT_FALSE(t->IsShown());
    t->nextStep();
    EXPECT_EQ(t->currentDescription->text(), "");
    EXPECT_EQ(t->currentImage->sprite, nullptr);
  }
}

}  // namespace
