/*
 * Plays a short headless run on a fixed seed and reads from its report where the boxes stand. The
 * banner is evaluated as a sum of products, the box carrying that answer gives rightX and another
 * box gives wrongX. When the run does not exit with 0, both stay at -1.
 */
#include "e2e/first_gate.h"

#include <cctype>
#include <fstream>
#include <string>

#include "e2e/harness.h"

namespace e2e {

namespace {

// "4x6+5" as the banner means it: a sum of products.
int Evaluate(const std::string& text) {
  int sum = 0, sign = 1;
  size_t i = 0;
  // For "4x6+5" the inner loop multiplies up 24, the '+' is consumed below, and 5 brings the sum
  // to 29.
  while (i < text.size()) {
    int product = 1;
    for (bool more = true; more;) {
      int n = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        n = n * 10 + (text[i++] - '0');
      product *= n;
      more = i < text.size() && text[i] == 'x';
      if (more) ++i;
    }
    sum += sign * product;
    if (i < text.size()) sign = text[i++] == '-' ? -1 : 1;
  }
  return sum;
}

}  // namespace

FirstGate ProbeFirstGate(const std::filesystem::path& dir) {
  std::ofstream(dir / "touch.txt") << "10 began 0.5 0.9\n";
  Game probe({"--scene", "MainGame", "--headless", "--replay", (dir / "touch.txt").string(), "--frames", "60",
              "--seed", "11", "--report", (dir / "probe.txt").string(), "--data-dir",
              (dir / "probe-data").string()});
  FirstGate gate;
  if (probe.Wait(60) != 0) return gate;
  const auto report = ReadReport(dir / "probe.txt");
  int answer = -1;
  // The banner gets a pass of its own, so the order of banner and boxes in the report does not
  // matter.
  for (const auto& r : report) {
    if (r.kind == "banner") answer = Evaluate(r.label);
  }
  for (const auto& r : report) {
    if (r.kind != "box") continue;
    (std::stoi(r.label) == answer ? gate.rightX : gate.wrongX) = static_cast<int>(r.x + r.w / 2);
  }
  return gate;
}

}  // namespace e2e
