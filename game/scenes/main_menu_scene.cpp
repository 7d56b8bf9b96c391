/*
 * Builds the main menu: music, ad services and the manager stand at the root, and a canvas holds
 * the main, play, submain and loading panels. Build creates the manager first, then passes it to
 * helpers that make the panels and store them in its fields, which is how the manager gets hold of
 * what it switches. Buttons are bound to their handlers by method name. The main panel has to come
 * before the settings, which attach a listener to its sound toggle.
 */
#include "game/scenes/main_menu_scene.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "game/ads/interstitial_ads.h"
#include "game/ads/rewarded_video_ads.h"
#include "game/ads/video_ad_manager_main_menu.h"
#include "game/ads/video_ads_initialization.h"
#include "game/menus/back_groundd_sound_script.h"
#include "game/menus/click_sound.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/setting_script.h"
#include "game/shop/equip_button.h"
#include "game/shop/shop_entry.h"
#include "game/shop/weapons_menu.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/kit/ad_settings.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

using platform::Button;
using platform::GameObject;

namespace {

// Building blocks of the menu's screens.
class MenuBuilder {
 public:
  // One click clip is made per builder and shared by its buttons, so pass the same builder along
  // instead of making a second one.
  MenuBuilder() : click_(platform::AudioClip::Create(MainMenuScene::kClickClip, 0.15f)) {}

  // A null parent leaves the object at the root of the scene. Static, so the music and the ads can
  // use it without a builder.
  static GameObject* Node(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->SetActive(active);
    return go;
  }
  static platform::Text* Label(GameObject* parent, const std::string& name, const std::string& shown) {
    auto* text = Node(parent, name)->AddComponent<platform::Text>();
    text->text = shown;
    return text;
  }
  // A labelled button with a click sound; `target`/`method` is its binding (none when target is null).
  Button* MakeButton(GameObject* parent, const std::string& label, platform::Behaviour* target = nullptr,
                     const char* method = nullptr) {
    GameObject* go = Node(parent, label + " Button");
    go->AddComponent<platform::Image>();
    auto* button = go->AddComponent<Button>();
    Label(go, "Label", label);
    go->AddComponent<ClickSound>()->sound = click_;
    // Without both a target and a method the button still clicks audibly but calls nothing; a
    // caller can add listeners afterwards.
    if (target && method) button->onClick.AddListener(*target, method);
    return button;
  }

