#pragma once

class Animator;
class ColorChanger;
class GameObject;
class GpgsScript;
class LeaderboardPanel;
struct Popup;
class Scene;
class SkinPicker;
class Transform;
class TrailSkinPicker;
class UIManager;
struct Vector2;

// The builders of the menu's pages and pop-ups, each filling in the conductor's fields it owns.
namespace menu {

// The game services' component and the leaderboard's view of them, which opens its pop-up on the
// menu's animator. They stand outside the pop-up, which sleeps while it is hidden.
struct GameServicesParts {
  GpgsScript& gpgs;
  LeaderboardPanel& panel;
};
GameServicesParts BuildGameServices(Scene& scene, Transform& canvas, UIManager& ui, Animator& menu);

// The pages that slide in for one another; each builder returns its page.
struct Pages {
  GameObject& home;
  GameObject& shop;
  GameObject& upgrades;
};

void BuildWalletBar(Scene& scene, Transform& canvas, UIManager& ui);
// Its Ranks button opens the leaderboard through the game services.
GameObject& BuildHomePage(Scene& scene, Transform& canvas, UIManager& ui, GpgsScript& services);
void BuildOptions(Scene& scene, Transform& canvas, UIManager& ui);
// The ship shown on the home page and in the shop, with its own animator, and what the shop's
// cards choose with.
struct ShipPreview {
  SkinPicker& skins;
  TrailSkinPicker& trails;
  ColorChanger& colours;
};
ShipPreview BuildShipPreview(Scene& scene, UIManager& ui);
GameObject& BuildShopPage(Scene& scene, Transform& canvas, UIManager& ui, const ShipPreview& preview);
GameObject& BuildUpgradesPage(Scene& scene, Transform& canvas, UIManager& ui);
// The comeback reminders, with their texts from assets/lists/reminders.txt.
void BuildNotificationHandler(Scene& scene, UIManager& ui);

// What the pop-ups' builders fill in or hand their buttons: the conductor, its animator and the game
// services.
struct PopupParts {
  UIManager& ui;
  Animator& menu;
  const GameServicesParts& services;
};
// The pop-ups over the pages, each with its show and hide states on the conductor's animator; the
// list of them is in setup/MenuPopups.cpp.
void BuildPopups(Scene& scene, Transform& canvas, const PopupParts& parts);
// The leaderboard's pop-up, which the game services' view fills.
void BuildLeaderboard(Scene& scene, const Popup& board, Vector2 card, const PopupParts& parts);

// The named states of the conductor's animator.
void AddMenuStates(Animator& anim, const Pages& pages);

}  // namespace menu
