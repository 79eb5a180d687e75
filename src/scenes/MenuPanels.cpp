// The main menu's own panels: the main panel with its offers and links, the store, the
// settings, the small notices (quit, not enough coins, rate us, welcome) and the loading overlay.
#include <string>

#include "menu/SettingsMenu.h"
#include "menu/loading/FakeLoadingPanel.h"
#include "menu/ui/ChangeAllText.h"
#include "menu/ui/DisableMe.h"
#include "menu/ui/GlossTimeScript.h"
#include "menu/ui/OnEnableKillThis.h"
#include "menu/ui/UI_SlideIn.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/tween/UiTweens.h"
#include "scenes/MenuAddresses.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiKit.h"

namespace menuscene {

namespace {

using eng::Object;
using eng::Vec2;

// A button bound to an operation of the menu controller.
eng::Button& menuButton(const Build& b, Object& parent, const std::string& name, Vec2 centre, Vec2 size,
                        const std::string& caption, eng::Color c, const std::string& operation,
                        eng::Value argument = {}) {
  return kit::opButton(parent, name, centre, size, caption, c, menuObject(b), "MainManager", operation,
                       std::move(argument));
}

template <typename F>
void forEachButton(Object& o, const F& f) {
  if (auto* button = o.get<eng::Button>()) f(*button);
  for (const auto& child : o.children()) forEachButton(*child, f);
}

// A control that asks for a rewarded video; MenuVideos.cpp binds it to its request.
Object& videoOffer(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& caption,
                   eng::Color c) {
  return kit::button(parent, name, centre, size, caption, c).object();
}

std::string part0Font(const Object& title) {
  const eng::Text* name = title.children().empty() ? nullptr : title.children()[0]->get<eng::Text>();
  return name ? name->font : std::string();
}

// A centred dialog over a shade, on the kit's card with its title bar; the card slides in
// from `from` whenever it shows.
Object& dialog(Object& parent, const std::string& name, const std::string& title, Vec2 size, SlideType from) {
  Object& shade = kit::stretched(parent, name);
  kit::paint(shade, kit::kShade);
  shade.add<eng::FocusGroup>();
  Object& card = kit::card(shade, size);
  kit::cardTitle(card, title, size);
  auto& slide = card.add<UI_SlideIn>();
  slide.slideType = from;
  slide.smooth = 0.3f;
  shade.setActive(false);
  return shade;
}

Object& card(Object& shade) { return *shade.child("Card"); }

void buildOffers(const Build& b, Object& panel) {
  // Room under the first two for their "VIDEOS WATCHED" counters; the last ends above the row
  // of STORE and SETTINGS, which it meets on a narrow screen.
  Object& column = kit::element(panel, "Offers", {-525, 60}, {210, 360});
  kit::pin(column, {0, 0.5f});
  kit::label(column, "Caption", {0, 185}, {230, 36}, "OFFERS", 24);
  b.menu.lvlBtn = &videoOffer(column, "lvlBtn", {0, 130}, {200, 62}, "ALL LEVELS", kit::kCalm);
  b.menu.busBtn = &videoOffer(column, "busBtn", {0, 40}, {200, 62}, "ALL BUSES", kit::kCalm);
  b.menu.adBtn = &videoOffer(column, "adBtn", {0, -50}, {200, 62}, "NO ADS", kit::kDanger);
  b.menu.allBtn = &videoOffer(column, "allBtn", {0, -125}, {200, 62}, "UNLOCK ALL", kit::kAction);
}

void buildLinks(const Build& b, Object& panel) {
  Object& row = kit::element(panel, "MoreTitles", {0, -300}, {900, 70});
  kit::label(row, "Caption", {-370, 0}, {160, 40}, "OUR GAMES", 20);
  const char* titles[] = {"CITY TAXI", "CARGO TRUCK", "SCHOOL BUS", "COACH TOUR"};
  for (int i = 0; i < 4; ++i)
    menuButton(b, row, "OtherTitle" + std::to_string(i + 1), {-180.0f + 150.0f * i, 0}, {140, 52}, titles[i],
               kit::kQuiet, "OtherTitle" + std::to_string(i + 1));
  kit::pin(menuButton(b, panel, "PrivacyButton", {540, -320}, {170, 44}, "PRIVACY", kit::kQuiet, "OpenPrivacyPolicy").object(),
           {1, 0});
}

}  // namespace

void buildMainPanel(const Build& b) {
  applyMenuAddresses(b.menu);
  Object& panel = kit::stretched(b.canvas, "MainPanel");
  kit::paint(panel, kit::kNight);
  panel.add<eng::FocusGroup>();
  Object& title = kit::gameTitle(panel, {0, 205});
  title.add<GlossTimeScript>();  // the shine that sweeps the title
  // The title keeps the game's display font, whatever the labels were made with.
  auto& font = title.add<ChangeAllText>();
  for (const auto& part : title.children()) font.Texts.push_back(part->get<eng::Text>());
  font.newFont = part0Font(title);
  // The coins sit beside EXIT: the small banner's corner is the top right.
  eng::Text& coins = kit::coinBadge(panel, "Coins", {-360, 310});
  kit::pin(*coins.object().parent(), {0, 1});
  b.menu.coinsText.push_back(&coins);

  menuButton(b, panel, "PlayButton", {0, 20}, {380, 120}, "PLAY", kit::kPlay, "ShowGaragePanel", true)
      .object().child("Label")->get<eng::Text>()->setFontSize(56);
  menuButton(b, panel, "StoreButton", {-300, -130}, {190, 70}, "STORE", kit::kGold, "ShowStorePanel", true);
  menuButton(b, panel, "SettingsButton", {-100, -130}, {190, 70}, "SETTINGS", kit::kCalm, "ShowSettingsPanel", true);
  menuButton(b, panel, "MoreGamesButton", {100, -130}, {190, 70}, "MORE GAMES", kit::kCalm, "MoreGames");
  menuButton(b, panel, "RateButton", {300, -130}, {190, 70}, "RATE US", kit::kCalm, "rateUsLink");
  // Escape on the bare main menu asks whether to leave, as the EXIT button does.
  eng::Button& quit = menuButton(b, panel, "QuitButton", {-560, 310}, {130, 56}, "EXIT", kit::kDanger, "ShowQuitPanel", true);
  kit::pin(quit.object(), {0, 1});
  kit::cancelWith(panel, quit);
  buildOffers(b, panel);
  buildLinks(b, panel);
  b.menu.MainPanel = &panel;
  panel.setActive(false);  // the menu entry shows it
}

void buildStorePanel(const Build& b) {
  Object& store = kit::panel(b.canvas, "StorePanel", kit::kBackdrop, "STORE");
  eng::Text& balance = kit::coinBadge(store, "Coins", {-505, 310});  // clear of the banner's corner
  kit::pin(*balance.object().parent(), {0, 1});
  b.menu.coinsText.push_back(&balance);
  const int coins[] = {200, 500, 700, 900, 1100, 1300};
  const int videos[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    const Vec2 centre{-330.0f + 220.0f * (i % 4), i < 4 ? 70.0f : -90.0f};
    Object& pack = kit::element(store, "gold" + std::to_string(i + 1), centre, {200, 140});
    kit::paint(pack, kit::kTile);
    // Under the pack's "VIDEOS WATCHED" counter (at the top, MenuVideos.cpp): coin, amount, offer.
    kit::paint(kit::element(pack, "Coin", {0, 24}, {40, 40}), kit::kGold, false).sprite = "circle";
    kit::label(pack, "Amount", {0, -14}, {190, 36}, std::to_string(coins[i]) + " COINS", 24);
    videoOffer(pack, "Watch", {0, -50}, {170, 36},
               "WATCH " + std::to_string(videos[i]) + (videos[i] == 1 ? " VIDEO" : " VIDEOS"), kit::kPlay);
  }
  videoOffer(store, "UnlockFullGame", {330, -90}, {200, 140}, "UNLOCK ALL", kit::kAction);
  kit::cancelWith(store, menuButton(b, store, "CloseButton", {0, -270}, {240, 70}, "BACK", kit::kQuiet, "CloseStore"));
  b.menu.StorePanel = &store;
  store.setActive(false);
}

// The same full settings panel as the driving scene's; here the control scheme is the menu's
// pair of tinted buttons, and closing goes through the menu's own panel operation.
void buildSettingsPanel(const Build& b) {
  const SettingsCard settings = buildSettingsCard(b.canvas, b.sound);
  const Vec2 at = settings.schemeAt;
  b.menu.arrow = menuButton(b, settings.card, "ArrowsButton", {at.x - 45, at.y}, {88, 40}, "ARROWS", kit::kInk, "arrows")
                     .object().get<eng::Image>();
  b.menu.stering = menuButton(b, settings.card, "SteeringButton", {at.x + 48, at.y}, {88, 40}, "WHEEL", kit::kInk, "steering")
                       .object().get<eng::Image>();
  for (eng::Image* image : {b.menu.arrow.get(), b.menu.stering.get()}) {
    image->object().child("Label")->get<eng::Text>()->setFontSize(18);
  }
  // The menu's settings buttons click as its sound switches always did.
  forEachButton(settings.card, [&](eng::Button& button) { button.onClick.bind(b.sound.object(), "SoundManager", "playClick"); });
  settings.menu.onClose.bind(menuObject(b), "MainManager", "ShowSettingsPanel", false);
  Object& panel = settings.menu.object();
  panel.get<eng::FocusGroup>()->cancel = &settings.back;
  b.menu.SettingsPanel = &panel;
}

void buildNotices(const Build& b) {
  Object& quit = dialog(b.canvas, "QuitPanel", "LEAVE THE DEPOT?", {560, 300}, SlideType::FromBottom);
  // STAY first, so it has the focus: Escape then Enter on the main menu does not quit.
  kit::cancelWith(quit, menuButton(b, card(quit), "NoButton", {120, -70}, kit::kButtonSize, "STAY", kit::kPlay, "ShowQuitPanel", false));
  menuButton(b, card(quit), "YesButton", {-120, -70}, kit::kButtonSize, "QUIT", kit::kDanger, "QuitGame");
  b.menu.QuitPanel = &quit;

  Object& poor = dialog(b.canvas, "NotEnoughCoinsPanel", "NOT ENOUGH COINS", {560, 300}, SlideType::FromBottom);
  kit::label(card(poor), "Hint", {0, 10}, {500, 40}, "Clear levels or visit the store for more coins.", 22);
  kit::cancelWith(poor, menuButton(b, card(poor), "OkButton", {0, -80}, kit::kButtonSize, "OK", kit::kPlay, "ShowNotEnoughCoinsPanel", false));
  // The notice goes away by itself too.
  auto& autoClose = poor.add<DisableMe>();
  autoClose.panel = &poor;
  autoClose.time = 4;
  b.menu.NotEnoughCoinsPanel = &poor;

  Object& rate = dialog(b.canvas, "RateUspanel", "ENJOYING THE RIDE?", {560, 300}, SlideType::FromBottom);
  menuButton(b, card(rate), "RateButton", {-120, -70}, kit::kButtonSize, "RATE 5 STARS", kit::kGold, "closeRateUsSTAR");
  kit::cancelWith(rate, menuButton(b, card(rate), "LaterButton", {120, -70}, kit::kButtonSize, "LATER", kit::kQuiet, "closeRateUs"));
  b.menu.RateUspanel = &rate;

  Object& welcome = dialog(b.canvas, "WelcomeScreen", "WELCOME, DRIVER!", {640, 340}, SlideType::FromTop);
  kit::label(card(welcome), "Text", {0, 20}, {580, 80},
             "Pick a bus in the garage, choose a mode and a level, and keep your passengers happy.", 22);
  eng::Button& go = kit::button(card(welcome), "StartButton", {0, -100}, {240, 64}, "LET'S DRIVE", kit::kPlay);
  go.onClick.addListener([&welcome] { welcome.setActive(false); });
  kit::cancelWith(welcome, go);
  b.menu.WelcomeScreen = &welcome;
}

void buildLoadingOverlay(const Build& b) {
  Object& overlay = kit::panel(b.canvas, "MainMenuToLoading", kit::kNight, "LOADING");
  auto& fake = overlay.add<FakeLoadingPanel>();
  Object& track = kit::element(overlay, "Track", {0, -120}, {700, 26});
  kit::paint(track, kit::kTrack, false);
  eng::Image& fill = kit::paint(kit::stretched(track, "fillBar"), kit::kGold, false);
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.setFillAmount(0);
  fake.fillBar = &fill;
  fake.percentText = &kit::write(kit::element(overlay, "percentText", {0, -170}, {200, 40}), "0 %", 28);
  // The spinner plays its loading turn at its own pace, then hides (the load takes over).
  Object& spinner = kit::element(overlay, "Spinner", {0, 40}, {90, 90});
  kit::paint(spinner, kit::kGold, false).sprite = "circle";
  auto& turn = spinner.add<eng::Animator>();
  turn.addState(OnEnableKillThis::kState, 1);
  spinner.add<OnEnableKillThis>();
  overlay.setActive(false);
  b.menu.MainMenuToLoading = &overlay;
}

}  // namespace menuscene
