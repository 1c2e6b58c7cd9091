// One headless frame of the engine with many live objects: every object steps each frame and runs
// a routine; half of them also fall with a body and a trigger, past dynamic ships that see them.
// The field grows with the count (one screen per 200 objects, side by side) so that the crowding
// is that of a real screen and the figures show the engine's own cost per object.
#include <benchmark/benchmark.h>

#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/os/log.h"

namespace {

class Faller : public Component {
 public:
  float phase = 0;
  int hits = 0;

  void Start() override { StartRoutine(Pulse()); }
  void Update() override {
    phase += Time::deltaTime();
    Transform& t = transform();
    if (t.position().y < -6) t.SetPosition({t.position().x, 6});  // wrap, so the field stays full
  }
  void OnTriggerEnter2D(Collider2D&) override { ++hits; }

 private:
  Routine Pulse() {
    while (true) {
      phase = 0;
      co_await Wait(0.5f + Random::Range(0.0f, 0.5f));
    }
  }
};

constexpr int kObjectsPerScreen = 200;
constexpr float kScreenWidth = 5.625f;

void BuildField(Scene& scene, int count) {
  const int screens = (count + kObjectsPerScreen - 1) / kObjectsPerScreen;
  for (int s = 0; s < screens; ++s) {
    GameObject& ship = scene.CreateObject("Ship");
    ship.transform().SetPosition({s * kScreenWidth, -3});
    ship.AddComponent<Rigidbody2D>().bodyType = BodyType::Dynamic;
    ship.AddComponent<CircleCollider2D>().radius = 0.3f;
  }
  for (int i = 0; i < count; ++i) {
    GameObject& o = scene.CreateObject("Faller");
    const float left = static_cast<float>(i / kObjectsPerScreen) * kScreenWidth - kScreenWidth / 2;
    o.transform().SetPosition({left + Random::Range(0.0f, kScreenWidth), Random::Range(-6.0f, 6.0f)});
    o.AddComponent<Faller>();
    if (i % 2 == 0) {
      o.AddComponent<Rigidbody2D>().velocity = {0, -Random::Range(2.5f, 7.0f)};
      o.AddComponent<BoxCollider2D>().size = {0.4f, 0.4f};
    }
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  Time::Reset();
  Random::InitState(99);
  const int count = static_cast<int>(state.range(0));
  SceneManager::Register("Bench", 50, [count](Scene& s) { BuildField(s, count); });
  SceneManager::Open("Bench");
  for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(1.0f / 60, nullptr);  // past every Start
  for (auto _ : state) FrameLoop::RunFrame(1.0f / 60, nullptr);
  state.SetComplexityN(count);
  state.counters["objects"] = count;
  SceneManager::Close();
}

BENCHMARK(BM_HeadlessFrame)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
