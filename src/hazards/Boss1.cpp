/*
 * Adds a repeating beam to the shared boss behaviour; each frame carries the latest beam along
 * with the muzzle for as long as it exists.
 */
#include "hazards/Boss1.h"

#include "platform/core/game_object.h"

void Boss1::Start() {
  Boss::Start();
  InvokeRepeating([this] { Lazer(); }, kFirstBeam, kBeamPeriod);
  if (lazerCharge) {
    // Same period as the beam: the glow comes at 1, 8 and 15 s, the beam at 2, 9 and 16 s.
    InvokeRepeating(
        [this] {
          if (lazerCharge) lazerCharge->Play(kChargeState, -1, 0);
        },
        kFirstBeam - kChargeFor, kBeamPeriod);
  }
}

void Boss1::Update() {
  // The beam moves with the boss.
  if (createdLazer && lazerSpawnLocation)
    createdLazer->transform().SetPosition(lazerSpawnLocation->transform().position());
  Boss::Update();
}

void Boss1::Lazer() {
  if (!lazerSpawnLocation) return;
  GameObject& beam = Instantiate(lazer, lazerSpawnLocation->transform().position(), 0, nullptr);
  createdLazer = beam;
  Destroy(beam, kBeamLasts);
}