 private:
  std::shared_ptr<platform::AudioClip> click_;
};

void BuildMusic() {
  // Built switched off and then woken, so a copy brought by a later visit removes itself before its
  // music source starts.
  GameObject* music = MenuBuilder::Node(nullptr, "Menu Music", false);
  music->AddComponent<BackGrounddSound_Script>();
  auto* source = music->AddComponent<platform::AudioSource>();
  source->clip = platform::AudioClip::Create(MainMenuScene::kMusicClip, 120.0f);
  source->loop = true;
  // Woken last, when the clip and the loop flag are already set on the source.
  music->SetActive(true);
}

void BuildMainPanel(MenuBuilder& b, MainMenuManager& menu, GameObject* canvas) {
  GameObject* panel = MenuBuilder::Node(canvas, "Main Panel");
  menu.mainMenu = panel;
  menu.MoneyText = MenuBuilder::Label(canvas, "Money", "");  // a top bar: shown over every panel
  b.MakeButton(panel, "Play", &menu, "PlayButtonPressed");
  b.MakeButton(panel, "Shop", &menu, "ShopButtonPressed");
  b.MakeButton(panel, "Settings", &menu, "SettingButtonPressed");
  b.MakeButton(panel, "Map", &menu, "mapButtonPressed");
  b.MakeButton(panel, "More Games", &menu, "MoreGames");
  b.MakeButton(panel, "Quit", &menu, "Quit");
  GameObject* toggle = MenuBuilder::Node(panel, "Sound Toggle");
  menu.toggleAudioMute = toggle->AddComponent<platform::Toggle>();
  MenuBuilder::Label(toggle, "Label", "Sound");
  // The manager gets the parent object, so switching it on shows the label inside it as well.
  GameObject* notice = MenuBuilder::Node(panel, "First Time Text", false);
  MenuBuilder::Label(notice, "Label", "Welcome! Your first 10000 are on the house.");
  menu.firstTimetext = notice;
  // Hangs from the canvas, not the main panel, so hiding that panel does not hide the dummy.
  menu.soliderDummy = MenuBuilder::Node(canvas, "Soldier Dummy");
}

// Adds one equip button to a tab. Equip can be any component with GunButton, LockImage and
// EquipedText fields that answers to "ShowEquipedText"; gears use the same field names as guns.
// The flag sets three things together: when true, the lock is hidden, the equipped mark is shown
// and the button can be pressed; when false, the reverse.
template <class Equip>
void AddEquip(MenuBuilder& b, GameObject* tab, const std::string& label, WeaponsMenu& models, const char* show,
              bool unlockedAsAuthored = false) {
  Button* button = b.MakeButton(tab, label, &models, show);
  auto* equip = button->gameObject().AddComponent<Equip>();
  equip->GunButton = button;
  equip->LockImage = MenuBuilder::Node(&button->gameObject(), "Lock", !unlockedAsAuthored);
  equip->EquipedText = MenuBuilder::Node(&button->gameObject(), "Equiped", unlockedAsAuthored);
  button->interactable = unlockedAsAuthored;
  // Second listener on the same button: a press on "Gun 1" calls Gun1ButtonPressed on the models
  // and ShowEquipedText on its own equip component.
  button->onClick.AddListener(*equip, "ShowEquipedText");
}

// Builds the hidden play panel: the gun and gear models on display, the two tabs with their
// highlights, and the equip buttons. The models component has to exist before the equip buttons,
// which bind to it.
void BuildPlayPanel(MenuBuilder& b, MainMenuManager& menu, GameObject* canvas) {
  GameObject* play = MenuBuilder::Node(canvas, "Weapon Main Menu", false);
  menu.WeaponMainMenu = play;
  auto* models = play->AddComponent<WeaponsMenu>();
  GameObject* display = MenuBuilder::Node(play, "Display");
  // Pointers to the component's separate fields let one loop fill them; the order here gives each
  // model its number.
  const std::array<platform::Ref<GameObject>*, 6> guns{&models->Gun1, &models->Gun2, &models->Gun3,
                                                       &models->Gun4, &models->Gun5, &models->Gun6};
  // Index 1 is Gun 2, the one gun model shown at first. Keep it in step with the gun passed as
  // unlocked below.
  for (size_t i = 0; i < guns.size(); ++i) *guns[i] = MenuBuilder::Node(display, "Gun" + std::to_string(i + 1), i == 1);
  const std::array<platform::Ref<GameObject>*, 3> gears{&models->Gear1, &models->Gear2, &models->Gear3};
  for (size_t i = 0; i < gears.size(); ++i)
    *gears[i] = MenuBuilder::Node(display, "Gear" + std::to_string(i + 1), false);

  b.MakeButton(play, "Weapons", &menu, "WeaponsPanalbuttonPressed");
  b.MakeButton(play, "Gears", &menu, "GearsPanalbuttonPressed");
  // The weapons highlight and panel start shown and the gears pair hidden, so the tab and its
  // content agree when the play panel first opens.
  menu.WeaponsPanalButtonBackG = MenuBuilder::Node(play, "Weapons Tab Highlight");
  menu.GearsPanalButtonBackG = MenuBuilder::Node(play, "Gears Tab Highlight", false);
  b.MakeButton(play, "Start", &menu, "LevelMenu");

  GameObject* weapons = MenuBuilder::Node(play, "Weapons Panel");
  menu.WeaponsPanal = weapons;
  AddEquip<GunEquip1>(b, weapons, "Gun 1", *models, "Gun1ButtonPressed");
  // Gun 2 is owned from the start: authored unlocked and chosen.
  AddEquip<GunEquip2>(b, weapons, "Gun 2", *models, "Gun2ButtonPressed", true);
  AddEquip<GunEquip3>(b, weapons, "Gun 3", *models, "Gun3ButtonPressed");
  AddEquip<GunEquip4>(b, weapons, "Gun 4", *models, "Gun4ButtonPressed");
  AddEquip<GunEquip5>(b, weapons, "Gun 5", *models, "Gun5ButtonPressed");
  AddEquip<GunEquip6>(b, weapons, "Gun 6", *models, "Gun6ButtonPressed");
  GameObject* gearsTab = MenuBuilder::Node(play, "Gears Panel", false);
  menu.GearsPanal = gearsTab;
  AddEquip<GearEquip1>(b, gearsTab, "Gear 1", *models, "Gear1ButtonPressed");
  // The second gear is labelled "Grenade" here and in the shop, but its handler keeps the numbered
  // name.
  AddEquip<GearEquip2>(b, gearsTab, "Grenade", *models, "Gear2ButtonPressed");
}

// Builds one shop row and fills the entry's fields. The entry component is added first, because
// its own item decides which labels the row gets and it is also the target of the buy button.
template <class Entry>
Entry* AddShopEntry(MenuBuilder& b, GameObject* shop, const std::string& item, int price) {
  // Chosen at compile time from the base class: entries derived from GearShopEntry bind "buyGear",
  // all others "buyGun".
  constexpr const char* buy = std::is_base_of_v<GearShopEntry, Entry> ? "buyGear" : "buyGun";
  GameObject* go = MenuBuilder::Node(shop, item + " Entry");
  auto* entry = go->AddComponent<Entry>();
  const bool consumable = entry->item().kind == ShopItemKind::Consumable;
  entry->WeaponPrice = price;
  entry->BuyButton = b.MakeButton(go, "Buy " + item, entry, buy);
  entry->EquipText = MenuBuilder::Node(go, "Owned", false);
  GameObject* priceLabel = MenuBuilder::Node(go, "Price");
  entry->priceText = priceLabel->AddComponent<platform::Text>();
  // A consumable shows a total and has no lock. Other items get a lock, and the entry also holds
  // the price label's object, so the label can be switched as a whole.
  if (consumable) {
    entry->TotalBoughtText = MenuBuilder::Label(go, "Total", "");
  } else {
    entry->priceTextObject = priceLabel;
    entry->LockPanal = MenuBuilder::Node(go, "Lock");
  }
  return entry;
}

// The ad services start with the menu; a video comes 2 s after each visit opens, and the shop offers
// a rewarded video for money.
RewardedVideoAds* BuildAds() {
  GameObject* ads = MenuBuilder::Node(nullptr, "Ads");
  ads->AddComponent<VideoAdsInitialization>();
  ads->AddComponent<InterstitialAds>();
  ads->AddComponent<VideoAdManager_MainMenu>();
  // Returned because the shop's video button needs this component as its target.
  return ads->AddComponent<RewardedVideoAds>();
}

// Fills the shop with the video button and the priced entries. Prices are indexed from zero, so
// gun[0] belongs to Gun 1 and gear[2] to the Health Pack; the tables need at least six and three
// values.
void BuildShop(MenuBuilder& b, GameObject* shop, RewardedVideoAds& rewarded) {
  b.MakeButton(shop, "Watch Video", &rewarded, "ShowRewardedAd");
  const int* gun = MainMenuScene::kGunPrices;
  AddShopEntry<BuyGun1>(b, shop, "Gun 1", gun[0]);
  AddShopEntry<BuyGun2>(b, shop, "Gun 2", gun[1]);
  AddShopEntry<BuyGun3>(b, shop, "Gun 3", gun[2]);
  AddShopEntry<BuyGun4>(b, shop, "Gun 4", gun[3]);
  AddShopEntry<BuyGun5>(b, shop, "Gun 5", gun[4]);
  AddShopEntry<BuyGun6>(b, shop, "Gun 6", gun[5]);
  const int* gear = MainMenuScene::kGearPrices;
  AddShopEntry<BuyGear1>(b, shop, "Gear 1", gear[0]);
  AddShopEntry<BuyGear2>(b, shop, "Grenade", gear[1]);
  AddShopEntry<BuyGear3>(b, shop, "Health Pack", gear[2]);
}

// Adds the settings component to the panel and wires each control both ways: the control calls a
// named handler, and the component keeps a reference to the control.
void BuildSettings(GameObject* panel, MainMenuManager& menu) {
  auto* settings = panel->AddComponent<Setting_script>();
  auto* quality = MenuBuilder::Node(panel, "Quality")->AddComponent<platform::Dropdown>();
  // Options follow the order of the quality names, so a chosen index is a position in that list.
  quality->AddOptions(platform::QualitySettings::names());
  quality->onValueChanged.AddListener(*settings, "SetQuality");
  settings->QualityDropDown = quality;
  auto* frameRate = MenuBuilder::Node(panel, "Frame Rate")->AddComponent<platform::Dropdown>();
  // The position counts as well as the text: "30" is option 2, so inserting or reordering rates
  // changes what each index stands for.
  frameRate->AddOptions({"15", "20", "30", "60"});
  frameRate->onValueChanged.AddListener(*settings, "SetFrameRate");
  settings->FrameRateDropDown = frameRate;
  auto* sensitivity = MenuBuilder::Node(panel, "Sensitivity")->AddComponent<platform::Slider>();
  // The range is set before the listener is added, so a value moved by the new limits cannot reach
  // the handler. The lower limit keeps sensitivity above zero.
  sensitivity->minValue = 0.1f;
  sensitivity->maxValue = 10.0f;
  sensitivity->onValueChanged.AddListener(*settings, "AdjustSliderSensitivity");
  settings->SensitivitySliderValue = sensitivity;
  auto* smoothness = MenuBuilder::Node(panel, "Smoothness")->AddComponent<platform::Slider>();
  smoothness->minValue = 0.0f;
  smoothness->maxValue = 1.0f;
  smoothness->onValueChanged.AddListener(*settings, "AdjustSliderSmoothness");
  settings->SmoothnessSliderValue = smoothness;
  // The main panel's sound toggle sets the mute state to match it (on means sound on).
  if (menu.toggleAudioMute) menu.toggleAudioMute->onValueChanged.AddListener(*settings, "SetSoundOn");
}

}  // namespace

