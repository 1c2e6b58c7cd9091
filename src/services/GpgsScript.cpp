/*
 * Connects the game to the game services: sign-in, score reports, the leaderboard view and
 * sign-out. Each request hands over a callback that logs the outcome. Here only the callbacks of
 * sign-in and sign-out change isConnected, which is static and so shared by every instance, as is
 * isOnAppLaunch.
 */
#include "services/GpgsScript.h"

#include <string>

#include "menu/UIManager.h"
#include "platform/os/log.h"

namespace {

std::string Gid() { return GpgsScript::GLOBAL_LEADERBOARD_ID; }

}  // namespace

void GpgsScript::Start() {
  if (!isConnected && isOnAppLaunch) LogIn(false);
}

void GpgsScript::LogIn(bool isLeaderBoard) {
  // The menu may be gone by the time the answer comes: the alert is shown only if its conductor stands.
  GameServices::SignIn([ui = uiMan, isLeaderBoard](bool success, const std::string& error) {
    if (!success) {
      // Only a sign-in caused by opening the leaderboard raises the alert; the one at launch
      // passes false and fails with a log line alone.
      if (isLeaderBoard && ui)
        ui->ShowAlertMsg("Failed to connect", "Check your connection and try again", false);
      Debug::Log("Sign-In Failed with error " + error);
      return;
    }
    Debug::Log("Sign-In Successfully");
    Debug::Log("Local User Details : " + GameServices::LocalPlayerDescription());
    isConnected = true;
  });
  // Cleared as soon as the request is made, whatever its answer, so a later Start, as when the
  // scene is loaded again, does not sign in by itself.
  isOnAppLaunch = false;
}

void GpgsScript::OnShowLeaderBoard() {
  if (!isConnected) LogIn(true);
  GameServices::ShowLeaderboard(Gid(), TIME_SCOPE, [](const std::string& error) {
    Debug::Log("Leaderboard view dismissed.");
    Debug::Log("Error= " + error + ".");
  });
}

void GpgsScript::addScoreLeaderBoard(int points) {
  GameServices::ReportScore(Gid(), points, [points](bool success, const std::string& error) {
    if (success) {
      Debug::Log("Request to report score to leaderboard with GID= " + Gid() + " finished successfully.");
      Debug::Log("New score= " + std::to_string(points) + ".");
    } else {
      Debug::Log("Request to report score to leaderboard with GID= " + Gid() + " failed.");
      Debug::Log("Error= " + error + ".");
    }
  });
}

void GpgsScript::OnLogOut() {
  GameServices::SignOut([](bool success, const std::string& error) {
    if (success) {
      isConnected = false;
      Debug::Log("Local user is signed out successfully!");
    } else {
      Debug::Log("Request to signout local user failed.");
      Debug::Log("Error= " + error + ".");
    }
  });
}
