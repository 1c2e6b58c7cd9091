#include "platform/web/web_share.h"

#include <emscripten.h>

#include "platform/os/log.h"
#include "platform/os/share.h"

namespace {

// Hands the file's bytes to the browser as a download and the text to the clipboard; the clipboard
// answers later, and its refusal (no permission, no focus) is only logged: the picture is the share.
// clang-format off
EM_JS(int, OfferDownload, (const char* path, const char* name, const char* clip), {
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    return 0;
  }
  const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
  const link = document.createElement('a');
  link.href = url;
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  const text = UTF8ToString(clip);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch((e) => console.log('Clipboard unavailable: ' + e));
  } else {
    console.log('Clipboard unavailable: this page has no clipboard access');
  }
  return 1;
});
// clang-format on

}  // namespace

void InstallWebShareSheet() {
  ShareSheet::SetHandler([](const std::filesystem::path& file, const std::string& subject,
                            const std::string& text) -> ShareSheet::Pending {
    const std::string clip = subject + "\n" + text;
    if (!OfferDownload(file.c_str(), file.filename().c_str(), clip.c_str())) {
      Debug::Log("Cannot offer " + file.string() + " as a download: it cannot be read");
      return ShareSheet::Known({false, "the picture could not be read"});
    }
    Debug::Log("Offered " + file.filename().string() + " as a download");
    return ShareSheet::Known({true, "saved to your downloads"});
  });
}
