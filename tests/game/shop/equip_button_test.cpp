/*
 * Checks that the shop's select buttons take their lock state from the purchases in PlayerPrefs,
 * and that the weapons menu shows one gun and one gear at a time. Each button is built with its
 * widgets, reads its key in the first frame and does not look again, so a test that changes the
 * store later needs a new button to see it. The menu is tested by itself, with plain objects as
 * models.
 */
#include "game/shop/equip_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shop/weapons_menu.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::EquipButton;
using platform::GameObject;
using platform::PlayerPrefs;

// MakeButton is public because the lambdas in the case table call it through an EquipButtonTest
// reference, which protected access would not allow from a test class derived from this one.
class EquipButtonTest : public testsupport::EngineTest {
 public:
  // A select button authored locked, with its marker hidden.
  template <class Equip>
  Equip* MakeButton() {
    GameObject* go = Make("Select");
    auto* equip = go->AddComponent<Equip>();
    equip->GunButton = go->AddComponent<platform::Button>();
    equip->GunButton->interactable = false;
    equip->LockImage = Make("Lock");
    equip->EquipedText = Make("Equiped");
    equip->EquipedText->SetActive(false);
    return equip;
  }
};

TEST_F(EquipButtonTest, EachSelectButtonUnlocksWhenTheShopRecordedItsItem) {
  struct Case {
    const char* key;
    // The button's type is a template argument and must be fixed at compile time, so each row
    // brings a function that makes it and hands it back as the common base. Gun two is not in the
    // table, as it follows rules of its own.
    std::function<EquipButton*(EquipButtonTest&)> make;
  };
  const std::vector<Case> cases = {
      {"IsGunSold1", [](EquipButtonTest& t) { return t.MakeButton<game::GunEquip1>(); }},
      {"IsGunSold3", [](EquipButtonTest& t) { return t.MakeButton<game::GunEquip3>(); }},
      {"IsGunSold4", [](EquipButtonTest& t) { return t.MakeButton<game::GunEquip4>(); }},
      {"IsGunSold5", [](EquipButtonTest& t) { return t.MakeButton<game::GunEquip5>(); }},
      {"IsGunSold6", [](EquipButtonTest& t) { return t.MakeButton<game::GunEquip6>(); }},
      {"IsGearSold1", [](EquipButtonTest& t) { return t.MakeButton<game::GearEquip1>(); }},
      {"IsGearSold2", [](EquipButtonTest& t) { return t.MakeButton<game::GearEquip2>(); }},
  };
  for (const Case& c : cases) {
    for (bool owned : {false, true}) {
      SCOPED_TRACE(std::string(c.key) + (owned ? " owned" : " not owned"));
      // The rows count on an empty store here: the row before leaves its key set, and the next one
      // may expect an item that is not owned.
      SetUp();
      if (owned) PlayerPrefs::SetInt(c.key, 1);
      // The other item is gun 3 in the rows for gun 1 and gun 1 in the rest, so a button that read
      // the wrong key would unlock when it should not. The std::string makes this a comparison of
      // text and not of pointers.
      PlayerPrefs::SetInt(c.key == std::string("IsGunSold1") ? "IsGunSold3" : "IsGunSold1", 1);  // another item
      EquipButton* equip = c.make(*this);
      equip->GunButton->interactable = true;  // authored usable: the lock state decides
      Frames(1);
      EXPECT_EQ(equip->ownedKey(), c.key);
      EXPECT_EQ(equip->IsGunEquiped, owned ? 1 : 0);
      EXPECT_EQ(equip->LockImage->activeSelf(), !owned);
      EXPECT_EQ(equip->GunButton->interactable, owned);
      // Owning an item does not show the marker for these buttons; it takes a call to
      // ShowEquipedText.
      EXPECT_FALSE(equip->EquipedText->activeSelf());
      // A purchase made after the button first ran shows only at the next visit.
      PlayerPrefs::SetInt(c.key, 1);
      Frames(1);
      EXPECT_EQ(equip->LockImage->activeSelf(), !owned);
    }
  }
}

TEST_F(EquipButtonTest, GunTwoIsMarkedWhenOwnedAndLeftAsAuthoredBeforeItsKeyExists) {
  // With no key in the store, this button changes none of its widgets. Once the key is there it
  // unlocks and, unlike the others, shows its marker at its start.
  auto* before = MakeButton<game::GunEquip2>();
  Frames(1);
  EXPECT_TRUE(before->LockImage->activeSelf());
  EXPECT_FALSE(before->GunButton->interactable);
  EXPECT_FALSE(before->EquipedText->activeSelf());

  PlayerPrefs::SetInt("IsGunSold2", 1);
  // A second button is needed because the first has already read the store.
  auto* owned = MakeButton<game::GunEquip2>();
  Frames(1);
  EXPECT_FALSE(owned->LockImage->activeSelf());
  EXPECT_TRUE(owned->GunButton->interactable);
  EXPECT_TRUE(owned->EquipedText->activeSelf());
  // Its own marker call does nothing.
  before->ShowEquipedText();
  EXPECT_FALSE(before->EquipedText->activeSelf());
}

TEST_F(EquipButtonTest, MarkersStayShownAndTheMenuShowsOnePickedGunAndOneGear) {
  auto* gun1 = MakeButton<game::GunEquip1>();
  auto* gear1 = MakeButton<game::GearEquip1>();
  Frames(1);
  gun1->ShowEquipedText();
  gear1->ShowEquipedText();
  // Both markers are checked after both calls, so the gear's call must not have hidden the gun's
  // marker.
  EXPECT_TRUE(gun1->EquipedText->activeSelf());
  EXPECT_TRUE(gear1->EquipedText->activeSelf());

  auto* menu = Make("Weapons Menu")->AddComponent<game::WeaponsMenu>();
  // These point at the menu's own fields, so the loops can both fill and read them. The order
  // fixes the digits in the strings below: six guns, then three gears.
  std::vector<platform::Ref<GameObject>*> models = {&menu->Gun1, &menu->Gun2,  &menu->Gun3,  &menu->Gun4, &menu->Gun5,
                                                    &menu->Gun6, &menu->Gear1, &menu->Gear2, &menu->Gear3};
  for (size_t i = 0; i < models.size(); ++i) *models[i] = Make("Model " + std::to_string(i));
  // The models start active, so a press has to hide the others of its kind as well as show its
  // own. The third digit is gun 3 and the eighth is gear 2; after the next two presses it is the
  // sixth and the seventh.
  menu->Gun3ButtonPressed();
  menu->Gear2ButtonPressed();
  std::string shown;
  for (auto* m : models) shown += (*m)->activeSelf() ? '1' : '0';
  EXPECT_EQ(shown, "001000010");
  // A gun press leaves the gears alone, and the other way round.
  menu->Gun6ButtonPressed();
  menu->Gear1ButtonPressed();
  shown.clear();
  for (auto* m : models) shown += (*m)->activeSelf() ? '1' : '0';
  EXPECT_EQ(shown, "000001100");
}

}  // namespace
