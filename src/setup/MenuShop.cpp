/*
 * Builds the ship preview and the shop page that dresses it. The preview has to come first,
 * because the page's cards and swatches call the pickers and the colour changer it returns. Cards
 * are made in the order of the shop's list, each buying through its own SkinShower and selecting
 * through the picker of its kind; one list of colours fills both colour panels. The tabs fold the
 * parts not chosen, and the finished page is left inactive, one screen width to the right of the
 * middle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "menu/ColorChanger.h"
#include "menu/ColorCheckAvailabilty.h"
#include "menu/SkinPicker.h"
#include "menu/SkinShower.h"
#include "menu/TrailSkinPicker.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "run/Keys.h"
#include "setup/Look.h"
#include "setup/MenuCatalogue.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/ShipLooks.h"
#include "setup/Widgets.h"
#include "ship/LookNames.h"
#include "ship/TrailDrift.h"

namespace menu {

namespace {

// The tabs are 100 high, so their lower edge is at 150 and leaves 30 above the content's top.
constexpr float kTabsY = 200;
constexpr float kContentTop = 120;
constexpr Color kPanelInk = look::kSecondaryText;

// The ship preview stands on the home page, and higher and smaller in the shop.
constexpr Vector2 kHomeSpot{0, -0.1f};
constexpr float kHomeScale = 1.7f;
constexpr Vector2 kShopSpot{0, 2.35f};
constexpr float kShopScale = 1.3f;
constexpr float kPreviewMove = 0.45f;
constexpr float kShipSize = 0.95f;  // world units, before the preview's scale

// The ship glides to a spot from wherever it stands: the pages may send it on its way from home, from
// the shop, or halfway between the two.
AnimState MovePreview(const char* name, Vector2 to, float toScale) {
  // Only height and scale are moved, which is enough while both spots have x 0; a spot off the
  // middle would need a track for x too. Both keys hold the goal, since the start is taken from
  // the ship itself.
  return {name,
          kPreviewMove,
          false,
          {},
          {{"", AnimProperty::PositionY, {{0, to.y}, {kPreviewMove, to.y}}, Ease::InOutCubic, true},
           {"", AnimProperty::Scale, {{0, toScale}, {kPreviewMove, toScale}}, Ease::InOutCubic, true}},
          {}};
}

// The ship's three layers on a card, in the default colours.
void ShipPicture(Scene& scene, Transform& card, size_t skin, Vector2 at, float size) {
  // The skin indexes the three lists directly, so it has to be a valid index in each of them.
  MakeImage(scene, "Primary", card, kMiddle, at, {size, size}, ship_looks::Part1Sprites()[skin].name,
            look::kShipPrimary);
  MakeImage(scene, "Secondary", card, kMiddle, at, {size, size}, ship_looks::Part2Sprites()[skin].name,
            look::kShipSecondary);
  MakeImage(scene, "Details", card, kMiddle, at, {size, size}, ship_looks::UntouchableSprites()[skin].name);
}

// References into a finished card, which the scene owns. The page passes the selection frame on to
// the picker for that kind of card.
struct CardParts {
  SkinShower& shower;
  Image& selected;
};

// A card of the shop: its name, its picture, an owned mark, and a buy or a select button in the same
// place. The starting card is owned from the start: the scene shows it so.
CardParts ShopCard(Scene& scene, Transform& parent, const ShopItem& item, Vector2 at, Vector2 size,
                   UIManager& ui, std::function<void()> select) {
  GameObject& card =
      MakeRect(scene, (item.isTrail ? "Trail " : "Ship ") + item.name, parent, kMiddle, at, size);
  MakeImage(scene, "Back", card.transform(), kMiddle, {0, 0}, size, "card");
  SkinShower& shower = card.AddComponent<SkinShower>();
  shower.skinPrice = item.price;
  // The shower knows the card by its display name, while the pickers and the ship's picture go by
  // item.name; the two are not interchangeable.
  shower.skinName = item.displayName;
  shower.isSkinTrail = item.isTrail;
  shower.isPriceDiamond = item.inDiamonds;
  shower.diamondSprite = {"diamond"};
  shower.uiManagerScript = ui;

  Label& name =
      MakeLabel(scene, "Name", card.transform(), kMiddle, {0, size.y / 2 - 72}, {size.x - 20, 56}, 42);
  shower.skinNameTxt = name;
  if (item.isTrail) {
    // The look's colour is made opaque for the card, whatever alpha the trail itself has.
    Image& picture = MakeImage(scene, "Picture", card.transform(), kMiddle, {0, 40}, {size.x - 50, 110},
                               item.look.texture.name, item.look.color.WithAlpha(1));
    // The texture is stretched over the whole strip, 250 by 110 on a card 300 wide, instead of
    // keeping its own shape.
    picture.preserveAspect = false;
  } else {
    // A name that SkinIndex does not know falls back to the first ship's picture.
    ShipPicture(scene, card.transform(), static_cast<size_t>(SkinIndex(item.name).value_or(0)), {0, 40},
                size.x * 0.62f);
  }

  GameObject& owned =
      MakeImage(scene, "Owned", card.transform(), {1, 1}, {-28, -28}, {38, 38}, "icon_check").gameObject();
  shower.selectSkinImg = owned;

  constexpr Vector2 kButton{200, 90};
  // On a card 450 high this is y -155, so the button's lower edge stays 25 above the card's. Buy
  // and select both stand here, so one of them has to be inactive.
  const Vector2 buttonAt{0, -size.y / 2 + 70};
  Button& buy = MakeButton(scene, "Buy", card.transform(), kMiddle, buttonAt, kButton, "button_buy",
                           [&shower] { shower.BuySkin(); });
  Image& currency = MakeImage(scene, "Currency", buy.transform(), {0, 0.5f}, {38, 0}, {46, 46}, "coin");
  shower.coin_diamondImg = currency;
  Label& price = MakeLabel(scene, "Price", buy.transform(), kMiddle, {26, -2}, {130, 80}, 38);
  shower.skinPriceTxt = price;
  shower.BuySkinBtn = buy.gameObject();
  // The handler is moved into the button, so `select` must not be used after this.
  Button& use = WordButton(scene, "Select", card.transform(), buttonAt, kButton, "USE", std::move(select));
  shower.selectSkinBtn = use.gameObject();

  Image& selected = MakeImage(scene, "Selected", card.transform(), kMiddle, {0, 0}, size, "card_selected");
  // The frame is switched by its image and not by its object, which stays active.
  selected.SetEnabled(false);

  // The starting ship and the starting trail go by the same display name, so the trail gets a
  // caption of its own. Here the buy button goes and the owned mark stays; the other cards start
  // the opposite way, with the buy button alone.
  if (item.displayName == SkinShower::kStartingCard) {
    name.text = item.isTrail ? "Glow" : std::string(SkinShower::kStartingCard);
    buy.gameObject().SetActive(false);
  } else {
    owned.SetActive(false);
    use.gameObject().SetActive(false);
  }
  return {shower, selected};
}

void BuildHeader(Scene& scene, Transform& page, UIManager& ui, const char* title,
                 std::function<void()> back) {
  IconButton(scene, "Back", page, kMiddle, kHeaderBack, kHeaderButton, "icon_back", std::move(back));
  MakeLabel(scene, "Title", page, kMiddle, {0, kHeaderY}, {560, 110}, 80).text = title;
  (void)ui;
}

// The colour buttons of one panel: each named by its code, tinted in it, with its selection mark as
// its first child and, on a locked colour, the lock that explains the quest.
void ColourPanel(Scene& scene, Transform& parent, const char* name, const char* caption, float top,
                 const std::vector<ColourOffer>& offers, UIManager& ui, GameObject*& panelOut,
                 std::function<void()> choose) {
  // The panel is 340 high and its middle lies 170 below `top`, so `top` is its upper edge.
  GameObject& panel = MakeRect(scene, name, parent, kMiddle, {0, top - 170}, {look::kReferenceWidth, 340});
  panelOut = &panel;
  Label& text = MakeLabel(scene, "Caption", panel.transform(), {0, 1}, {300, -30}, {520, 60}, 44, kPanelInk);
  text.alignment = TextAlign::Left;
  text.text = caption;
  constexpr float kSwatch = 98;
  // Ten swatches of 98 with gaps of 4 take 1016 in width. The grid's top edge is half a swatch
  // above 40, which puts the first row's middle at 40.
  const layout::Grid swatches{
      static_cast<int>(offers.size()), 10, {kSwatch, kSwatch}, {4, 8}, 40 + kSwatch / 2, false};
  for (size_t i = 0; i < offers.size(); ++i) {
    const ColourOffer& offer = offers[i];
    const Vector2 at = swatches.At(static_cast<int>(i));
    // The swatches of a panel share one handler that carries no colour; what tells them apart is
    // the object's name, the colour code, so it must not be decorated.
    Button& swatch =
        MakeButton(scene, offer.code, panel.transform(), kMiddle, at, {kSwatch, kSwatch}, "swatch", choose);
    Image& face = *swatch.GetComponent<Image>();
    // The list keeps its codes without the #. The result is dereferenced at once, so a code has to
    // be one that parses.
    face.color = *ColorUtility::ParseHtmlString("#" + offer.code);
    // Made before the lock, which keeps it the swatch's first child.
    Image& mark =
        MakeImage(scene, "Mark", swatch.transform(), kMiddle, {0, 0}, {kSwatch, kSwatch}, "swatch_ring");
    mark.SetEnabled(false);
    if (offer.free) continue;
    // Only the button is disabled: the object stays active, so the colour can still be seen under
    // the lock.
    swatch.SetEnabled(false);
    // A dark veil over the colour with a padlock on it: it reads on light and dark colours alike.
    Button& lock =
        MakeButton(scene, "Lock", swatch.transform(), kMiddle, {0, 0}, {kSwatch, kSwatch}, "swatch", {});
    lock.GetComponent<Image>()->color = look::kNight.WithAlpha(0.6f);
    MakeImage(scene, "Padlock", lock.transform(), kMiddle, {0, 0}, {kSwatch * 0.42f, kSwatch * 0.42f},
              "icon_lock");
    auto& check = lock.gameObject().AddComponent<ColorCheckAvailabilty>();
    check.uiManScript = ui;
    check.lockBtn = lock;
    check.colorSelectBtnl = swatch;
    check.btnColor = face;
    if (offer.link) check.link = UIManager::StorePageAddress();
    // Set only now because it needs the check, which is added to the lock after the button is
    // made. Quest and link are copied, as the list of offers is gone once the page is built.
    lock.onClick = [&check, quest = offer.quest, link = offer.link] {
      if (link) {
        check.ShowQuestLinkMsgToUnlockColor(quest);
      } else {
        check.ShowQuestMsgToUnlockColor(quest);
      }
    };
  }
}

// Three tabs over the shop's content; the one shown is lit. The others fold to nothing rather than
// leave the scene, so that their buttons (the colours' marks above all) are ready whenever they show.
void BuildTabs(Scene& scene, Transform& page, const std::vector<GameObject*>& contents) {
  // The captions go by position: contents must hold the ships, the trails and the colours in this
  // order, and three of them, since the faces are indexed along with them.
  const char* kNames[] = {"SHIPS", "TRAILS", "COLOURS"};
  GameObject& tabs = MakeRect(scene, "Tabs", page, kMiddle, {0, kTabsY}, {look::kReferenceWidth, 100});
  std::vector<Ref<Image>> faces;
  std::vector<Ref<GameObject>> shown(contents.begin(), contents.end());
  std::vector<Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    Button& tab =
        WordButton(scene, kNames[i], tabs.transform(), {RowX(i, 3, 300, 20), 0}, {300, 96}, kNames[i], {});
    faces.emplace_back(tab.GetComponent<Image>());
    buttons.push_back(&tab);
  }
  // The handlers outlive this function, so they hold their own copies of the two lists. The
  // references are tested before use, which lets a press pass over an object that no longer
  // exists.
  const auto show = [faces, shown](size_t chosen) {
    for (size_t k = 0; k < shown.size(); ++k) {
      if (shown[k]) shown[k]->transform().SetLocalScale(k == chosen ? Vector2{1, 1} : Vector2{0, 0});
      if (faces[k]) faces[k]->color = k == chosen ? Color::White() : Color::White().WithAlpha(0.35f);
    }
  };
  // The handlers are set after the loop that makes the buttons, because `show` copies the list of
  // faces and needs it complete.
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->onClick = [show, i] { show(i); };
  show(0);
}

}  // namespace

ShipPreview BuildShipPreview(Scene& scene, UIManager& ui) {
  GameObject& preview = scene.CreateObject("ShipPreview");
  // Set by hand to the same values the return state ends on, so the ship stands right before any
  // state has played.
  preview.transform().SetPosition(kHomeSpot);
  preview.transform().SetLocalScale({kHomeScale, kHomeScale});
  Animator& moves = preview.AddComponent<Animator>();
  // These names are what has to be passed to Play, so their spelling counts as it is.
  moves.AddState(MovePreview("PlayerAnimationr", kShopSpot, kShopScale));
  moves.AddState(MovePreview("PlayerLeaveShopToMenuReturn", kHomeSpot, kHomeScale));
  ui.playerAnimatior = moves;

  // The ship floats gently on its own, whatever the pages do.
  GameObject& bob = scene.CreateObject("Bob", &preview.transform());
  // A second animator on a child: the glide and the float both drive a Y position, and on one
  // object they would overwrite each other.
  Animator& floating = bob.AddComponent<Animator>();
  // The last key equals the first, so the loop closes without a jump. The child is scaled with the
  // preview: at home 0.06 becomes 0.06 * 1.7 = 0.102 world units.
  AnimState hover{"Hover",
                  2.4f,
                  true,
                  {},
                  {{"", AnimProperty::PositionY, {{0, 0}, {1.2f, 0.06f}, {2.4f, 0}}, Ease::InOutCubic}},
                  {}};
  floating.AddState(std::move(hover));
  floating.defaultState = "Hover";

  const std::vector<TrailLook> trailLooks = ship_looks::TrailLooks();
  TrailRenderer& trail = bob.AddComponent<TrailRenderer>();
  // Starts with the first look; at() throws if the list of looks is empty.
  trail.material = trailLooks.at(0).material;
  // Worked out for the ship as it stands on the home page, 0.95 * 1.7 = 1.615 world units; the
  // picker below gets widths for the same size.
  trail.widthMultiplier = ship_looks::TrailWidths(kShipSize * kHomeScale)[0];
  trail.time = 0.45f;
  trail.sortingOrder = kPreviewOrder;
  bob.AddComponent<TrailDrift>();

  const auto sprite = [&](const char* name, const Sprite& picture, float size, Color tint,
                          int order) -> SpriteRenderer& {
    SpriteRenderer& s = scene.CreateObject(name, &bob.transform()).AddComponent<SpriteRenderer>();
    s.sprite = picture;
    s.size = {size, size};
    s.color = tint;
    s.sortingOrder = order;
    return s;
  };
  // From back to front the orders are trail 20, glow 21, primary 22, secondary 23 and details 24.
  // They all stay under the upgrades page at 30.
  sprite("Glow", {"ship_glow"}, kShipSize * 1.6f, Color{0.75f, 0.8f, 1, 0.28f}, kPreviewOrder + 1);
  // The ship starts as the first skin but already in the stored colours, or in the defaults given
  // here. Details stay white, so that layer keeps the colours of its picture.
  SpriteRenderer& primary = sprite("Primary", ship_looks::Part1Sprites()[0], kShipSize,
                                   StoredColor(Keys::PRIMARY_COLOR, kDefaultPrimaryColor), kPreviewOrder + 2);
  SpriteRenderer& secondary =
      sprite("Secondary", ship_looks::Part2Sprites()[0], kShipSize,
             StoredColor(Keys::SECONDARY_COLOR, kDefaultSecondaryColor), kPreviewOrder + 3);
  SpriteRenderer& details =
      sprite("Details", ship_looks::UntouchableSprites()[0], kShipSize, Color::White(), kPreviewOrder + 4);

  SkinPicker& skins = preview.AddComponent<SkinPicker>();
  skins.part1Sprites = ship_looks::Part1Sprites();
  skins.part2Sprites = ship_looks::Part2Sprites();
  skins.untoutchAbleSprites = ship_looks::UntouchableSprites();
  skins.playerSamplePart1Sprite = primary;
  skins.playerSamplePart2Sprite = secondary;
  skins.playerSampleuntoutchAbleSprites = details;
  TrailSkinPicker& trails = preview.AddComponent<TrailSkinPicker>();
  trails.trailsMat = trailLooks;
  trails.skinThicknessLevel = ship_looks::TrailWidths(kShipSize * kHomeScale);
  trails.trailRend = trail;
  // It works on the same two renderers as the skin picker, so replacing a renderer means updating
  // both components.
  ColorChanger& colours = preview.AddComponent<ColorChanger>();
  colours.playerPrimColSprite = primary;
  colours.playerSecColSprite = secondary;
  ui.colChangeScript = colours;
  return {skins, trails, colours};
}

GameObject& BuildShopPage(Scene& scene, Transform& canvas, UIManager& ui, const ShipPreview& preview) {
  // Stands one page width to the right of the middle, out of view, until it is slid in.
  GameObject& page = MakeRect(scene, "Shop", canvas, kMiddle, {look::kReferenceWidth, 0},
                              {look::kReferenceWidth, look::kReferenceHeight});
  page.AddComponent<Canvas>().sortingOrder = kPagesOrder;
  MakeImage(scene, "Back", page.transform(), kMiddle, {0, -240}, {1040, 1240}, "panel_sheet");
  BuildHeader(scene, page.transform(), ui, "SHOP", [&ui] { ui.ReturnButtonFromShopToMenu(); });
  // The corner button is at x 440; one place to its left is 440 - 120 - 20 = 300.
  IconButton(scene, "ToUpgrades", page.transform(), kMiddle, HeaderRight(1), kHeaderButton, "icon_upgrade",
             [&ui] { ui.ShopToUpgradeMenuButton(); });
  IconButton(scene, "ToCoinsShop", page.transform(), kMiddle, HeaderRight(0), kHeaderButton,
             "icon_coins_plus", [&ui] { ui.ShopToCoinsShopPanl(); });

  SkinPicker& skins = preview.skins;
  TrailSkinPicker& trails = preview.trails;
  // The three holders sit at the page's middle, so positions inside them read as positions on the
  // page.
  GameObject& ships =
      MakeRect(scene, "Ships", page.transform(), kMiddle, {0, 0}, {look::kReferenceWidth, 10});
  GameObject& trailCards =
      MakeRect(scene, "Trails", page.transform(), kMiddle, {0, 0}, {look::kReferenceWidth, 10});
  const std::vector<ShopItem> items = ReadShop();
  // The grids need their number of cards before the first one is placed, so the list is counted by
  // kind beforehand.
  const auto countOf = [&items](bool trail) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [trail](const ShopItem& i) { return i.isTrail == trail; }));
  };
  // Ships four a row, filling the rows from the left; trails three a row, a short row in the middle.
  const layout::Grid shipGrid{countOf(false), 4, {240, 450}, {18, 24}, kContentTop, false};
  const layout::Grid trailGrid{countOf(true), 3, {300, 450}, {20, 24}, kContentTop};
  // Counted apart because the list may mix the kinds: a card's place depends on how many of its
  // own kind came before it.
  int shipIndex = 0, trailIndex = 0;
  for (const ShopItem& item : items) {
    if (item.isTrail) {
      // The name is copied into the handler because the items go away with this function, while
      // the picker is a component of the preview and is held by reference.
      CardParts parts =
          ShopCard(scene, trailCards.transform(), item, trailGrid.At(trailIndex++), trailGrid.cell, ui,
                   [&trails, name = item.name] { trails.SelectSkin(name); });
      // Frames are added in card order, so index n is the frame of the n-th trail in the list; the
      // ships' frames follow the same rule.
      trails.selectedImgs.emplace_back(&parts.selected);
    } else {
      CardParts parts = ShopCard(scene, ships.transform(), item, shipGrid.At(shipIndex++), shipGrid.cell, ui,
                                 [&skins, name = item.name] { skins.SelectSkin(name); });
      skins.selectedImgs.emplace_back(&parts.selected);
    }
  }

  GameObject& colourPanels =
      MakeRect(scene, "Colours", page.transform(), kMiddle, {0, 0}, {look::kReferenceWidth, 10});
  ColorChanger& colours = preview.colours;
  const auto offers = ReadColours();
  // ColourPanel fills these in through its reference parameter, so both are set by the time they
  // are dereferenced below.
  GameObject* primary = nullptr;
  GameObject* secondary = nullptr;
  ColourPanel(scene, colourPanels.transform(), "PrimaryColours", "MAIN COLOUR", kContentTop, offers, ui,
              primary, [&colours] { colours.ChangePrimaryColor(true); });
  // The first panel reaches from 120 down to -220 and this one starts at -280, which leaves a gap
  // of 60.
  ColourPanel(scene, colourPanels.transform(), "SecondaryColours", "SECOND COLOUR", kContentTop - 400, offers,
              ui, secondary, [&colours] { colours.ChangeSecondaryColor(true); });
  colours.primColorPanel = *primary;
  colours.seconColorPanel = *secondary;

  // The order has to match the captions in BuildTabs.
  BuildTabs(scene, page.transform(), {&ships, &trailCards, &colourPanels});
  page.SetActive(false);
  return page;
}

}  // namespace menu
