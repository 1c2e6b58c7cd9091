#include "setup/SponsorCard.h"

#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/services/ads.h"
#include "run/Manager.h"
#include "services/ADmob_Manager.h"
#include "setup/Layout.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

namespace {

using layout::kMiddle;

constexpr int kCardOrder = 120;  // over every panel: it stands for another app over the game
constexpr float kRingSize = 150;

// The ring moves in steps a tenth of a second apart: nothing else on the card moves, so the frames
// between two steps look the same and are not drawn again.
float RingFill(float secondsLeft) {
  constexpr float kStepsPerSecond = 10;
  return std::ceil(secondsLeft * kStepsPerSecond) / (RewardedVideo::kVideoSeconds * kStepsPerSecond);
}

struct SponsorCard {
  Ref<GameObject> card;
  Ref<Label> seconds;
  Ref<Image> ring;
};

SponsorCard BuildCard(Scene& scene, Transform& canvas) {
  GameObject& card = MakeRect(scene, "SponsorCard", canvas, kMiddle, {0, 0},
                              {look::kReferenceWidth, look::kReferenceHeight});
  card.AddComponent<Canvas>().sortingOrder = kCardOrder;
  // A flat, opaque floor under the art: the painter starts at the last such cover, so the game
  // under the card (whose stars pulse even while it stands still) is not drawn at all.
  MakeImage(scene, "Cover", card.transform(), kMiddle, {0, 0},
            {look::kReferenceWidth, look::kReferenceHeight}, "", Color{0.04f, 0.06f, 0.19f, 1});
  Image& art = MakeImage(scene, "Art", card.transform(), kMiddle, {0, 0},
                         {look::kReferenceWidth, look::kReferenceHeight}, "sponsor_card");
  art.raycastTarget = true;  // the game under the card takes no taps

  GameObject& clock = MakeRect(scene, "Clock", card.transform(), {0, 1}, {120, -120}, {kRingSize, kRingSize});
  MakeImage(scene, "Back", clock.transform(), kMiddle, {0, 0}, {kRingSize, kRingSize}, "button_round");
  MakeImage(scene, "Track", clock.transform(), kMiddle, {0, 0}, {kRingSize, kRingSize}, "countdown_ring",
            Color::White().WithAlpha(0.15f));
  Image& ring =
      MakeImage(scene, "Ring", clock.transform(), kMiddle, {0, 0}, {kRingSize, kRingSize}, "countdown_ring");
  ring.fillMethod = FillMethod::Radial;
  Label& seconds = MakeLabel(scene, "Seconds", clock.transform(), kMiddle, {0, -4}, {kRingSize, 90}, 72);

  IconButton(scene, "CloseVideo", card.transform(), {1, 1}, {-120, -120}, 130, "icon_close",
             [] { RewardedVideo::Shared().Close(); });

  Label& line = MakeLabel(scene, "Line", card.transform(), {0.5f, 0}, {0, 150}, {1000, 70}, 44);
  line.text = "<color=#8fa3d9>Sponsored by</color> Sumfall \xC2\xB7 think fast, fly far";
  card.SetActive(false);
  return {card, seconds, ring};
}

}  // namespace

void BuildRewardedVideo(Scene& scene, Transform& canvas, Manager& manager) {
  GameObject& o = scene.CreateObject("ADmob_Manager");
  auto& ads = o.AddComponent<ADmob_Manager>();
  ads.adsBtn = manager.reviveAdsBtn;
  manager.adMan = ads;

  const SponsorCard card = BuildCard(scene, canvas);
  RewardedVideo::Shared().SetPresenter({[card](float secondsLeft) {
                                          if (!card.card) return;
                                          card.card->SetActive(true);
                                          card.seconds->text =
                                              std::to_string(static_cast<int>(std::ceil(secondsLeft)));
                                          card.ring->fillAmount = RingFill(secondsLeft);
                                        },
                                        [card] {
                                          if (card.card) card.card->SetActive(false);
                                        }});
}
