/*
 * Small builders that the hazard templates combine: a sprite under a parent, the same sprite made
 * deadly by a tag and a round collider, and a group of coins with a body of its own. Killables and
 * coins both go through MakeSprite, so they share one drawing order.
 */
#include "setup/HazardParts.h"

#include "menu/UIManager.h"
#include "platform/core/physics.h"
#include "ship/CoinsSet.h"

namespace hazard_parts {

SpriteRenderer& MakeSprite(Scene& scene, std::string name, Transform& parent, Vector2 at,
                           const std::string& picture, Vector2 size, Color color) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.transform().SetLocalPosition(at);
  SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = {picture};
  sprite.size = size;
  sprite.color = color;
  sprite.sortingOrder = kOrder;
  return sprite;
}

GameObject& MakeKillable(Scene& scene, std::string name, Transform& parent, Vector2 at,
                         const std::string& picture, float size, float hitRadius) {
  GameObject& o = MakeSprite(scene, std::move(name), parent, at, picture, {size, size}).gameObject();
  o.tag = "Killable";
  // Set apart from the picture's size so that a hit can be kinder than it looks: a black hole 2.6
  // across passes 0.624 here, under half of its 1.3 radius.
  o.AddComponent<CircleCollider2D>().radius = hitRadius;
  return o;
}

GameObject& MakeCoinGroup(Scene& scene, std::string name, Transform& parent, std::span<const Vector2> at) {
  GameObject& group = scene.CreateObject(std::move(name), &parent);
  group.AddComponent<Rigidbody2D>();
  group.AddComponent<CoinsSet>();
  for (const Vector2 p : at) {
    GameObject& coin =
        MakeSprite(scene, "Coin", group.transform(), p, "coin", {kCoinSize, kCoinSize}).gameObject();
    coin.tag = "Coin";
    // Reaches the picture's full edge, 0.225 for a coin 0.45 across.
    coin.AddComponent<CircleCollider2D>().radius = kCoinSize / 2;
  }
  return group;
}

AnimEvent SoundAt(float time, AudioSource& source, AudioClip clip) {
  return {time, [source = Ref<AudioSource>(source), clip = std::move(clip)] {
            if (UIManager::isSfxOn && source) source->PlayOneShot(clip);
          }};
}

}  // namespace hazard_parts
