// The shop: tiles built from the skin assets, buying at exactly the price, choosing, declining.
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/ui/shop_item.h"
#include "game/ui/shop_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/kept_subscriptions.h"

namespace {

using testing_support::GameTest;

// Builds a shop by hand and plays a customer: tapping tiles, answering the buy dialog, then
// checking the record, the saved file and the analytics. An owned skin is chosen at once, while an
// affordable one first opens the dialog, whose yes button pays and chooses. OpenShop must come
// before Tap, because shop and dialog are null until then. Ownership that the shop should show
// from the start is put in the record before opening.
class ShopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    Frames(2);
  }

  // The shop of the eight skins with a buy dialog, built inactive and then shown, as the menu does.
  void OpenShop() {
    engine::GameObject* root = engine::GameObject::Create("Shop");
    // Held inactive until the dialog, template and items are all assigned, so the shop wakes with
    // its fields complete.
    root->SetActive(false);
    engine::GameObject* tiles = engine::GameObject::Create("Tiles", &root->transform());
    engine::GameObject* dialogObject = engine::GameObject::Create("Dialog", &root->transform());
    dialog = dialogObject->AddComponent<game::UIBuyDialog>();
    dialog->dialogScreen = engine::GameObject::Create("Screen", &dialogObject->transform());
    dialog->dialogScreen->SetActive(false);
    dialog->yes =
        engine::GameObject::Create("Yes", &dialogObject->transform())->AddComponent<engine::ui::Button>();
    dialog->no =
        engine::GameObject::Create("No", &dialogObject->transform())->AddComponent<engine::ui::Button>();
    shop = root->AddComponent<game::ShopUI>();
    shop->contentContainer = tiles;
    shop->tileTemplate = engine::Prefab::Load("Templates/UI/ShopTile.json");
    shop->_buyDialog = dialog;
    // Loaded in number order, so one index serves for the asset, its tile and its entry in
    // shopItemBought.
    for (int i = 0; i < 8; ++i)
      shop->_itemsData.push_back(game::ShopItem::Load("Data/Shop/Skin_" + std::to_string(i) + ".json"));
    root->SetActive(true);
    Frames(1);
  }
  void Tap(int tile) { shop->_uiItems[size_t(tile)]->_button->Click(); }
  std::string Saved() const { return ReadFile(RecordPath()); }

  game::ShopUI* shop = nullptr;
  game::UIBuyDialog* dialog = nullptr;
};

TEST_F(ShopTest, FirstStartShowsSkinZeroOwnedAndChosenAndTheRestPriced) {
  OpenShop();
  ASSERT_EQ(shop->_uiItems.size(), 8u);
  EXPECT_EQ(shop->selected, shop->_uiItems[0]);
  EXPECT_TRUE(shop->_uiItems[0]->selection->activeSelf());
  EXPECT_FALSE(shop->_uiItems[0]->priceField->activeSelf());
  EXPECT_TRUE(shop->_itemsData[0]->bought());
  // Starts at 1 because skin 0 is owned from the first start and shows no price.
  for (int i = 1; i < 8; ++i) {
    EXPECT_TRUE(shop->_uiItems[size_t(i)]->priceField->activeSelf()) << i;
    EXPECT_EQ(shop->_uiItems[size_t(i)]->priceText->text,
              std::to_string(shop->_itemsData[size_t(i)]->price()));
  }
}

TEST_F(ShopTest, BuyingAtExactlyThePriceLeavesNothingChoosesTheSkinAndReportsIt) {
  // The price comes from the asset, so the test keeps working when the price is changed there.
  const int price = game::ShopItem::Load("Data/Shop/Skin_3.json")->price();
  // The boundary case: currency equal to the price must be enough, and price - price leaves 0.
  Record().currency = price;
  OpenShop();
  Tap(3);
  EXPECT_TRUE(dialog->dialogScreen->activeSelf());
  dialog->yes->Click();
  EXPECT_FALSE(dialog->dialogScreen->activeSelf());
  EXPECT_EQ(Record().currency, 0);
  EXPECT_EQ(Record().shopItemBought[3], 1);
  EXPECT_EQ(Record().idSkinItem, 3);
  EXPECT_EQ(shop->selected, shop->_uiItems[3]);
  EXPECT_FALSE(shop->_uiItems[0]->selection->activeSelf());
  EXPECT_FALSE(shop->_uiItems[3]->priceField->activeSelf());
  EXPECT_NE(Saved().find("\"idSkinItem\": 3"), std::string::npos);
  // Guards the back() call below, which is undefined on an empty vector.
  ASSERT_FALSE(analytics().custom.empty());
  EXPECT_EQ(analytics().custom.back(), (std::pair<std::string, std::string>{"item_bought", "3"}));
}

TEST_F(ShopTest, AnUnaffordableSkinDoesNotReactAndDecliningChangesNothing) {
  const int price = game::ShopItem::Load("Data/Shop/Skin_3.json")->price();
  // One unit short, the closest amount that must still be refused.
  Record().currency = price - 1;
  OpenShop();
  Tap(3);
  EXPECT_FALSE(dialog->dialogScreen->activeSelf());

  // The shop stays open while the currency rises, so the same tile must judge the price against
  // the record at the time of the tap.
  Record().currency = price;
  Tap(3);
  // Without an open dialog, pressing no would prove nothing, so the test stops here.
  ASSERT_TRUE(dialog->dialogScreen->activeSelf());
  dialog->no->Click();
  EXPECT_EQ(Record().currency, price);
  EXPECT_EQ(Record().shopItemBought[3], 0);
  EXPECT_EQ(Record().idSkinItem, 0);
  EXPECT_TRUE(analytics().custom.empty());
}

TEST_F(ShopTest, TappingTheChosenSkinSavesNothingAndABoughtOneIsChosenAtOnce) {
  Record().shopItemBought[5] = 1;
  Record().Save();
  OpenShop();
  int saves = 0;
  // Subscribed after the shop has opened, so saves made while opening are not counted.
  test::KeepForTest(Record().SaveDataEvent.Subscribe([&] { ++saves; }));
  Tap(0);
  // Skin 0 is already the chosen one, so tapping it must not write the record again.
  EXPECT_EQ(saves, 0);
  Tap(5);
  EXPECT_FALSE(dialog->dialogScreen->activeSelf());
  // Choosing the owned skin 5 saves exactly once, taking the count from 0 to 1 with no dialog in
  // between.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Record().idSkinItem, 5);
}

}  // namespace
