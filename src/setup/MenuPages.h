#pragma once

class Animator;
class GameObject;
class Scene;
class Transform;
class UIManager;

// The builders of the menu's pages and pop-ups, each filling in the conductor's fields it owns.
namespace menu {

void BuildWalletBar(Scene& scene, Transform& canvas, UIManager& ui);
void BuildHomePage(Scene& scene, Transform& canvas, UIManager& ui);
void BuildOptions(Scene& scene, Transform& canvas, UIManager& ui);
// The ship shown on the home page and in the shop, with its own animator.
GameObject& BuildShipPreview(Scene& scene, UIManager& ui);
void BuildShopPage(Scene& scene, Transform& canvas, UIManager& ui, GameObject& preview);
void BuildUpgradesPage(Scene& scene, Transform& canvas, UIManager& ui);
void BuildAlerts(Scene& scene, Transform& popups, UIManager& ui);
void BuildDailyReward(Scene& scene, Transform& popups, UIManager& ui);
void BuildCredits(Scene& scene, Transform& popups, UIManager& ui);
void BuildCoinsShop(Scene& scene, Transform& popups, UIManager& ui);
// The comeback reminders, with their texts from assets/lists/reminders.txt.
void BuildNotificationHandler(Scene& scene, UIManager& ui);
// The leaderboard's pop-up and the game services' component, bound to the home page's button.
void BuildLeaderboard(Scene& scene, Transform& canvas, Transform& popups, UIManager& ui);

// The named states of the conductor's animator.
void AddMenuStates(Animator& anim, Transform& canvas);

}  // namespace menu