MainMenuManager* MainMenuScene::Build() {
  BuildMusic();
  MenuBuilder b;
  auto* menu = GameObject::Create("Main Menu Manager")->AddComponent<MainMenuManager>();
  menu->appId = platform::AdSettings::interstitialAppId;
  menu->MoreGamesUrl = kMoreGamesUrl;
  GameObject* canvas = MenuBuilder::Node(nullptr, "Canvas");
  BuildMainPanel(b, *menu, canvas);
  BuildPlayPanel(b, *menu, canvas);

  // Shop, settings and map sit inside this panel and are hidden themselves, so showing one takes
  // both it and this parent. The single Back button belongs to the parent and serves all three.
  GameObject* sub = MenuBuilder::Node(canvas, "Submain Panel", false);
  menu->SubmainPanal = sub;
  b.MakeButton(sub, "Back", menu, "BackButtonPressed");
  GameObject* shop = MenuBuilder::Node(sub, "Shop Panel", false);
  menu->ShopPanal = shop;
  // The ads object is made here but stays at the root, so hiding the shop does not switch the ad
  // components off.
  BuildShop(b, shop, *BuildAds());
  GameObject* settings = MenuBuilder::Node(sub, "Setting Panel", false);
  menu->SettingPanal = settings;
  BuildSettings(settings, *menu);
  GameObject* map = MenuBuilder::Node(sub, "Map Panel", false);
  menu->MapPanal = map;
  // Calls the same handler as the play panel's Start button.
  b.MakeButton(map, "Missions", menu, "LevelMenu");

  GameObject* loading = MenuBuilder::Node(canvas, "Loading Panel", false);
  MenuBuilder::Label(loading, "Label", "Loading...");
  menu->loadingPanal = loading;
  return menu;
}

}  // namespace game
