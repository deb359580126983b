// Templates and data assets are read once per file and shared; scene fields hold lists of templates
// and typed data assets; errors name the file and the member.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/data_asset.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Read asks for the members one by one, and a member absent from the file keeps its default: the
// mended Bad.json in the last test holds only a discount and still loads.
struct ShopItems : DataAsset {
  std::vector<int> prices;
  std::string title;
  float discount = 0;
  void Read(FieldReader& f) override {
    f.Field("prices", prices);
    f.Field("title", title);
    f.Field("discount", discount);
  }
};

// The pointers are to const because one loaded asset is shared by all its holders, so a component
// must not alter it.
class Shop : public Component {
 public:
  std::shared_ptr<const ShopItems> items;
  std::shared_ptr<const Prefab> single;
  std::vector<std::shared_ptr<const Prefab>> choices;
};

class AssetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The type has to be registered before Load, since the scene text names it. Typed data goes
    // through Asset, while templates and lists of them go through Field.
    engine().registry().Register<Shop>("Shop", [](FieldReader& f, Shop& s) {
      f.Asset("items", s.items);
      f.Field("single", s.single);
      f.Field("choices", s.choices);
    });
    WriteAsset("Templates/Coin.json", R"({"object": {"name": "Coin"}})");
    WriteAsset("Templates/Gem.json", R"({"object": {"name": "Gem"}})");
    WriteAsset("Data/Shop.json", R"({"prices": [10, 20], "title": "Skins", "discount": 0.5})");
  }
  // The fields are raw JSON pasted after the type member, so they must be one or more complete
  // "name": value pairs; empty text would leave a dangling comma. Each call overwrites the same
  // scene file, and the scene is then loaded by its file name without the extension.
  Scene& Load(const std::string& fields) {
    WriteAsset("Scenes/Shop.scene",
               R"({"objects": [{"name": "Shop", "components": [{"type": "Shop", )" + fields + "}]}]}");
    engine().scenes().SetBuildList({"Scenes/Shop.scene"});
    return engine().scenes().LoadSceneNow("Shop");
  }
  // On success the text "no error" comes back, so the callers' searches for a message fail and
  // print it. Only SceneError is caught; another exception type reaches the test itself.
  std::string LoadError(const std::string& fields) {
    try {
      Load(fields);
    } catch (const SceneError& e) {
      return e.what();
    }
    return "no error";
  }
};

}  // namespace

TEST_F(AssetTest, OneTemplatePerFileAndListsOfTemplatesInFields) {
  auto coin = Prefab::Load("Templates/Coin.json");
  EXPECT_EQ(Prefab::Load("Templates/Coin.json"), coin);
  // Comparing the shared pointers checks identity, not equal content: a path with a detour and an
  // absolute path must both lead to the object already loaded.
  EXPECT_EQ(Prefab::Load("Templates/../Templates/Coin.json"), coin);
  EXPECT_EQ(Prefab::Load((assets() / "Templates/Coin.json").string()), coin);

  // A template can be given as an object with "asset" or as a bare path, and null keeps its place
  // in the list as an empty pointer, hence three elements.
  Load(R"("single": {"asset": "Templates/Coin.json"},
          "choices": ["Templates/Gem.json", {"asset": "Templates/Coin.json"}, null])");
  Shop* shop = GameObject::Find("Shop")->GetComponent<Shop>();
  EXPECT_EQ(shop->single, coin);
  ASSERT_EQ(shop->choices.size(), 3u);
  EXPECT_EQ(shop->choices[0], Prefab::Load("Templates/Gem.json"));
  EXPECT_EQ(shop->choices[1], coin);
  EXPECT_EQ(shop->choices[2], nullptr);
  EXPECT_EQ(GameObject::Instantiate(*shop->choices[0])->name, "Gem(Clone)");
}

TEST_F(AssetTest, DataAssetsAreTypedSharedAndReadOnce) {
  Load(R"("items": {"asset": "Data/Shop.json"})");
  Shop* shop = GameObject::Find("Shop")->GetComponent<Shop>();
  ASSERT_NE(shop->items, nullptr);
  EXPECT_EQ(shop->items->prices, (std::vector<int>{10, 20}));
  EXPECT_EQ(shop->items->title, "Skins");
  EXPECT_FLOAT_EQ(shop->items->discount, 0.5f);
  EXPECT_EQ(shop->items->path(), "Data/Shop.json");
  // Read once: a later change of the file is not seen by this engine.
  WriteAsset("Data/Shop.json", R"({"prices": [1]})");
  // Same pointer, not just same prices: a second read would have made a new object holding the
  // single price 1.
  EXPECT_EQ(DataAsset::Load<ShopItems>("Data/Shop.json"), shop->items);
}

TEST_F(AssetTest, ErrorsNameTheFileAndTheMember) {
  // Both members are mistyped; the check looks for prices, which Read asks for before discount.
  WriteAsset("Data/Bad.json", R"({"prices": [10, "x"], "discount": "half"})");
  try {
    DataAsset::Load<ShopItems>("Data/Bad.json");
    ADD_FAILURE() << "a mistyped member must fail";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("Data/Bad.json: field 'prices'"), std::string::npos) << e.what();
  }
  // The message must carry the whole chain: the scene, the field in it, and the asset file that
  // was not found.
  std::string missing = LoadError(R"("items": {"asset": "Data/Nothing.json"})");
  EXPECT_NE(missing.find("Scenes/Shop.scene"), std::string::npos) << missing;
  EXPECT_NE(missing.find("field 'items'"), std::string::npos) << missing;
  EXPECT_NE(missing.find("Data/Nothing.json: file not found"), std::string::npos) << missing;
  // The index in the message counts from zero, so the number 3 in second place is choices[1].
  std::string badElement = LoadError(R"("choices": ["Templates/Coin.json", 3])");
  EXPECT_NE(badElement.find("field 'choices[1]'"), std::string::npos) << badElement;
  // A failed file is read again once it is mended.
  WriteAsset("Data/Bad.json", R"({"discount": 0.25})");
  EXPECT_FLOAT_EQ(DataAsset::Load<ShopItems>("Data/Bad.json")->discount, 0.25f);
}
