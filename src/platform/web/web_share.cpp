#include "platform/web/web_share.h"

#include <emscripten.h>

#include "platform/os/log.h"
#include "platform/os/share.h"

namespace {

// What became of a share the page started (ShareAnswer's numbers).
enum Answer { kWaiting = 0, kShared = 1, kDismissed = 2, kDownloaded = 3 };

// Hands the picture to the system's share sheet where the browser can share files, and otherwise
// saves it as a download with the text on the clipboard (whose refusal is only logged: the picture is
// the share). Returns 0 when the file cannot be read, -1 when it went to the downloads, and otherwise
// the number of a share whose answer comes later. The sheet opens only within a moment of a tap: the
// tap on Share is handled in the frame right after it, which is soon enough.
// clang-format off
EM_JS(int, StartShare, (const char* path, const char* name, const char* subject, const char* text), {
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    return 0;
  }
  const fileName = UTF8ToString(name);
  const title = UTF8ToString(subject);
  const message = UTF8ToString(text);
  const download = () => {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    const clip = title + '\n' + message;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(clip).catch((e) => console.log('Clipboard unavailable: ' + e));
    } else {
      console.log('Clipboard unavailable: this page has no clipboard access');
    }
  };
  const file = new File([bytes], fileName, {type: 'image/png'});
  const data = {files: [file], title: title, text: message};
  if (!navigator.share || !navigator.canShare || !navigator.canShare(data)) {
    download();
    return -1;
  }
  Module.sumfallShares = Module.sumfallShares || {next: 1, answers: {}};
  const id = Module.sumfallShares.next++;
  const answers = Module.sumfallShares.answers;
  answers[id] = 0;
  navigator.share(data).then(() => {
    answers[id] = 1;
  }, (e) => {
    if (e && e.name === 'AbortError') {
      answers[id] = 2;
      return;
    }
    console.log('The share sheet refused the picture (' + e + '): it goes to the downloads');
    download();
    answers[id] = 3;
  });
  return id;
});

EM_JS(int, ShareAnswer, (int id), {
  const answers = Module.sumfallShares.answers;
  const answer = answers[id];
  if (answer) delete answers[id];
  return answer;
});
// clang-format on

}  // namespace

void InstallWebShareSheet() {
  ShareSheet::SetHandler([](const std::filesystem::path& file, const std::string& subject,
                            const std::string& text) -> ShareSheet::Pending {
    const int share = StartShare(file.c_str(), file.filename().c_str(), subject.c_str(), text.c_str());
    if (share == 0) {
      Debug::Log("Cannot offer " + file.string() + " as a download: it cannot be read");
      return ShareSheet::Known({false, "the picture could not be read"});
    }
    if (share < 0) {
      Debug::Log("Offered " + file.filename().string() + " as a download");
      return ShareSheet::Known({true, "saved to your downloads"});
    }
    Debug::Log("Handed " + file.filename().string() + " to the share sheet");
    return [share]() -> std::optional<ShareOutcome> {
      switch (ShareAnswer(share)) {
        case kShared:
          return ShareOutcome{true, "shared"};
        case kDismissed:
          return ShareOutcome{false, "sharing was cancelled"};
        case kDownloaded:
          Debug::Log("Offered the picture as a download");
          return ShareOutcome{true, "saved to your downloads"};
        default:
          return std::nullopt;
      }
    };
  });
}
