/*
 * Builds the play scene from code, using pictures from the content where they load and tinted 4 by
 * 4 pixel blocks where note, bar or body art is missing. Small helpers make sprites and renderers;
 * the box, tap line and stage builders combine them and are registered with the world as
 * templates. Build creates the camera, music, controller, markers and health bar, then the
 * optional HUD and input objects, and links them through the controller's fields. Sorting orders
 * are shared by hand across all of these, from -2 for characters to 30 for HUD labels.
 */
#include "game/gameplay/PlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/gameplay/PlayHud.h"
#include "game/gameplay/PlayTuning.h"
#include "game/gameplay/StorySequences.h"
#include "game/gameplay/TextScoreBonusEffect.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace play_scene {
namespace {

// A plain rectangle `size` world units big, anchored at `pivot`.
engine::SpriteRef Block(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  // Only size.x counts: the 4 pixel texture at 4 / size.x pixels per unit comes out size.x wide
  // and equally high. The floor of 1e-3 keeps a zero width from dividing by zero.
  auto texture = engine::Texture::Create(4, 4, Color::White());
  return engine::Sprite::Create(texture, {}, pivot, 4.0f / std::max(size.x, 1e-3f));
}

// Also sets the object's local scale, which replaces an earlier one and stretches any children.
// The sprite may be null and filled in later, as Slot does.
engine::SpriteRenderer* AddSprite(GameObject* go, engine::SpriteRef sprite, Color color, int order,
                                  Vec3 scale = Vec3::One()) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = color;
  r->sortingOrder = order;
  go->transform()->SetLocalScale(scale);
  return r;
}

// A 5.8 by 0.06 piece starts as a 5.8 unit square and gets a y scale of 0.06 / 5.8, about 0.01.
// size.x must be above zero, since it is the divisor.
engine::SpriteRenderer* Piece(const std::string& name, Transform* parent, Vec2 size, Vec2 pivot,
                              Color color, int order, Vec3 position = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  // Sprites are square pixels: scale y to the wanted height.
  return AddSprite(go, Block({size.x, size.x}, pivot), color, order, {1, size.y / size.x, 1});
}

const Color kLaneColours[4] = {Color::FromBytes(194, 75, 153), Color::FromBytes(0, 255, 255),
                               Color::FromBytes(18, 250, 5), Color::FromBytes(249, 57, 63)};
const Color kOpponentTint = Color::FromBytes(150, 150, 170);
// Notes stay inside their lane (1.4 units apart).
constexpr float kNoteWidth = 1.3f;
constexpr float kBodyWidth = 0.5f;
constexpr Vec2 kHeadPivot{0.5f, 0.5f};
// A long note's body draws at 8, its end at 9 and the head at 10, so the head lies over both.
constexpr int kNoteOrder = 10;
// Above the rails (-1) and below the notes (8 to 10); key faces and letters take the next two
// orders, 5 and 6.
constexpr int kTapLineOrder = 4;
// The health bar's centre under the top of the screen, below the title and the score line.
constexpr float kBarBelowTop = -1.55f;

// A plain rectangle like Block, in a colour of its own.
engine::SpriteRef Tinted(Color colour, float width, Vec2 pivot) {
  // The colour is baked into the texture, so a renderer can stay white and only swap sprites.
  // `width` must not be zero.
  auto texture = engine::Texture::Create(4, 4, colour);
  return engine::Sprite::Create(texture, {}, pivot, 4.0f / width);
}

// Moves a lane colour 60% of the way to the tint, so opponent notes look muted but keep a trace of
// their lane: a red of 194 becomes 194 - 0.6 * 44, about 168.
Color Dim(Color c) {
  return Color::Lerp(c, kOpponentTint, 0.6f);
}

