/*
 * Tests buying in the shop, from the button press to the money, the stored purchase and the
 * widgets that show it. MakeEntry builds an entry with its widgets, SaveMoney puts the money in
 * the store, and one frame lets the entry load it and set its button. Purchases then go through
 * Click or straight to the buy method, and further frames bring the widgets up to date. Restart
 * keeps what was saved, while Reinstall begins again with nothing bought.
 */
#include "game/shop/shop_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/main_menu_manager.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "game/shop/equip_button.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/stored_game_fixture.h"

namespace {

using game::ShopEntry;
using game::Variables;
using platform::GameObject;
using platform::PlayerPrefs;

class ShopEntryTest : public testsupport::StoredGameTest {
 protected:
  // An entry with its widgets, as the shop panel authors it, bound to its buy operation.
  template <class Entry>
  Entry* MakeEntry(int price) {
    GameObject* go = Make("Entry");
    auto* entry = go->AddComponent<Entry>();
    entry->WeaponPrice = price;
    GameObject* buy = Make("Buy");
    buy->transform().SetParent(&go->transform());
    entry->BuyButton = buy->AddComponent<platform::Button>();
    // The button calls the method by its name, which differs between guns and gear, so the entry's
    // base class picks it.
    entry->BuyButton->onClick.AddListener(*entry, std::is_base_of_v<game::GearShopEntry, Entry> ? "buyGear" : "buyGun");
    entry->EquipText = Make("Owned");
    entry->EquipText->SetActive(false);
    entry->priceTextObject = Make("Price");
    // The template keyword is needed because the type of entry depends on Entry; without it the
    // compiler would read the angle bracket as a less-than sign.
    entry->priceText = entry->priceTextObject->template AddComponent<platform::Text>();
    entry->LockPanal = Make("Lock");
    entry->TotalBoughtText = Make("Total")->AddComponent<platform::Text>();
    return entry;
  }
  // An entry loads the saved variables at its start, so money set only in memory would be
  // overwritten in the first frame.
  static void SaveMoney(int money) {
    Variables::playerMoney = money;
    game::SavedVariables::SaveVariables();
  }
  // All four widgets must agree. An entry caught halfway between the two states fails both this
  // check and ShowsForSale, so neither stands for the opposite of the other.
  static bool ShowsOwned(const ShopEntry& e) {
    return !e.BuyButton->gameObject().activeSelf() && e.EquipText->activeSelf() && !e.priceTextObject->activeSelf() &&
           !e.LockPanal->activeSelf();
  }
  static bool ShowsForSale(const ShopEntry& e) {
    return e.BuyButton->gameObject().activeSelf() && !e.EquipText->activeSelf() && e.priceTextObject->activeSelf() &&
           e.LockPanal->activeSelf();
  }
};

TEST_F(ShopEntryTest, BuyingAGunChargesItsPriceAndShowsItOwnedATenthOfASecondLater) {
  SaveMoney(5000);
  auto* gun = MakeEntry<game::BuyGun3>(3500);
  // The first frame writes the price label and sets the button by comparing the money with the
  // price.
  Frames(1);
  EXPECT_EQ(gun->priceText->text, "Price: 3500");
  EXPECT_TRUE(gun->BuyButton->interactable);

  EXPECT_TRUE(gun->BuyButton->Click());
  EXPECT_EQ(Variables::playerMoney, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("IsGunSold3"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), 1500);  // saved at once
  Frames(1);
  EXPECT_FALSE(gun->BuyButton->interactable);
  EXPECT_EQ(gun->IsGunSold, 1);
  EXPECT_TRUE(ShowsForSale(*gun));  // still priced and locked until the short wait is over
  Seconds(0.1f);
  EXPECT_TRUE(ShowsOwned(*gun));
}

TEST_F(ShopEntryTest, TheBuyButtonIsUsableExactlyWhenTheMoneyCoversThePrice) {
  struct Case {
    int money;
    int price;
    bool usable;
  };
  // Money equal to the price is enough, and one less is not. A debt does not cover even a price of
  // 0, although no money at all does.
  const std::vector<Case> cases = {{5000, 3500, true}, {3500, 3500, true}, {3499, 3500, false},
                                   {-5000, 1, false},  {-5000, 0, false},  {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " for " + std::to_string(c.price));
    Reinstall();
    SaveMoney(c.money);
    // A gun, which is bought once, and a gear that is counted must follow the same rule, so both
    // are made at the same price.
    auto* gun = MakeEntry<game::BuyGun4>(c.price);
    auto* grenade = MakeEntry<game::BuyGear2>(c.price);
    Frames(1);
    EXPECT_EQ(gun->BuyButton->interactable, c.usable);
    EXPECT_EQ(grenade->BuyButton->interactable, c.usable);
    if (c.usable) continue;
    // A press that the button would refuse, made in code, buys nothing either.
    gun->buyGun();
    grenade->buyGear();
    EXPECT_EQ(Variables::playerMoney, c.money);
    EXPECT_EQ(PlayerPrefs::GetInt("IsGunSold4"), 0);
    // 3 is the count of a new game, so no grenade was added.
    EXPECT_EQ(Variables::totalGernades, 3);
  }
}

TEST_F(ShopEntryTest, TwoPressesInOneFrameChargeOnce) {
  // There is enough for three purchases, so lack of money cannot be what stops a second charge:
  // after the gun 7000 is left and after the gear 4000, both above 3000.
  SaveMoney(10000);
  auto* gun = MakeEntry<game::BuyGun5>(3000);
  auto* gear = MakeEntry<game::BuyGear1>(3000);
  Frames(1);
  for (ShopEntry* e : std::vector<ShopEntry*>{gun, gear}) {
    ASSERT_TRUE(e->BuyButton->interactable);
    e->BuyButton->Click();
    e->BuyButton->Click();  // the button's state is only refreshed in the next frame
  }
  EXPECT_EQ(Variables::playerMoney, 4000);
  EXPECT_EQ(PlayerPrefs::GetInt("IsGunSold5"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("IsGearSold1"), 1);
}

TEST_F(ShopEntryTest, AnOwnedGunSurvivesARestartAndGunTwoIsOwnedFromTheStart) {
  SaveMoney(10000);
  auto* gun = MakeEntry<game::BuyGun6>(7500);
  auto* gun2 = MakeEntry<game::BuyGun2>(0);
  Frames(1);
  EXPECT_TRUE(ShowsOwned(*gun2));  // also on a fresh install
  EXPECT_FALSE(gun2->BuyButton->interactable);
  gun->BuyButton->Click();
  // Called directly, since the button is off. Gun two costs 0 here, so the money cannot show a
  // purchase; the 2500 left is 10000 less the 7500 for gun 6.
  gun2->buyGun();  // cannot be bought
  EXPECT_EQ(Variables::playerMoney, 2500);

  Restart();
  // New entries are made after the restart, as the pointers from before it are no longer to be
  // used. They can know of the purchase only from the store.
  gun = MakeEntry<game::BuyGun6>(7500);
  gun2 = MakeEntry<game::BuyGun2>(0);
  Frames(1);
  EXPECT_EQ(Variables::playerMoney, 2500);  // loaded by the entry
  EXPECT_TRUE(ShowsOwned(*gun));
  EXPECT_TRUE(ShowsOwned(*gun2));
  EXPECT_EQ(gun->IsGunSold, 1);
}

TEST_F(ShopEntryTest, ConsumablesCountUpWithEveryPurchaseWhileTheMoneyLasts) {
  struct Case {
    bool grenade;
    // Points at the static count of the consumable, so the checks below serve both rows.
    int* counter;
    const char* label;
    const char* key;
  };
  const std::vector<Case> cases = {{true, &Variables::totalGernades, "Grenade = ", "IsGearSold2"},
                                   {false, &Variables::totalHealthPacks, "Health Packs = ", "IsGearSold3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Reinstall();
    SaveMoney(1000);
    // The casts give both branches one type; the two entry classes are unrelated siblings, and the
    // conditional could not settle on a common pointer by itself.
    ShopEntry* entry = c.grenade ? static_cast<ShopEntry*>(MakeEntry<game::BuyGear2>(300))
                                 : static_cast<ShopEntry*>(MakeEntry<game::BuyGear3>(300));
    Frames(1);
    EXPECT_EQ(entry->TotalBoughtText->text, std::string(c.label) + "3");
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(entry->BuyButton->Click()) << i;
      // The button and the total label are refreshed in the next frame, so one passes between
      // purchases. Three at 300 take 1000 down to 100 and raise the count from 3 to 6.
      Frames(1);
    }
    EXPECT_EQ(*c.counter, 6);
    EXPECT_EQ(Variables::playerMoney, 100);
    EXPECT_EQ(entry->TotalBoughtText->text, std::string(c.label) + "6");
    // The key stays at 1 after three purchases: it records that the item was bought, and the
    // number is kept in the counter.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
    EXPECT_TRUE(entry->EquipText->activeSelf());
    EXPECT_TRUE(entry->BuyButton->gameObject().activeSelf());  // the button stays
    EXPECT_TRUE(entry->LockPanal->activeSelf());               // no owned state for consumables
    EXPECT_FALSE(entry->BuyButton->interactable);              // 100 left, price 300
    EXPECT_FALSE(entry->BuyButton->Click());
    EXPECT_EQ(*c.counter, 6);
  }
}

TEST_F(ShopEntryTest, MaintenanceOperationsChangeTheMoneyAndSettingsAndSave) {
  using Op = void (game::BuyGun1::*)();
  struct Case {
    const char* name;
    Op op;
    int money;
    int healthPacks;
    float sensitivity;
  };
  // From 1000, AddMoney adds 10000 and ReduceMoney takes 5000, which may leave a debt: -4000.
  // ReduceHealth sets the money and the sensitivity to 0 along with the health packs.
  const std::vector<Case> cases = {
      {"AddMoney", &game::BuyGun1::AddMoney, 11000, 3, 3.0f},
      {"ReduceMoney", &game::BuyGun1::ReduceMoney, -4000, 3, 3.0f},
      {"ReduceHealth", &game::BuyGun1::ReduceHealth, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    // Set before SaveMoney, so that it is saved together with the money and is still 3 after the
    // entry has loaded the variables.
    Variables::SensitivityValue = 3.0f;
    SaveMoney(1000);
    auto* gun1 = MakeEntry<game::BuyGun1>(2000);
    Frames(1);
    (gun1->*c.op)();
    EXPECT_EQ(Variables::playerMoney, c.money);
    EXPECT_EQ(Variables::totalHealthPacks, c.healthPacks);
    EXPECT_FLOAT_EQ(Variables::SensitivityValue, c.sensitivity);
    EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), c.money);
  }
  // Money stays in range however often it is added.
  Variables::playerMoney = 2147480000;
  // 2147480000 plus 10000 would not fit in an int, so the sum stops at 2147483647. No frame is run
  // here, because the entry's start would load the saved money over this value.
  auto* gun1 = MakeEntry<game::BuyGun1>(2000);
  gun1->AddMoney();
  EXPECT_EQ(Variables::playerMoney, 2147483647);
  gun1->Gun1Equiped();
  EXPECT_EQ(PlayerPrefs::GetInt("IsGun1Equiped"), 1);
}

TEST_F(ShopEntryTest, ResetThenRestartGivesAFirstRunWithOnlyGunTwoOwned) {
  // A first run starts with 10000, which pays for gun 3 and leaves 6500. The menu stays in the
  // scene so that its saving goes on after the reset.
  auto* menu = Make("Main Menu")->AddComponent<game::MainMenuManager>();
  (void)menu;
  auto* gun1 = MakeEntry<game::BuyGun1>(2000);
  auto* gun3 = MakeEntry<game::BuyGun3>(3500);
  MakeEntry<game::BuyGun2>(0);
  Frames(1);
  gun3->BuyButton->Click();
  // Moved away from the starting 3, so the check after the restart shows that the count was really
  // reset.
  Variables::totalGernades = 9;
  Frames(1);
  ASSERT_EQ(Variables::playerMoney, 6500);

  gun1->ResetButton();
  EXPECT_EQ(Variables::playerMoney, 0);  // the variables are back at their start values
  // These saves write to the store after it was reset, and must not make the next start pass for a
  // later run.
  Frames(2);                             // the menu keeps saving every frame
  Restart();

  menu = Make("Main Menu")->AddComponent<game::MainMenuManager>();
  gun3 = MakeEntry<game::BuyGun3>(3500);
  auto* gun2 = MakeEntry<game::BuyGun2>(0);
  Frames(1);
  EXPECT_TRUE(Logged("First Time Opening")) << AllLogs();
  // The longer message ends with the shorter one, so finding the shorter is not enough to prove a
  // first run; this check rules out the other.
  EXPECT_FALSE(Logged("NOT First Time Opening"));
  EXPECT_EQ(Variables::playerMoney, 10000);
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_TRUE(ShowsForSale(*gun3));
  EXPECT_TRUE(ShowsOwned(*gun2));
  EXPECT_EQ(PlayerPrefs::GetInt("IsGunSold3"), 0);
}

TEST_F(ShopEntryTest, AnEntryWithoutItsWidgetsWarnsAndStillKeepsItsRules) {
  SaveMoney(5000);
  // Neither object gets any widgets. Both must warn with their object's name, and buying must
  // still charge and record.
  auto* gun = Make("Bare Gun")->AddComponent<game::BuyGun3>();
  gun->WeaponPrice = 3500;
  auto* select = Make("Bare Select")->AddComponent<game::GunEquip3>();
  Frames(1);
  EXPECT_TRUE(Logged("ShopEntry on Bare Gun: BuyButton is not set")) << AllLogs();
  EXPECT_TRUE(Logged("EquipButton on Bare Select: GunButton is not set")) << AllLogs();
  gun->buyGun();
  // The second call comes in the same frame and with 1500 left, less than the price, so one charge
  // is all that may show.
  gun->buyGun();
  // Longer than the tenth of a second before an entry shows itself as owned, so that step runs
  // without widgets too.
  Seconds(0.2f);
  EXPECT_EQ(Variables::playerMoney, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("IsGunSold3"), 1);
  // There is no result to check: the call has to get by without a marker to show.
  select->ShowEquipedText();
}

}  // namespace
