#pragma once
// Entries of the main menu's shop, one component per item. Guns and gear 1 are bought once and then
// stay owned (recorded under the item's owned key); grenades and health packs are consumables that
// add to the saved counts at every purchase. Gun 2 is owned from the start.
//
// One behaviour, `ShopEntry`, carries the rules; the per-item settings (owned key, kind, counter)
// are fixed by the named classes that scenes add (`BuyGun1` to `BuyGun6`, `BuyGear1` to `BuyGear3`).
// A purchase checks the money and the owned state itself, so two presses in one frame charge once.
//
// Per frame: one stored-key read (owned items), the buy button's state and, for consumables, the
// count label (rewritten only when it changes).

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

enum class ShopItemKind {
  OwnedOnce,       // bought once, then owned
  OwnedFromStart,  // owned from the first run; cannot be bought
  Consumable,      // bought again and again; adds one to a saved count
};

struct ShopItem {
  std::string_view ownedKey;  // stored int, 1 once bought
  ShopItemKind kind = ShopItemKind::OwnedOnce;
  int* counter = nullptr;       // consumables: the saved count that a purchase raises
  std::string_view countLabel;  // consumables: shown before the count ("Grenade = ")
};

class ShopEntry : public platform::Behaviour {
 public:
  static constexpr float kOwnedStateDelay = 0.1f;  // seconds from a purchase to the owned state shown
  static constexpr std::string_view kPriceLabel = "Price: ";

  int WeaponPrice = 0;                                  // price in money units
  platform::Ref<platform::Button> BuyButton;            // empty: warned about once, nothing to press
  platform::Ref<platform::GameObject> EquipText;        // marker shown once owned (once bought, for consumables)
  platform::Ref<platform::Text> priceText;              // shows "Price: " and the price
  platform::Ref<platform::GameObject> priceTextObject;  // owned items: hidden once owned
  platform::Ref<platform::GameObject> LockPanal;        // owned items: hidden once owned
  platform::Ref<platform::Text> TotalBoughtText;        // consumables: the count owned

  void Start() override;
  void Update() override;

  const ShopItem& item() const { return item_; }

 protected:
  explicit ShopEntry(ShopItem item) : item_(item) {}

  // The purchase behind buyGun and buyGear. Does nothing when the money does not cover the price, when
  // a once-bought item is already owned, and for the item owned from the start.
  void Buy();
  // The entry's mirror of its owned key (IsGunSold or IsGearSold).
  virtual int& soldMirror() = 0;

 private:
  void BuyOnce();
  void BuyConsumable();
  void ShowOwnedState();
  platform::Routine ShowOwnedStateSoon();

  ShopItem item_;
};

// Gun entries: the owned mirror is `IsGunSold`, the purchase `buyGun`.
class GunShopEntry : public ShopEntry {
 public:
  int IsGunSold = 0;  // the owned key as last read (1 = owned)

  void BindCalls(platform::CallTable& table) override;
  void buyGun() { Buy(); }

 protected:
  using ShopEntry::ShopEntry;
  int& soldMirror() override { return IsGunSold; }
};

// Gear entries: the owned mirror is `IsGearSold`, the purchase `buyGear`.
class GearShopEntry : public ShopEntry {
 public:
  int IsGearSold = 0;  // the owned key as last read (1 = owned); consumables leave it alone

  void BindCalls(platform::CallTable& table) override;
  void buyGear() { Buy(); }

 protected:
  using ShopEntry::ShopEntry;
  int& soldMirror() override { return IsGearSold; }
};

// Gun 1 also carries the shop's maintenance operations.
class BuyGun1 : public GunShopEntry {
 public:
  static constexpr const char* kEquipedKey = "IsGun1Equiped";
  static constexpr int kAddedMoney = 10000;
  static constexpr int kReducedMoney = 5000;

  BuyGun1() : GunShopEntry({"IsGunSold1"}) {}
  void BindCalls(platform::CallTable& table) override;

  // Stores "IsGun1Equiped" = 1.
  void Gun1Equiped();
  // Erases the whole preference store and puts the saved variables back to their values at process
  // start, so the menu's per-frame save cannot write the old progress back: the next start is a first run.
  void ResetButton();
  // Money plus 10000 or minus 5000 (it may go negative; it saturates at the int range), then save.
  void AddMoney();
  void ReduceMoney();
  // Health packs, sensitivity, smoothness and money to 0, then save.
  void ReduceHealth();
};

class BuyGun2 : public GunShopEntry {
 public:
  BuyGun2() : GunShopEntry({"IsGunSold2", ShopItemKind::OwnedFromStart}) {}
};
class BuyGun3 : public GunShopEntry {
 public:
  BuyGun3() : GunShopEntry({"IsGunSold3"}) {}
};
class BuyGun4 : public GunShopEntry {
 public:
  BuyGun4() : GunShopEntry({"IsGunSold4"}) {}
};
class BuyGun5 : public GunShopEntry {
 public:
  BuyGun5() : GunShopEntry({"IsGunSold5"}) {}
};
class BuyGun6 : public GunShopEntry {
 public:
  BuyGun6() : GunShopEntry({"IsGunSold6"}) {}
};
class BuyGear1 : public GearShopEntry {
 public:
  BuyGear1() : GearShopEntry({"IsGearSold1"}) {}
};
// Grenades.
class BuyGear2 : public GearShopEntry {
 public:
  BuyGear2();
};
// Health packs.
class BuyGear3 : public GearShopEntry {
 public:
  BuyGear3();
};

}  // namespace game
