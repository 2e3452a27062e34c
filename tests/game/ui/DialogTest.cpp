// The story dialogue: loading, typing, taps, speakers, voice blips and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiMotionFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageMotion.h"

using engine::GameObject;

namespace {

engine::AudioClipPtr Silence(const char* name, double seconds) {
  engine::PcmData p;
  p.channels = 1;
  p.rate = 8000;
  p.samples.assign(static_cast<std::size_t>(seconds * p.rate), 0.0f);
  return engine::AudioClip::Create(name, std::move(p));
}

class DialogTest : public vktest::UiMotionTest {
 protected:
  void SetUp() override {
    UiMotionTest::SetUp();
    savedContent_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content_.path());
    std::filesystem::create_directories(content_.path() + "/maps");

    root = GameObject::Create("Dialog");
    rootRef = root;
    root->SetActive(false);
    dialog = root->AddComponent<Dialog>();
    dialog->dialogText =
        GameObject::Create("Text", root->transform())->AddComponent<engine::ui::Text>();
    dialog->myPlayer = GameObject::Create("Me", root->transform());
    dialog->opPlayer = GameObject::Create("Op", root->transform());
    myFrames = dialog->myPlayer->AddComponent<ImageAnimate>();
    opFrames = dialog->opPlayer->AddComponent<ImageAnimate>();
    myFrames->autoPlay = opFrames->autoPlay = false;
    dialog->myPlayerSound = Silence("me", 0.1);
    dialog->opPlayerSound = Silence("op", 0.25);
    dialog->sound.byName = [this](const std::string& n) { named.push_back(n); };
    dialog->sound.byClip = [this](const engine::AudioClipPtr& c) { clips.push_back(c->name()); };
  }
  void TearDown() override {
    // Its close action points into this fixture: gone before the world is.
    if (engine::Ref<GameObject> still = rootRef) engine::Object::DestroyImmediate(still.get());
    engine::Paths::SetContentPath(savedContent_);
    UiMotionTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(content_.path() + "/maps/" + name + ".txt", std::ios::binary) << text;
  }
  void Load(const std::string& name) {
    dialog->Load("maps/" + name, [this] { ++closed; });
  }
  std::string shown() const { return dialog->dialogText->text(); }
  bool open() const { return root->activeSelf(); }

  vktest::TempDir content_;
  std::string savedContent_;
  GameObject* root = nullptr;
  engine::Ref<GameObject> rootRef;
  Dialog* dialog = nullptr;
  ImageAnimate* myFrames = nullptr;
  ImageAnimate* opFrames = nullptr;
  std::vector<std::string> named, clips;
  int closed = 0;
};

TEST_F(DialogTest, TapsCompleteTheTypingLineOrMoveOnAndTheLastTapCloses) {
  Write("three", "-hero:first line\n-op:second line\n-hero:third line");
  Load("three");
  EXPECT_TRUE(open());
  EXPECT_EQ(shown(), "") << "typing starts from nothing";
  Run(0.2f);
  EXPECT_TRUE(dialog->isTyping());
  dialog->OnTap();  // completes the first line only
  EXPECT_EQ(shown(), "first line");
  EXPECT_EQ(dialog->lineIndex, 0);
  dialog->OnTap();
  EXPECT_EQ(dialog->lineIndex, 1);
  Run(1.0f);
  EXPECT_EQ(shown(), "second line");
  dialog->OnTap();
  Run(1.0f);
  EXPECT_EQ(shown(), "third line");
  EXPECT_EQ(closed, 0);
  dialog->OnTap();
  EXPECT_FALSE(open());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(named, (std::vector<std::string>{"clickText", "clickText", "clickText", "clickText"}));
}

TEST_F(DialogTest, ATapWhileTheLastLineTypesClosesWithoutCompletingIt) {
  Write("one", "-hero:only line here");
  Load("one");
  Run(0.2f);
  const std::string partial = shown();
  dialog->OnTap();
  EXPECT_FALSE(open());
  EXPECT_EQ(closed, 1);
  Run(1.5f);
  EXPECT_EQ(shown(), partial) << "the typing stopped where it was";
}

TEST_F(DialogTest, HeroLineIsSpokenByThePlayerAndTypesAtFiftyMillisecondsPerCharacter) {
  Write("hi", "-hero:Hi there");
  Load("hi");
  EXPECT_TRUE(dialog->myPlayer->activeSelf());
  EXPECT_FALSE(dialog->opPlayer->activeSelf());
  EXPECT_TRUE(myFrames->isPlaying());
  Run(0.2f);
  EXPECT_EQ(shown().size(), 4u);
  Run(0.25f);
  EXPECT_EQ(shown(), "Hi there");
  EXPECT_FALSE(dialog->isTyping());
  EXPECT_FALSE(myFrames->isPlaying()) << "the speaker stops moving once the line stands";
}

TEST_F(DialogTest, SpeakerPicksPictureAndVoiceClip) {
  struct Case {
    const char* line;
    bool hero;
    const char* clip;
  } cases[] = {{"-hero:aaaaaaaaaaaaaaaaaaaa", true, "me"},
               {"-BF:aaaaaaaaaaaaaaaaaaaa", false, "op"}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "speaker" + std::to_string(n++);
    Write(name, c.line);
    clips.clear();
    Load(name);
    EXPECT_EQ(dialog->myPlayer->activeSelf(), c.hero) << c.line;
    EXPECT_EQ(dialog->opPlayer->activeSelf(), !c.hero) << c.line;
    EXPECT_EQ((c.hero ? myFrames : opFrames)->isPlaying(), true) << c.line;
    Run(2.0f);
    ASSERT_FALSE(clips.empty()) << c.line;
    for (const auto& played : clips) EXPECT_EQ(played, c.clip) << c.line;
    // One blip per clip length while the 1 s line types, none after it.
    const float length = c.hero ? 0.1f : 0.25f;
    EXPECT_NEAR(static_cast<float>(clips.size()), 1.0f / length, 1.01f) << c.line;
    dialog->Close();
  }
}

