// What the browser cannot do: it has no desktop notification server to show reminders and no
// sockets to reach a Redis server. The game says so once when it starts; these only answer plainly
// should anything ask.
#include "platform/os/log.h"
#include "platform/services/desktop_notify.h"
#include "platform/services/leaderboard_board.h"

namespace {

constexpr const char* kNoSharedBoard = "the shared leaderboard is a desktop feature";

class UnavailableBoard : public LeaderboardBoard {
 public:
  explicit UnavailableBoard(ServerAddress server) : server_(std::move(server)) {}
  Failure SignIn() override { return kNoSharedBoard; }
  Failure Report(const std::string&, const std::string&, int64_t, const Periods&) override {
    return kNoSharedBoard;
  }
  Failure Load(const std::string&, const std::string&, const std::string&, int, LeaderboardPage&) override {
    return kNoSharedBoard;
  }
  std::string Describe() const override {
    return "the shared board at " + server_.Text() + " (desktop only)";
  }

 private:
  ServerAddress server_;
};

}  // namespace

// A browser never gets a desktop, so what is due is spent rather than kept for one.
int ShowOnDesktop(const std::vector<ScheduledReminder>& due, const std::filesystem::path&,
                  std::vector<ScheduledReminder>&) {
  Debug::Log(std::to_string(due.size()) + " reminders due, not shown: reminders are a desktop feature");
  return 0;
}

std::unique_ptr<LeaderboardBoard> MakeSharedBoard(const ServerAddress& server) {
  return std::make_unique<UnavailableBoard>(server);
}