// A picture of the content's note art, `width` world units wide; null when it is missing
// (tests without content keep the plain blocks).
engine::SpriteRef NoteArt(const std::string& name, Vec2 pivot, float width) {
  const std::string file = engine::Resources::ResolvePath("Sprites/Notes/" + name, {".png"});
  auto texture = file.empty() ? nullptr : engine::TextureCache::LoadFile(file);
  if (!texture) return nullptr;
  // Notes come as soon as the song starts: their art is decoded with the stage.
  texture->RequestDecode();
  // Pixels per unit come from the wanted width, so the height follows the picture's shape: 260 by
  // 130 pixels at 1.3 units is 200 per unit and 0.65 high.
  return engine::Sprite::Create(texture, {}, pivot,
                                static_cast<float>(texture->width()) / std::max(width, 1e-3f));
}

// Lane art for the player's boxes and the opponent's, or plain colours without content.
void FillLaneSprites(BoxBase* box, float iconWidth) {
  // One push per lane into each list keeps the list index equal to the lane number. Run this once
  // per box: a second run would append four more entries to each list.
  for (int lane = 0; lane < 4; ++lane) {
    const std::string l = std::to_string(lane);
    auto pick = [](engine::SpriteRef art, engine::SpriteRef plain) { return art ? art : plain; };
    Color body = kLaneColours[lane];
    body.a = 0.45f;
    // The head is centred on the box's anchor: the anchor is what is judged against the tap
    // line, so the arrow covers its receptor exactly when the note is heard.
    box->iconSpriteList.push_back(pick(NoteArt("note_" + l, kHeadPivot, iconWidth),
                                       Tinted(kLaneColours[lane], iconWidth, kHeadPivot)));
    box->iconSpriteListOpponent.push_back(
        pick(NoteArt("note_op_" + l, kHeadPivot, iconWidth),
             Tinted(Dim(kLaneColours[lane]), iconWidth, kHeadPivot)));
    // Bodies and ends have their pivot at the bottom centre, so stretching along y grows them
    // upwards from a fixed foot.
    box->lineSpriteList.push_back(
        pick(NoteArt("long_body_" + l, {0.5f, 0}, kBodyWidth), Tinted(body, 1.0f, {0.5f, 0})));
    box->lineSpriteListOpponent.push_back(pick(NoteArt("long_body_op_" + l, {0.5f, 0}, kBodyWidth),
                                               Tinted(Dim(body), 1.0f, {0.5f, 0})));
    box->lineEndSpriteList.push_back(pick(NoteArt("long_end_" + l, {0.5f, 0}, kBodyWidth),
                                          Tinted(kLaneColours[lane], 1.2f, {0.5f, 0})));
    box->lineEndSpriteListOpponent.push_back(
        pick(NoteArt("long_end_op_" + l, {0.5f, 0}, kBodyWidth),
             Tinted(Dim(kLaneColours[lane]), 1.2f, {0.5f, 0})));
  }
}

// A sprite renderer on a new child, its picture set later from the lane lists.
engine::SpriteRenderer* Slot(const std::string& name, Transform* parent, int order,
                             Vec3 position = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  return AddSprite(go, nullptr, Color::White(), order);
}

// The root's scaling cancels the division below: with a DBSIZE of 0.5 the icon is made 2.6 units
// wide and shows at 1.3.
GameObject* BuildShortBox(Transform* parent) {
  GameObject* root = GameObject::Create("BoxShort", parent);
  auto* box = root->AddComponent<BoxBase>();
  // The root is scaled to the box size (DBSIZE); its picture is sized in those units.
  const float width = kNoteWidth / tuning::DBSIZE();
  box->icon = Slot("icon", root->transform(), kNoteOrder);
  FillLaneSprites(box, width);
  box->icon->sprite = box->iconSpriteList[0];
  return root;
}

