/*
 * Builds the settings, skins and pause screens and ties their buttons to what they do. Each is a
 * stretched panel with a shade, a card in the middle and rows placed downwards from the card's top
 * edge. Click actions hold a Ref and do nothing once its target is gone. The pause screen's SKINS
 * and SETTINGS buttons are made without an action; OpenFromPause gives them one when all three
 * screens exist, and finds them by object name, so the names must match in both places.
 */
#include "content/PauseScreens.h"

#include "content/Palette.h"
#include "content/Skins.h"
#include "content/UiKit.h"
#include "game/screens/PausePanel.h"
#include "game/screens/SettingsPanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/ui/SpriteCatalog.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kCardBlue{0.16f, 0.20f, 0.40f, 0.97f};
const Vec4 kBlueButton{0.22f, 0.52f, 0.95f, 1.0f};
const Vec4 kSoftText{1.0f, 1.0f, 1.0f, 0.75f};

// One name is entered in two registries, the style in one and the size in the other, so a panel
// sprite has to go through here to have both.
void Look(const char* name, engine::SpriteStyle style, Vec2 size) {
  engine::SpriteStyles::Get().Register(name, std::move(style));
  engine::SpriteCatalog::Get().Register(name, size);
}

// A full-screen shade that also swallows taps: a button that clicks nothing covers what is under.
GameObject* Screen(GameObject& canvas, const std::string& name, Vec4 shade) {
  GameObject* panel = MakeStretched(canvas, name);
  panel->GetComponent<engine::RectTransform>()->overlay = true;  // over the race, or the home screen
  engine::Image* back = MakeBackdrop(*panel, name + " Shade", shade);
  back->GetGameObject().AddComponent<engine::Button>()->interactable = false;
  return panel;
}

GameObject* Card(GameObject& panel, const std::string& name, Vec2 size, const std::string& title) {
  GameObject* card = MakeElement(panel, name, Vec2(0.5f, 0.5f), Vec2(0.0f), size);
  card->AddComponent<engine::Image>(panelsprites::kCard, kCardBlue);
  // The title is 80 narrower than the card, leaving 40 on each side: 780 on a card of 860.
  MakeText(*card, name + " Title", title, 112, Vec2(0.5f, 1.0f), Vec2(0, -120), Vec2(size.x - 80, 150), palette::kWhite);
  return card;
}

// `y` counts from the card's top edge, so it is negative going down. Buttons are 170 tall; the
// pause card's steps of 220 leave 50 between them.
engine::Button* WideButton(GameObject& parent, const std::string& name, const std::string& label, Vec4 color, float y,
                           std::function<void()> action) {
  return MakeButton(parent, name, label, color, Vec2(0.5f, 1.0f), Vec2(0, y), Vec2(620, 170), std::move(action));
}

// One setting's row: its name on the left, its switch on the right.
engine::Button* SwitchRow(GameObject& card, const std::string& name, float y, engine::Text** text, engine::Image** image,
                          std::function<void()> toggle) {
  MakeText(card, name + " Label", name, 76, Vec2(0.5f, 1.0f), Vec2(-150, y), Vec2(400, 110), palette::kWhite)->alignment =
      engine::TextAlignment::Left;
  // The switch's image and text go back to the caller through `image` and `text`. Both are written
  // unchecked, so neither may be null.
  GameObject* sw = MakeElement(card, name + " Switch", Vec2(0.5f, 1.0f), Vec2(200, y), Vec2(260, 130));
  *image = sw->AddComponent<engine::Image>(panelsprites::kSwitch, palette::kPlay);
  auto* button = sw->AddComponent<engine::Button>();
  button->AddClickAction(std::move(toggle));
  *text = MakeText(*sw, name + " Value", "ON", 64, Vec2(0.5f), Vec2(0.0f), Vec2(240, 110), palette::kWhite);
  return button;
}

}  // namespace

// Both the settings and the pause builder call this, so it may run more than once; it registers
// the same names with the same values each time.
void RegisterPanelSprites() {
  engine::SpriteStyle card;
  card.shape = engine::SpriteShape::RoundedRect;
  card.cornerRadius = 0.12f;
  card.outlineWidth = 0.012f;
  card.outlineColor = Vec4(1.0f, 1.0f, 1.0f, 0.25f);
  card.shadow = 0.7f;
  Look(panelsprites::kCard, card, Vec2(860, 1000));

  engine::SpriteStyle round;
  round.shape = engine::SpriteShape::Circle;
  round.outlineWidth = 0.07f;
  round.outlineColor = Vec4(1.0f, 1.0f, 1.0f, 0.85f);
  round.shine = 0.8f;
  round.shadow = 0.6f;
  Look(panelsprites::kRound, round, Vec2(150, 150));

  engine::SpriteStyle sw;
  sw.shape = engine::SpriteShape::Pill;
  sw.outlineWidth = 0.06f;
  sw.outlineColor = Vec4(1.0f, 1.0f, 1.0f, 0.6f);
  sw.shine = 0.7f;
  sw.shadow = 0.5f;
  Look(panelsprites::kSwitch, sw, Vec2(260, 130));
}

