/*
 * Holds every gate colour in the palette to a minimum contrast between text and what lies behind
 * it. The backgrounds come from the art itself: FaceShades pulls the grey steps out of the box
 * picture, and BannerBackground blends the banner's fill with its sheen. The test then makes a
 * gate in each colour and compares the live text colours with these backgrounds, so a change to
 * the pictures, the palette or the text colouring can fail it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "platform/core/ui.h"
#include "platform/os/paths.h"
#include "run/Manager.h"
#include "setup/Lists.h"
#include "support/game_fixture.h"

namespace {

constexpr float kReadable = 4.5f;

// A file that cannot be opened gives an empty string, not an exception, so it shows only in the
// callers' searches.
std::string ReadArt(const char* name) {
  std::ifstream in(Paths::AssetsDir() / "art" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Color Hex(const std::string& digits) { return ColorUtility::ParseHtmlString("#" + digits).value(); }

// The shades of a box's face from top to bottom: the picture's gradient, which the tint multiplies.
std::vector<float> FaceShades() {
  const std::string svg = ReadArt("box.svg");
  // The first closing tag ends the cut, so the face's gradient must come before other linear
  // gradients in the picture.
  const std::string face =
      svg.substr(svg.find("id=\"face\""), svg.find("</linearGradient>") - svg.find("id=\"face\""));
  std::vector<float> shades;
  const std::regex stop("stop-color=\"#([0-9a-fA-F]{6})\"");
  for (auto it = std::sregex_iterator(face.begin(), face.end(), stop); it != std::sregex_iterator(); ++it) {
    const Color c = Hex((*it)[1]);
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "a grey face keeps the gate's own colour";
    shades.push_back(c.r);
  }
  return shades;
}

// The banner's pill at its lightest: its fill under the sheen at the sheen's strongest.
Color BannerBackground() {
  const std::string svg = ReadArt("banner.svg");
  std::smatch fill, sheen;
  EXPECT_TRUE(std::regex_search(svg, fill, std::regex("<rect[^>]*fill=\"#([0-9a-fA-F]{6})\"")));
  EXPECT_EQ(fill.str(0).find("opacity"), std::string::npos) << "an opaque pill, whatever is behind it";
  EXPECT_TRUE(std::regex_search(svg, sheen, std::regex("stop-opacity=\"([0-9.]+)\"")));
  const Color pill = Hex(fill[1]);
  const float s = std::stof(sheen[1]);
  // Lays white of strength s over the fill: a channel of 0.2 under a sheen of 0.5 becomes 0.2 +
  // 0.8 * 0.5 = 0.6.
  return {pill.r + (1 - pill.r) * s, pill.g + (1 - pill.g) * s, pill.b + (1 - pill.b) * s, 1};
}

class ReadableGatesTest : public GameTest {};

TEST_F(ReadableGatesTest, EveryPaletteColourKeepsItsNumbersAndBannerReadable) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Manager& m = manager();
  const std::vector<float> shades = FaceShades();
  ASSERT_GE(shades.size(), 2u);
  const Color banner = BannerBackground();

  for (const Color& colour : ReadPalette("gate_palette.txt")) {
    SCOPED_TRACE(ColorUtility::ToHtmlStringRGBA(colour));
    // With a single colour to draw from, the gate must take the one under test.
    m.colors = {colour};
    m.generatedEquations = "4x6+5";
    GameObject& row = MakeGate(3);
    for (const Ref<Box>& box : row.GetComponent<Blocks>()->blocks) {
      ASSERT_TRUE(box && box->label);
      for (float shade : shades) {
        EXPECT_GE(ContrastRatio(box->label->color, colour * shade), kReadable)
            << "number " << box->myNumber << " on the face at shade " << shade;
      }
    }
    EquationBlock* eq = m.newEqBlock ? m.newEqBlock->GetComponent<EquationBlock>() : nullptr;
    ASSERT_TRUE(eq && eq->text);
    EXPECT_GE(ContrastRatio(eq->text->color, banner), kReadable) << "the banner's text";
  }
}

}  // namespace