// Builds a head and two line objects of the same make, each with a body and an end; the second
// starts hidden. Unlike the short box, the head is made at the full 1.3 units, so its size assumes
// a root scale of 1.
GameObject* BuildLongBox(Transform* parent) {
  GameObject* root = GameObject::Create("BoxLong", parent);
  auto* box = root->AddComponent<BoxBase>();
  GameObject* body = GameObject::Create("line", root->transform());
  box->lineObj = body;
  box->line = Slot("body", body->transform(), kNoteOrder - 2);
  // At y = 1 the end sits on top of a plain body at scale 1, and as a child of the line object it
  // moves with it.
  box->lineEnd = Slot("end", body->transform(), kNoteOrder - 1, {0, 1, 0});
  GameObject* clone = GameObject::Create("lineClone", root->transform());
  box->cloneLineObj = clone;
  box->lineClone = Slot("body", clone->transform(), kNoteOrder - 2);
  box->lineCloneEnd = Slot("end", clone->transform(), kNoteOrder - 1, {0, 1, 0});
  clone->SetActive(false);
  box->icon = Slot("icon", root->transform(), kNoteOrder);
  FillLaneSprites(box, kNoteWidth);
  box->icon->sprite = box->iconSpriteList[0];
  return root;
}

GameObject* MakeTapArea(Transform* parent) {
  GameObject* root = GameObject::Create("TapArea", parent);
  engine::SpriteRenderer* panel = nullptr;
  // The outer lanes' edges lie at 2.1 + 0.65 = 2.75 on either side, so 5.8 units leaves 0.15 spare
  // at both ends.
  if (auto line = NoteArt("tap_line", {0.5f, 0.5f}, 5.8f)) {
    GameObject* go = GameObject::Create("line", root->transform());
    panel = AddSprite(go, line, Color::White(), kTapLineOrder);
  } else {
    panel = Piece("line", root->transform(), {5.8f, 0.06f}, {0.5f, 0.5f}, Color{1, 1, 1, 0.7f},
                  kTapLineOrder);
  }
  // The lanes' guides run up from the top of the keys' panel: none pokes out under it.
  const float panelTop = panel->bounds().yMax() - root->transform()->position().y;
  // Bounds are in world space, so the root's y was taken off above; the plain 0.06 line gives
  // 0.03. With their pivot at the foot, the rails start there and rise 12 units, behind the notes
  // and in front of the characters.
  for (int lane = 0; lane < 4; ++lane)
    Piece("rail", root->transform(), {0.04f, 12.0f}, {0.5f, 0.0f}, Color{1, 1, 1, 0.12f}, -1,
          {kLaneXs[lane], panelTop, 0});
  for (int lane = 0; lane < 4; ++lane) {
    const std::string l = std::to_string(lane);
    GameObject* key = GameObject::Create("Key" + l, root->transform());
    key->transform()->SetLocalPosition({kLaneXs[lane], 0, 0});
    auto* k = key->AddComponent<LaneKey>();
    k->lane = lane;
    k->idleSprite = NoteArt("tap_key_" + l, {0.5f, 0.5f}, kNoteWidth);
    // Missing frames are skipped, so pressFrames holds zero to three pictures and its indexes need
    // not match the file numbers.
    for (int f = 0; f < 3; ++f)
      if (auto frame =
              NoteArt("tap_key_" + l + "_press_" + std::to_string(f), {0.5f, 0.5f}, kNoteWidth))
        k->pressFrames.push_back(frame);
    // A key gets a face when its idle art loaded, otherwise a frame and a glow that starts
    // switched off; the other branch's fields are not set here.
    if (k->idleSprite) {
      GameObject* face = GameObject::Create("face", key->transform());
      k->face = AddSprite(face, k->idleSprite, Color::White(), kTapLineOrder + 1);
    } else {
      Piece("frame", key->transform(), {1.3f, 1.3f}, {0.5f, 0.5f}, Color{1, 1, 1, 0.25f}, 3);
      k->glow = Piece("glow", key->transform(), {1.3f, 1.3f}, {0.5f, 0.5f}, kLaneColours[lane], 5);
      k->glow->SetEnabled(false);
    }
    // A desktop player's first question: which key plays this lane.
    GameObject* letter = GameObject::Create("letter", key->transform());
    letter->transform()->SetLocalPosition({0, -0.95f, 0});
    auto* text = letter->AddComponent<engine::TextRenderer>();
    text->text = KeyLanes::kLaneLetters[lane];
    text->style.pixelSize = 44;
    text->style.color = Color::White();
    text->sortingOrder = kTapLineOrder + 2;
    k->letter = letter;
  }
  return root;
}

