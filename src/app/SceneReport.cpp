#include "app/SceneReport.h"

#include <algorithm>
#include <fstream>
#include <optional>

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

// The object's place in the tree, from its root down, as one word.
std::string PathOf(const GameObject& o) {
  std::string path;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    std::string name = t->gameObject().name;
    std::replace(name.begin(), name.end(), ' ', '_');
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// Texts go last on their line, their line breaks written as \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

void Labels(std::ofstream& out, const Scene& scene, const Camera& camera) {
  for (const GameObject* root : scene.Roots()) {
    for (const Label* label : root->GetComponentsInChildren<Label>()) {
      if (!label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0.01f) continue;
      const auto* rect = label->GetComponent<RectTransform>();
      std::optional<Rect> r = DrawnText::Of(*label);
      if (!r && rect) r = OnScreen(camera, rect->worldRect());
      if (!r) continue;
      out << "label " << PathOf(label->gameObject()) << ' ' << r->x << ' ' << r->y << ' ' << r->width << ' '
          << r->height << ' ' << OneLine(label->text) << '\n';
    }
  }
}

void Buttons(std::ofstream& out, const Scene& scene, const Camera& camera) {
  for (const GameObject* root : scene.Roots()) {
    for (const Button* button : root->GetComponentsInChildren<Button>()) {
      const auto* rect = button->GetComponent<RectTransform>();
      if (!rect || !button->gameObject().activeInHierarchy()) continue;
      const Rect r = OnScreen(camera, rect->worldRect());
      out << "button " << PathOf(button->gameObject()) << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' '
          << r.height << ' ' << (button->isActiveAndEnabled() && button->interactable ? "on" : "off") << '\n';
    }
  }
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
  Labels(out, scene, *camera);
  Buttons(out, scene, *camera);
  return static_cast<bool>(out);
}