TEST_F(DialogTest, CustomCharactersShowOnlyTheOneNamedByTheSpeaker) {
  dialog->isUseCustomCharacter = true;
  GameObject* gf = GameObject::Create("GF", root->transform());
  GameObject* dad = GameObject::Create("Dad", root->transform());
  auto* dadFrames = dad->AddComponent<ImageAnimate>();
  dadFrames->autoPlay = false;
  dialog->listCustomPlayer = {gf, dad};
  Write("custom", "-dad:hello son");
  Load("custom");
  EXPECT_FALSE(gf->activeSelf());
  EXPECT_TRUE(dad->activeSelf());
  EXPECT_EQ(dialog->myPlayer.get(), dad);
  EXPECT_TRUE(dadFrames->isPlaying());
  Run(1.0f);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), "op") << "a custom speaker other than hero uses the opponent's clip";
}

TEST_F(DialogTest, BlankAndShortLinesArePassedWithinOneTap) {
  Write("gaps", "-hero:line one\n\nab\n\r\nabc\n-op:line two\n\n");
  Load("gaps");
  dialog->OnTap();  // complete
  dialog->OnTap();  // next counted line
  EXPECT_EQ(dialog->lineIndex, 5);
  Run(1.0f);
  EXPECT_EQ(shown(), "line two");
  dialog->OnTap();
  EXPECT_FALSE(open()) << "only short lines remain: the next advance closes";
}

TEST_F(DialogTest, RandomTextShowsOneLineAndTheNextTapCloses) {
  dialog->isRandomText = true;
  Write("random", "-hero:one one\n-hero:two two\n-hero:three three");
  Load("random");
  ASSERT_EQ(dialog->lines.size(), 1u);
  Run(1.0f);
  EXPECT_NE(std::string("-hero:one one-hero:two two-hero:three three").find(shown()),
            std::string::npos);
  dialog->OnTap();
  EXPECT_FALSE(open());
}

TEST_F(DialogTest, MissingTextFallsBackOrClosesWithAnError) {
  vktest::LogCapture log;
  Load("nowhere");
  EXPECT_FALSE(open());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("Error load text assets maps/nowhere"));

  dialog->dialogTextAsset = "-op:fallback text";
  Load("nowhere");
  EXPECT_TRUE(open());
  Run(1.0f);
  EXPECT_EQ(shown(), "fallback text");
}

TEST_F(DialogTest, ATextWithNothingToShowLeavesTheDialogueHidden) {
  Write("empty", "\n\nab\n");
  Load("empty");
  EXPECT_FALSE(open());
  EXPECT_EQ(closed, 1);
  Run(0.5f);
  EXPECT_FALSE(open());
}

TEST_F(DialogTest, TextIdReplacesTheGivenNameAndASecondLoadStartsAgain) {
  Write("byId", "-hero:from the id\n-op:second");
  dialog->dialogTextId = "byId";
  Load("ignored");
  dialog->OnTap();
  EXPECT_EQ(shown(), "from the id");
  dialog->OnTap();
  dialog->OnTap();
  dialog->OnTap();
  EXPECT_FALSE(open());
  Load("ignored");
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->lineIndex, 0);
}

TEST_F(DialogTest, TypingNeverShowsHalfACharacterOrHalfATagAndCrlfLeavesNoCr) {
  const std::string line =
      "vi\xe1\xbb\x87t <color=#FF0000>\xc4\x91\xe1\xbb\x8f</color> \xf0\x9f\x98\x80 ok";
  Write("rich", "-hero:" + line + "\r\n-op:next\r\n");
  Load("rich");
  for (int frame = 0; frame < 120; ++frame) {
    const std::string s = shown();
    EXPECT_TRUE(engine::utf8::IsValid(s)) << s;
    EXPECT_EQ(s.find('\r'), std::string::npos);
    // Every "<" that opens a tag is closed in what is shown.
    std::size_t open = s.rfind('<');
    if (open != std::string::npos) {
      EXPECT_NE(s.find('>', open), std::string::npos) << s;
    }
    tw_.Step();
  }
  EXPECT_EQ(shown(), line);
}

TEST_F(DialogTest, NoVoiceClipAtAllTypesSilentlyWithoutHanging) {
  dialog->myPlayerSound = Silence("empty", 0.0);
  Write("silent", "-hero:quiet words");
  Load("silent");
  Run(1.5f);
  EXPECT_EQ(shown(), "quiet words");
  EXPECT_TRUE(clips.empty());
}

TEST_F(DialogTest, ABlipStillDecodingWhenTheLineStartsIsHeardOnceItIsReady) {
  auto late = std::make_shared<engine::AudioClip>("late");
  late->SetLoading();
  dialog->myPlayerSound = late;
  Write("first", "-hero:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  Load("first");
  Run(0.3f);
  EXPECT_TRUE(clips.empty()) << "nothing to play yet";
  engine::PcmData pcm;
  pcm.channels = 1;
  pcm.rate = 8000;
  pcm.samples.assign(800, 0.0f);
  late->SetDecoded(std::move(pcm));
  Run(1.0f);
  ASSERT_FALSE(clips.empty()) << "the rest of the line has its blips";
  for (const auto& played : clips) EXPECT_EQ(played, "late");
}

TEST_F(DialogTest, DestroyingTheDialogueClosesIt) {
  Write("gone", "-hero:some words");
  Load("gone");
  engine::Object::DestroyImmediate(root);
  EXPECT_EQ(closed, 1);
}

}  // namespace