// A piece of the health bar's art, `size` world units at scale 1 along x (the fill is
// scaled along x by the bar); a plain block in `fallback` without the art.
engine::SpriteRenderer* BarPiece(const std::string& name, Transform* parent, const std::string& art,
                                 Vec2 size, Color fallback, int order) {
  const std::string file = engine::Resources::ResolvePath("Sprites/UI/" + art, {".png"});
  auto texture = file.empty() ? nullptr : engine::TextureCache::LoadFile(file);
  if (!texture) return Piece(name, parent, size, {0.5f, 0.5f}, fallback, order);
  // The width sets the scale and y is stretched to fit: 400 by 50 pixels for a 4.0 by 0.25 piece
  // gives 100 pixels per unit, a natural height of 0.5 and a y scale of 0.5.
  const float ppu = static_cast<float>(texture->width()) / size.x;
  GameObject* go = GameObject::Create(name, parent);
  const float height = static_cast<float>(texture->height()) / ppu;
  return AddSprite(go, engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, ppu), Color::White(),
                   order, {1, size.y / height, 1});
}

engine::SpriteRef LoadSprite(const std::string& path) {
  const std::string file = engine::Resources::ResolvePath(path, {".png"});
  if (file.empty()) return nullptr;
  auto texture = engine::TextureCache::LoadFile(file);
  // The pivot is the bottom centre, so a body stands on its position; at 200 pixels per unit a 400
  // pixel tall picture is 2 units high.
  return texture ? engine::Sprite::Create(texture, {}, {0.5f, 0}, 200) : nullptr;
}

// "Sprites/Characters/lam/icon" -> "Sprites/Characters/lam/"
std::string FolderOf(const std::string& iconPath) {
  // The slash is kept so file names can be appended directly. A path without one gives an empty
  // folder, which BuildCharacter takes as no art.
  const auto slash = iconPath.rfind('/');
  return slash == std::string::npos ? std::string() : iconPath.substr(0, slash + 1);
}

// Uses only the folder of `iconPath`: its last part is dropped, and idle_0, icon and icon_lose are
// looked up there. The body falls back to a block, but the two icons stay null when their files
// are missing.
Character* BuildCharacter(const std::string& name, Transform* parent, const std::string& iconPath,
                          Vec3 foot, Color fallback) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(foot);
  const std::string folder = FolderOf(iconPath);
  engine::SpriteRef body = folder.empty() ? nullptr : LoadSprite(folder + "idle_0");
  if (!body) body = Block({1.4f, 1.4f}, {0.5f, 0});
  // Tells art from a block by texture width: blocks are 4 pixels wide and take the fallback
  // colour, while wider pictures are drawn white to keep their own colours.
  AddSprite(go, body, body->texture && body->texture->width() > 4 ? Color::White() : fallback, -2);
  auto* c = go->AddComponent<Character>();
  c->icon = folder.empty() ? nullptr : LoadSprite(folder + "icon");
  c->iconDie = folder.empty() ? nullptr : LoadSprite(folder + "icon_lose");
  return c;
}

