/*
 * Builds the whole intro in code and returns the controller that will run it. Camera and canvas
 * come first, then a card that carries a text and a video player, and last the controller, which
 * receives the camera, the fade times and that card's player as its single logo. Nothing plays
 * during the build. Both texts come from LogoText and start fully transparent, so they show only
 * once their alpha is raised.
 */
#include "app/intro/IntroScene.h"

#include <string>

#include "app/SceneBasics.h"
#include "app/intro/IntroController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr float kCardWidth = 640, kCardHeight = 400;

std::string LogoLines() {
  return std::string("<size=160><sprite name=\"") + SceneBasics::LogoSpriteName + "\"></size>\n<size=44><b>" + Language::Get("app-name") +
         "</b></size>";
}

engine::Text* LogoText(engine::RectTransform& rect, const std::string& text) {
  auto* graphic = rect.gameObject().AddComponent<engine::Text>();
  graphic->Configure([](engine::TextSettings& s) {
    s.color = L::TextColor;
    s.horizontal = engine::HorizontalAlignment::Center;
    s.vertical = engine::VerticalAlignment::Top;
  });
  graphic->set_text(text);
  graphic->set_raycastTarget(false);
  // Only the alpha is zeroed: a later fade can keep the colour and change nothing else.
  graphic->set_color(L::TextColor.WithAlpha(0));
  return graphic;
}

}  // namespace

IntroController* IntroScene::Build() {
  SceneBasics::AddScreenManager();
  engine::Camera* camera = SceneBasics::AddCamera("Main Camera");
  engine::RectTransform& canvas = SceneBasics::AddCanvas("Intro Canvas");
  (void)SceneBasics::Logo();

  engine::RectTransform& card = L::NewRect("Logo Animation", canvas);
  card.set_anchorMin({0.5f, 0.5f});
  card.set_anchorMax({0.5f, 0.5f});
  card.set_sizeDelta({kCardWidth, kCardHeight});
  // The block is top-aligned, so the picture and its Chinese variant share their first lines.
  card.set_anchoredPosition({0, -60});
  engine::Text* frame = LogoText(card, LogoLines());
  auto* video = card.gameObject().AddComponent<engine::VideoPlayer>();
  video->targetGraphic = frame;
  video->length = ClipLength;

  // The same picture with the tagline below, so the swap under it does not show.
  engine::RectTransform& chinese = L::Stretch(L::NewRect("Chinese Image", card));
  // Begins with the very string the card uses, so an edit in LogoLines reaches both texts and
  // keeps them aligned.
  LogoText(chinese, LogoLines() + "\n<size=24>" + Language::Get("intro-tagline") + "</size>");
  card.gameObject().SetActive(false);

  auto* intro = engine::GameObject::Create("Intro Controller")->AddComponent<IntroController>();
  intro->camera = camera;
  intro->logoFadeInDuration = LogoFadeDuration;
  intro->logoFadeOutDuration = LogoFadeDuration;
  IntroController::Logo logo;
  logo.Video = video;
  // With 0.5 s in, 5 s fully shown and 0.5 s out the logo takes 6 s, which the 6.5 s clip
  // outlasts.
  logo.Duration = LogoDuration;
  intro->logos.push_back(logo);
  return intro;
}

}  // namespace melodeck
