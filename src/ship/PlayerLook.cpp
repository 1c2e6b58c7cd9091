/*
 * Dresses the ship in the choices stored in the preferences. Each stored name is turned into an
 * index into the ship's sprite or trail lists, and an unknown name is logged and falls back to
 * entry 0.
 */
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "ship/LookNames.h"
#include "ship/Player.h"

namespace {

// The child and its SpriteRenderer are used unchecked, so the skin must keep its three layers
// first and in order.
SpriteRenderer& SkinLayer(GameObject& skin, int child) {
  return *skin.transform().GetChild(child)->gameObject().GetComponent<SpriteRenderer>();
}

}  // namespace

void Player::LoadMySkin() {
  SpriteRenderer& part1 = SkinLayer(*skin, 0);
  SpriteRenderer& part2 = SkinLayer(*skin, 1);
  SpriteRenderer& untouchable = SkinLayer(*skin, 2);
  part1.color = StoredColor(Keys::PRIMARY_COLOR, kDefaultPrimaryColor);
  part2.color = StoredColor(Keys::SECONDARY_COLOR, kDefaultSecondaryColor);
  if (glow) glow->color = part1.color.WithAlpha(glow->color.a);

  const std::string name = PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED, "default");
  const std::optional<int> found = SkinIndex(name);
  if (!found) Debug::Log("Skin Not registred YET!");
  const auto i = static_cast<size_t>(found.value_or(0));
  // at() throws past the end, so the three sprite lists must each cover every index that SkinIndex
  // can return.
  part1.sprite = part1Skin.at(i);
  part2.sprite = part2Skin.at(i);
  untouchable.sprite = untouchableSkin.at(i);
}

void Player::LoadMyTrailSkin() {
  const std::string name = PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED, "default");
  const std::optional<size_t> found = TrailIndex(trailSkin, name);
  if (!found) Debug::Log("Skin Trail not registred Yet");
  const TrailLook& look = trailSkin.at(found.value_or(0));
  myTrail->material = look.material;
  // The trail holds an index, not a width: widthEntry 1 takes the second entry of
  // skinThicknessLevel.
  myTrail->widthMultiplier = skinThicknessLevel.at(static_cast<size_t>(look.widthEntry));
}
