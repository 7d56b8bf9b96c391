/*
 * Runs a shop entry from stored state to purchase and back. Start and Update read the owned key
 * into the entry's mirror and set the button from it and from the shared money in Variables. A
 * press arrives through the call table at buyGun or buyGear, and Buy picks the rule for the item's
 * kind. Each purchase changes the money in memory first and ends by saving the variables.
 */
#include "game/shop/shop_entry.h"

#include <limits>

#include "game/menus/menu_widgets.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/prefs/player_prefs.h"

namespace game {

using platform::PlayerPrefs;

namespace {

// Money and counts stay within the int range however often a button is pressed.
int Saturate(long long value) {
  // The sum arrives as long long, so it is still exact here: 2147483000 + 10000 = 2147493000 comes
  // back as 2147483647 instead of wrapping to a negative amount.
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void ShopEntry::Start() {
  WarnIfUnset(BuyButton, "ShopEntry", gameObject().name, "BuyButton");
  SetNumberText(priceText, kPriceLabel, WeaponPrice);
  SavedVariables::Load();
  if (item_.kind == ShopItemKind::Consumable) return;
  // Written at every start and before the read below, so the mirror is 1 and the owned state shows
  // even on a first run.
  if (item_.kind == ShopItemKind::OwnedFromStart) PlayerPrefs::SetInt(item_.ownedKey, 1);
  soldMirror() = PlayerPrefs::GetInt(item_.ownedKey, 0);
  if (soldMirror() == 1) ShowOwnedState();
}

void ShopEntry::Update() {
  SetNumberText(priceText, kPriceLabel, WeaponPrice);
  const bool affordable = Variables::playerMoney >= WeaponPrice;
  if (item_.kind == ShopItemKind::Consumable) {
    if (item_.counter) SetNumberText(TotalBoughtText, item_.countLabel, *item_.counter);
    if (BuyButton) BuyButton->interactable = affordable;
    return;
  }
  // Read again each frame, so a key changed elsewhere, by a purchase or by ResetButton, reaches
  // the mirror and the button without a restart.
  soldMirror() = PlayerPrefs::GetInt(item_.ownedKey, 0);
  if (BuyButton) BuyButton->interactable = affordable && soldMirror() == 0;
}

void ShopEntry::Buy() {
  switch (item_.kind) {
    case ShopItemKind::OwnedOnce: BuyOnce(); break;
    case ShopItemKind::OwnedFromStart: break;
    case ShopItemKind::Consumable: BuyConsumable(); break;
  }
}

void ShopEntry::BuyOnce() {
  // The button's state is only refreshed once a frame; the purchase itself must not charge twice.
  if (Variables::playerMoney < WeaponPrice || PlayerPrefs::GetInt(item_.ownedKey, 0) == 1) return;
  Variables::playerMoney = Saturate(static_cast<long long>(Variables::playerMoney) - WeaponPrice);
  PlayerPrefs::SetInt(item_.ownedKey, 1);
  soldMirror() = 1;
  // The key is already stored at this point, so the delay affects only the display; if the routine
  // never finishes, the next Start shows the owned state from the key.
  StartCoroutine(ShowOwnedStateSoon());
  SavedVariables::SaveVariables();
}

void ShopEntry::BuyConsumable() {
  // A missing counter stops the purchase before any money is taken.
  if (Variables::playerMoney < WeaponPrice || !item_.counter) return;
  *item_.counter = Saturate(static_cast<long long>(*item_.counter) + 1);
  Variables::playerMoney = Saturate(static_cast<long long>(Variables::playerMoney) - WeaponPrice);
  // For consumables the key only records that one was bought at some time; the check above does
  // not read it, so buying again stays possible.
  PlayerPrefs::SetInt(item_.ownedKey, 1);
  SetActiveIfSet(EquipText, true);
  SavedVariables::SaveVariables();
}

void ShopEntry::ShowOwnedState() {
  if (BuyButton) BuyButton->gameObject().SetActive(false);
  SetActiveIfSet(EquipText, true);
  SetActiveIfSet(priceTextObject, false);
  SetActiveIfSet(LockPanal, false);
}

platform::Routine ShopEntry::ShowOwnedStateSoon() {
  co_await platform::WaitForSeconds(kOwnedStateDelay);
  ShowOwnedState();
}

void GunShopEntry::BindCalls(platform::CallTable& table) {
  ShopEntry::BindCalls(table);
  table.Bind("buyGun", &GunShopEntry::buyGun);
}

void GearShopEntry::BindCalls(platform::CallTable& table) {
  ShopEntry::BindCalls(table);
  table.Bind("buyGear", &GearShopEntry::buyGear);
}

void BuyGun1::BindCalls(platform::CallTable& table) {
  GunShopEntry::BindCalls(table);
  table.Bind("Gun1Equiped", &BuyGun1::Gun1Equiped);
  table.Bind("ResetButton", &BuyGun1::ResetButton);
  table.Bind("AddMoney", &BuyGun1::AddMoney);
  table.Bind("ReduceMoney", &BuyGun1::ReduceMoney);
  table.Bind("ReduceHealth", &BuyGun1::ReduceHealth);
}

void BuyGun1::Gun1Equiped() { PlayerPrefs::SetInt(kEquipedKey, 1); }

void BuyGun1::ResetButton() {
  SavedVariables::DeleteAll();
  ResetVariables();
}

void BuyGun1::AddMoney() {
  Variables::playerMoney = Saturate(static_cast<long long>(Variables::playerMoney) + kAddedMoney);
  SavedVariables::SaveVariables();
}

void BuyGun1::ReduceMoney() {
  // There is no floor at zero: 3000 becomes -2000, and from then on even an item priced 0 is
  // refused until money is added.
  Variables::playerMoney = Saturate(static_cast<long long>(Variables::playerMoney) - kReducedMoney);
  SavedVariables::SaveVariables();
}

void BuyGun1::ReduceHealth() {
  Variables::totalHealthPacks = 0;
  Variables::SensitivityValue = 0.0f;
  Variables::SmoothnessValue = 0.0f;
  Variables::playerMoney = 0;
  SavedVariables::SaveVariables();
}

// The entry holds the address of the shared count, so a purchase and the count label work on the
// same int that the rest of the game uses.
BuyGear2::BuyGear2()
    : GearShopEntry({"IsGearSold2", ShopItemKind::Consumable, &Variables::totalGernades, "Grenade = "}) {}

BuyGear3::BuyGear3()
    : GearShopEntry({"IsGearSold3", ShopItemKind::Consumable, &Variables::totalHealthPacks, "Health Packs = "}) {}

}  // namespace game