GameObject* BuildStage(Transform* parent, const Song& song) {
  GameObject* root = GameObject::Create("Stage_" + song.id, parent);
  auto* map = root->AddComponent<MapData>();
  map->myPlayer = BuildCharacter("myPlayer", root->transform(), song.myCharacterIcon,
                                 {1.6f, 2.6f, 0}, Color::FromBytes(80, 160, 255));
  map->opPlayer = BuildCharacter("opPlayer", root->transform(), song.opCharacterIcon,
                                 {-1.6f, 2.6f, 0}, Color::FromBytes(255, 120, 80));
  GameObject* texts = GameObject::Create("Judgement", root->transform());
  texts->transform()->SetLocalPosition({0, 1.2f, 0});
  auto* effect = texts->AddComponent<TextScoreBonusEffect>();
  map->textScoreBonusEffect = effect;
  // Each word is made inactive, so it stays hidden until something activates it. Order 20 puts it
  // over the notes at 10 and under the top band at 24.
  auto label = [&](const char* name, const char* text, Color colour) {
    GameObject* g = GameObject::Create(name, texts->transform());
    auto* t = g->AddComponent<engine::TextRenderer>();
    t->text = text;
    t->style.pixelSize = 40;
    t->style.color = colour;
    t->sortingOrder = 20;
    g->SetActive(false);
    return g;
  };
  // The colours must be set before the labels below, which read them as they are made.
  effect->colorEffectPerfect = Color::FromBytes(255, 230, 90);
  effect->colorEffectGood = Color::FromBytes(120, 255, 140);
  effect->colorEffectCool = Color::FromBytes(120, 200, 255);
  effect->colorEffectBad = Color::FromBytes(255, 110, 110);
  effect->gTextPerfect = label("Perfect", "PERFECT", effect->colorEffectPerfect);
  effect->gTextGood = label("Good", "GOOD", effect->colorEffectGood);
  effect->gTextCool = label("Cool", "COOL", effect->colorEffectCool);
  effect->gTextBad = label("Bad", "BAD", effect->colorEffectBad);
  GameObject* combo = GameObject::Create("Combo", texts->transform());
  combo->transform()->SetLocalPosition({0, -0.45f, 0});
  effect->mainText = combo->AddComponent<engine::TextRenderer>();
  effect->mainText->style.pixelSize = 32;
  effect->mainText->sortingOrder = 20;
  return root;
}

engine::TextRenderer* Label(const std::string& name, Transform* parent, Vec3 position, int size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  auto* t = go->AddComponent<engine::TextRenderer>();
  t->style.pixelSize = size;
  t->sortingOrder = 30;
  return t;
}

}  // namespace

GameObject* BuildTapArea(Transform* parent) {
  return MakeTapArea(parent);
}

void RegisterPlayTemplates(engine::World& world) {
  world.RegisterTemplate("Game/BoxShort", &BuildShortBox);
  world.RegisterTemplate("Game/BoxLong", &BuildLongBox);
  world.RegisterTemplate("Game/TapArea", &BuildTapArea);
}

GameObject* BuildPlainStage(Transform* parent, const Song& song) {
  return BuildStage(parent, song);
}

void RegisterStageTemplate(engine::World& world, const Song& song) {
  const std::string path = "maps/" + song.id;
  // A template registered earlier at this path wins, so a repeated call for the same id changes
  // nothing.
  if (world.HasTemplate(path)) return;
  // The song is captured by value because the template can run after the caller's reference is
  // gone.
  world.RegisterTemplate(path, [song](Transform* parent) { return BuildStage(parent, song); });
}

