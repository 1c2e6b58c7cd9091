#include "app/SceneReport.h"

#include <fstream>

#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "platform/draw.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace {

// A world rectangle as pixels from the top left of the screen.
Rect OnScreen(const Camera& camera, Rect world) {
  const Vector3 a = camera.WorldToScreenPoint(Vector2{world.x, world.y + world.height});
  const Vector3 b = camera.WorldToScreenPoint(Vector2{world.x + world.width, world.y});
  return {a.x, static_cast<float>(Screen::height()) - a.y, b.x - a.x, a.y - b.y};
}

void Line(std::ofstream& out, const char* kind, const std::string& label, Rect r, Color c) {
  out << kind << ' ' << (label.empty() ? "-" : label) << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' '
      << r.height << ' ' << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << '\n';
}

}  // namespace

bool WriteSceneReport(Scene& scene, const std::filesystem::path& file) {
  const Camera* camera = Camera::main();
  std::ofstream out(file);
  if (!out || !camera) return false;
  out << "# KIND LABEL X Y W H R G B A\n";
  for (GameObject* o : scene.FindGameObjectsWithTag("blockNumber")) {
    const Box* box = o->GetComponent<Box>();
    const auto* rect = o->GetComponent<RectTransform>();
    if (box && rect && box->img)
      Line(out, "box", std::to_string(box->myNumber), OnScreen(*camera, rect->worldRect()), box->img->color);
  }
  for (const auto* root : scene.Roots()) {
    for (EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      if (!banner->text) continue;
      const auto* rect = banner->text->GetComponent<RectTransform>();
      if (rect)
        Line(out, "banner", banner->text->text, OnScreen(*camera, rect->worldRect()), banner->text->color);
    }
  }
  if (GameObject* ship = scene.FindWithTag("Player")) {
    const Vector2 p = ship->transform().position();
    Line(out, "ship", "", OnScreen(*camera, {p.x, p.y, 0, 0}), Color::White());
  }
  return static_cast<bool>(out);
}
