// Loaded with LD_PRELOAD into a program under test, in place of the password database: the user's
// entry has FAKE_PASSWD_HOME as its home folder, and without that variable the user has no entry.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

char gName[] = "player";
char gNothing[] = "";

bool Fill(uid_t uid, passwd* entry, char* buffer, size_t size) {
  const char* home = std::getenv("FAKE_PASSWD_HOME");
  if (!home || !*home || uid != getuid()) return false;
  const size_t length = std::strlen(home) + 1;
  if (length > size) return false;
  std::memcpy(buffer, home, length);
  *entry = passwd{gName, gNothing, uid, getgid(), gNothing, buffer, gNothing};
  return true;
}

}  // namespace

extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
  *result = Fill(uid, entry, buffer, size) ? entry : nullptr;
  return 0;
}

extern "C" passwd* getpwuid(uid_t uid) {
  static passwd entry;
  static char buffer[4096];
  return Fill(uid, &entry, buffer, sizeof buffer) ? &entry : nullptr;
}