// The controller's references must all be filled before it starts on the next frame, so the wiring
// is done here in one go. Built::driver stays null unless an autoplay option is on.
Built Build(const Options& options) {
  Built built;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = kAuthoredCameraSize;
  camera->backgroundColor = Color::FromBytes(24, 20, 40);

  GameObject* backgroundObject = GameObject::Create("Background");

  GameObject* musicObject = GameObject::Create("MusicController");
  auto* player = musicObject->AddComponent<MusicPlayer>();
  auto* music = musicObject->AddComponent<MusicController>();
  music->musicPlayer = player;

  GameObject* root = GameObject::Create("GameController");
  auto* controller = root->AddComponent<GameController>();
  root->AddComponent<StorySequences>()->controller = controller;
  controller->level = options.level;
  controller->mainCamera = camera;
  controller->background = backgroundObject;
  controller->musicController = music;
  controller->loadScenesOnLeave = options.loadScenesOnLeave;
  Transform* t = root->transform();
  // The spawn points share kLaneXs with the tap keys, so each lane lines up from top to bottom. At
  // y = 6.5 they lie 1.5 above the Top marker.
  for (int lane = 0; lane < 4; ++lane) {
    GameObject* spawn = GameObject::Create("Lane" + std::to_string(lane), t);
    spawn->transform()->SetLocalPosition({kLaneXs[lane], kSpawnY, 0});
    controller->defaulBoxPos[lane] = spawn->transform();
  }
  GameObject* bottom = GameObject::Create("Bottom1", t);
  bottom->transform()->SetLocalPosition({0, kBottomY, 0});
  controller->bottom1Transform = bottom->transform();
  GameObject* top = GameObject::Create("Top", t);
  top->transform()->SetLocalPosition({0, kTopY, 0});
  controller->topTransform = top->transform();
  controller->boxsContainer = GameObject::Create("Board", t);

  // The top of the screen: a dark band that keeps the title and the score line readable on
  // light stages, and the health bar under them; it follows the top line to the screen's top.
  // Opaque, so notes come in from under it rather than showing through the health bar.
  GameObject* band = GameObject::Create("TopBand", top->transform());
  // The 1 unit sprite hangs from its top centre and is scaled to 8 by 2.05, so with Top at y = 5
  // it reaches down to 2.95. The bar, centred at 3.45, fits inside along with its 0.6 unit icons,
  // whose lower edge is at 3.15.
  AddSprite(band, Tinted(Color::FromBytes(44, 38, 58), 1.0f, {0.5f, 1.0f}), Color::White(), 24,
            {8.0f, 2.05f, 1});
  GameObject* barObject = GameObject::Create("HealthBar", top->transform());
  barObject->transform()->SetLocalPosition({0, kBarBelowTop, 0});
  auto* bar = barObject->AddComponent<HealthBar>();
  BarPiece("frame", barObject->transform(), "health_bar_bg", {4.12f, 0.34f},
           Color::FromBytes(30, 24, 48), 25);
  BarPiece("back", barObject->transform(), "health_bar_player", {4.0f, 0.25f},
           Color::FromBytes(102, 255, 51), 26);
  // Made 1 unit wide so that its x scale equals its width in units: a scale of 4 covers the whole
  // back piece.
  bar->fillImage = BarPiece("fill", barObject->transform(), "health_bar_opponent", {1.0f, 0.25f},
                            Color::FromBytes(255, 0, 0), 27);
  bar->myIcon =
      Piece("myIcon", barObject->transform(), {0.6f, 0.6f}, {0.5f, 0.5f}, Color::White(), 28);
  bar->opIcon =
      Piece("opIcon", barObject->transform(), {0.6f, 0.6f}, {0.5f, 0.5f}, Color::White(), 28);
  controller->healthBar = bar;

  if (options.withHud) {
    GameObject* hudObject = GameObject::Create("GameUI", t);
    auto* hud = hudObject->AddComponent<PlayHud>();
    hud->controller = controller;
    hud->scoreLine = Label("Score", hudObject->transform(), {0, 5.4f, 0}, 28);
    hud->centreLine = Label("Centre", hudObject->transform(), {0, 0.5f, 0}, 56);
    controller->gameUI = hud;
  }
  // Either autoplay option alone creates the driver and rules out KeyLanes, even when keyLanes is
  // on.
  if (options.autoplay || options.autoplayMiss) {
    GameObject* driverObject = GameObject::Create("AutoplayDriver");
    auto* driver = driverObject->AddComponent<AutoplayDriver>();
    driver->controller = controller;
    driver->missEverything = options.autoplayMiss;
    // Without a level the driver keeps its own default name.
    if (options.level)
      driver->difficultyName = SongListLevel::DifficultyName(options.level->difficulty());
    built.driver = driver;
  } else if (options.keyLanes) {
    GameObject* keys = GameObject::Create("KeyLanes");
    keys->AddComponent<KeyLanes>()->controller = controller;
  }
  built.controller = controller;
  return built;
}

}  // namespace play_scene
