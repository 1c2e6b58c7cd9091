#include "services/SocialNetworkingSharingManager.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/os/share.h"
#include "run/Manager.h"

namespace {

enum class Band { Upper, Middle, Lower };

// Both limits belong to the outer bands: with boundsY at 2, a height of 2 is Upper, -2 is Lower
// and 1.9 is Middle.
Band BandOf(float y) {
  if (y >= SocialNetworkingSharingManager::boundsY) return Band::Upper;
  if (y <= -SocialNetworkingSharingManager::boundsY) return Band::Lower;
  return Band::Middle;
}

// A path as the player can read it on one line: the home folder as "~", and only the last folders
// of a long one.
std::string ShortPath(const std::filesystem::path& path) {
  std::string text = path.string();
  if (const char* home = std::getenv("HOME"); home && *home && text.rfind(home, 0) == 0)
    text = "~" + text.substr(std::strlen(home));
  constexpr size_t kMost = 40;
  if (text.size() <= kMost) return text;
  // The search starts 40 bytes from the end, so the text resumes at a whole folder name where it
  // can: a path of 60 bytes is searched from byte 20. Without a slash there, the last 40 bytes are
  // kept as they are.
  const size_t cut = text.find('/', text.size() - kMost);
  return "..." + text.substr(cut == std::string::npos ? text.size() - kMost : cut);
}

// Above the burst the crash leaves at the ship's place.
constexpr int kKillerOrder = 21;

// What ended the run stays drawn whole, over the burst, until the picture has it: a shock's strike
// would fade and switch itself off in the very next frame, leaving an empty spot. The field is
// cleared right after the picture; a boss, which stays, neither fades nor goes.
void KeepInView(const Ref<GameObject>& killer) {
  if (!killer || killer->tag != "Killable") return;
  // Its clip plays on it or on the hazard it is the deadly part of, never on anything further up.
  Animator* clips = killer->GetComponent<Animator>();
  if (!clips && killer->transform().parent())
    clips = killer->transform().parent()->gameObject().GetComponent<Animator>();
  if (clips) clips->SetEnabled(false);
  killer->SetActive(true);
  for (SpriteRenderer* part : killer->GetComponentsInChildren<SpriteRenderer>()) {
    part->color.a = 1;
    part->sortingOrder = kKillerOrder;
  }
}

}  // namespace

void SocialNetworkingSharingManager::TakeScreenShot(Manager& manager, Vector2 shipPosition, int finalScore,
                                                    const std::string& generatedEquation) {
  man = manager;
  playerPos = shipPosition;
  sharedScore = finalScore;
  for (const auto& label : {finalScoreTxt_Bottom, finalScoreTxt_Top}) {
    if (label) label->text = std::to_string(finalScore);
  }
  if (manager.isDeathToEquation) {
    if (equationsPanels) equationsPanels->SetActive(true);
    // theWrongNumberIWentThrough must be set before this call; with "7+5" and 14 the labels read
    // "7+5 = 14".
    const std::string text = generatedEquation + " = " + std::to_string(theWrongNumberIWentThrough);
    for (const auto& label : {equationTxt_Bottom, equationTxt_Top}) {
      if (label) label->text = text;
    }
  } else if (equationsPanels) {
    equationsPanels->SetActive(false);
  }
  StartRoutine(TakeScreenShotAndShare());
}

Routine SocialNetworkingSharingManager::TakeScreenShotAndShare() {
  co_await EndOfFrame();
  if (man) KeepInView(man->killer);
  caputredMoment.reset();
  const int w = Screen::width(), h = Screen::height();
  // The square as wide as the screen that holds the crash: at the top, the bottom or the middle.
  const Band band = BandOf(playerPos.y);
  const int pixelOffset = band == Band::Upper ? h / 2 - w / 2 : band == Band::Lower ? w / 2 - h / 2 : 0;
  const int lowerEdge = band == Band::Upper ? h - w : band == Band::Lower ? 0 : (h - w) / 2;
  if (AreaToBeCaptured) {
    // The frame is laid out in interface units; the screen may be any number of pixels high.
    const RectTransform* parent =
        AreaToBeCaptured->transform().parent()
            ? AreaToBeCaptured->transform().parent()->gameObject().GetComponent<RectTransform>()
            : nullptr;
    const float unitsPerPixel = parent && h > 0 ? parent->size().y / static_cast<float>(h) : 1.0f;
    AreaToBeCaptured->SetAnchoredPosition({0, static_cast<float>(pixelOffset) * unitsPerPixel});
    AreaToBeCaptured->gameObject().SetActive(true);
  }
  Enable_Disable_ScreenShot_Stuff(false);
  co_await EndOfFrame();

  auto picture = Screen::ReadPixels(0, lowerEdge, w, w);
  if (!picture) {
    Debug::Log("No drawn frame to capture; the crash picture is blank");
    try {
      picture = Picture{w, w, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(w) * 3, 0)};
    } catch (const std::bad_alloc&) {
      Debug::Log("No memory for a blank crash picture of " + std::to_string(w) + " pixels a side");
    }
  }
  caputredMoment = picture ? std::make_shared<const Picture>(std::move(*picture)) : nullptr;
  if (AreaToBeCaptured) AreaToBeCaptured->gameObject().SetActive(false);
  Enable_Disable_ScreenShot_Stuff(true);
  if (myCapture) myCapture->texture = caputredMoment;
  if (man) man->DestroyEveryThing();
}

void SocialNetworkingSharingManager::Enable_Disable_ScreenShot_Stuff(bool isEnabled) {
  for (const auto& o : stuffToHideWhileScreenShot) {
    if (o) o->SetActive(isEnabled);
  }
}

void SocialNetworkingSharingManager::Share() {
  if (!caputredMoment) return;
  std::error_code ec;
  // An error here is not checked: if the folder is missing, writing the picture fails and the
  // player is told then.
  std::filesystem::create_directories(Paths::CacheDir(), ec);
  const auto file = Paths::CacheDir() / kFileName;
  if (!Screen::EncodeToPNG(*caputredMoment, file)) {
    Debug::Log("Share failed: cannot write " + file.string());
    ShowStatus("The picture could not be saved in\n" + ShortPath(Paths::CacheDir()));
    return;
  }
  Debug::Log("Picture saved to " + file.string());
  savedAs_ = ShortPath(file);
  ShowStatus("Saved to " + savedAs_);
  pendingShare_ = ShareSheet::Share(file, subjectText, MessageWithScore());
  Update();  // most hand-offs answer at once
}

void SocialNetworkingSharingManager::Update() {
  if (!pendingShare_) return;
  const std::optional<ShareOutcome> outcome = pendingShare_();
  if (!outcome) return;
  // Cleared before the report, so each outcome is shown once and later frames return at the top.
  pendingShare_ = {};
  if (outcome->handedOver) {
    Debug::Log("Share Success!");
  } else {
    Debug::Log("Share failed: " + outcome->detail);
  }
  ShowStatus("Saved to " + savedAs_ + "\n" + outcome->detail);
}

void SocialNetworkingSharingManager::ShowStatus(const std::string& text) {
  if (shareStatusTxt) shareStatusTxt->text = text;
}

std::string SocialNetworkingSharingManager::MessageWithScore() const {
  std::string text = bodyText;
  const std::string placeholder = "{score}";
  // The search goes on from the inserted score, which is only digits and so can't form a new
  // placeholder; each "{score}" in the text is replaced.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
    text.replace(at, placeholder.size(), std::to_string(sharedScore));
  return text;
}