GameObject* BuildSettingsPanel(GameObject& canvas) {
  RegisterPanelSprites();
  GameObject* panel = Screen(canvas, "Settings Panel", palette::kShade);
  auto* settings = panel->AddComponent<game::SettingsPanel>();
  // The buttons keep these handlers and run them later, so they look the panel up at each click
  // instead of holding a bare pointer.
  Ref<game::SettingsPanel> ref(settings);
  GameObject* card = Card(*panel, "Settings Card", Vec2(860, 860), "SETTINGS");
  engine::Text* text = nullptr;
  engine::Image* image = nullptr;
  SwitchRow(*card, "SOUND", -320, &text, &image, [ref] {
    if (game::SettingsPanel* s = ref.Get()) s->ToggleSound();
  });
  // Stored before the next SwitchRow call, which reuses the same two variables and would overwrite
  // the sound row's pointers.
  settings->soundText = text;
  settings->soundSwitch = image;
  SwitchRow(*card, "HAPTICS", -490, &text, &image, [ref] {
    if (game::SettingsPanel* s = ref.Get()) s->ToggleHaptics();
  });
  settings->hapticsText = text;
  settings->hapticsSwitch = image;
  WideButton(*card, "Settings Back Button", "BACK", kBlueButton, -710, [ref] {
    if (game::SettingsPanel* s = ref.Get()) s->Close();
  })->mainButton = true;
  return panel;
}

GameObject* BuildSkinsPanel(GameObject& canvas) {
  GameObject* panel = Screen(canvas, "Skins Panel", palette::kShade);
  GameObject* card = Card(*panel, "Skins Card", Vec2(860, 760), "SKINS");
  MakeText(*card, "Skins Hint", "Pick the look of your buttons", 50, Vec2(0.5f, 1.0f), Vec2(0, -230), Vec2(780, 70), kSoftText);
  GameObject* chooser = BuildSkinChooser(*card, Vec2(0.5f, 1.0f), Vec2(0, -380));
  chooser->GetTransform().SetLocalScale(engine::Vec3(1.15f, 1.15f, 1.0f));
  if (GameObject* title = chooser->FindChild("Skin Chooser Title")) title->SetActive(false);  // the card has its own
  Ref<GameObject> self(panel);
  // This screen has no component to close it, so the button turns the panel off itself. It is
  // hidden and not destroyed, which lets OpenFromPause show it again.
  WideButton(*card, "Skins Back Button", "BACK", kBlueButton, -620, [self] {
    if (GameObject* p = self.Get()) p->SetActive(false);
  })->mainButton = true;
  return panel;
}

// The PausePanel comes from the caller; here it is only given its card and made the target of
// RESUME.
GameObject* BuildPauseScreen(GameObject& canvas, game::PausePanel& pause) {
  RegisterPanelSprites();
  GameObject* panel = Screen(canvas, "Pause Panel", palette::kShade);
  GameObject* card = Card(*panel, "Pause Card", Vec2(860, 980), "PAUSED");
  pause.pauseCard = card;
  Ref<game::PausePanel> ref(&pause);
  WideButton(*card, "Resume Button", "RESUME", palette::kPlay, -340, [ref] {
    if (game::PausePanel* p = ref.Get()) p->Resume();
  })->mainButton = true;
  WideButton(*card, "Pause Skins Button", "SKINS", palette::kAccent, -560, nullptr);
  WideButton(*card, "Pause Settings Button", "SETTINGS", kBlueButton, -780, nullptr);
  return panel;
}

// Call this after the three screens are built, and once: each further call would add another
// action to the same buttons. A button that is not found is passed over without a word.
void OpenFromPause(GameObject& pauseScreen, GameObject& skins, GameObject& settings) {
  for (const auto& [name, screen] : {std::pair{"Pause Skins Button", &skins}, std::pair{"Pause Settings Button", &settings}}) {
    Ref<GameObject> target(screen);
    // Searches the whole scene but accepts only objects beneath the pause screen, so a button of
    // the same name elsewhere is left alone. A match must carry a Button, as the component is used
    // unchecked.
    for (GameObject* o : pauseScreen.GetScene().PreOrder())
      if (o->Name() == name && o->IsDescendantOf(&pauseScreen))
        o->GetComponent<engine::Button>()->AddClickAction([target] {
          // The pause screen stays active underneath, so closing the opened screen leads back to
          // it.
          if (GameObject* s = target.Get()) s->SetActive(true);
        });
  }
}

}  // namespace content
