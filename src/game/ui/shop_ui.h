#pragma once
// The shop screen of the main menu: one tile per skin with its icon and price; a bought skin is
// chosen by tapping it, an affordable one opens the buy dialog, an unaffordable one does nothing.
// The chosen id and the bought states live in the saved record, saved after every change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Prefab;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace game {

class AnalyticsControl;
class IGameDataControl;
class ShopItem;
class UIBuyDialog;

class ShopUIItem : public engine::Component {
 public:
  engine::ui::Image* icon = nullptr;
  int id = 0;
  engine::ui::Label* priceText = nullptr;
  engine::GameObject* priceField = nullptr;
  engine::GameObject* shadowImage = nullptr;
  engine::GameObject* selection = nullptr;
  engine::ui::Button* _button = nullptr;
  engine::Event<ShopUIItem*> OnPointerDownEvent;

  void OnCreate() override;
  void SetSelected(bool value);
  void SetIcon(const std::string& sprite);
  void SetPrice(int price);
  void SetBought(bool value);

 private:
  engine::Subscription _click;
};

using DialogRequest = std::function<void(bool)>;

class UIBuyDialog : public engine::Component {
 public:
  engine::ui::Button* yes = nullptr;
  engine::ui::Button* no = nullptr;
  engine::GameObject* dialogScreen = nullptr;
  ShopUIItem* _shopUIItem = nullptr;  // shows icon and price inside the dialog
  DialogRequest newRequest;

  void OnCreate() override;
  // Shows the dialog; request hears once whether the player said yes.
  void Request(const std::string& icon, int price, DialogRequest request);

 private:
  void Answer(bool value);
  engine::Subscription _yes, _no;
};

class ShopUI : public engine::Component {
 public:
  engine::GameObject* contentContainer = nullptr;
  std::shared_ptr<const engine::Prefab> tileTemplate;
  UIBuyDialog* _buyDialog = nullptr;
  std::vector<ShopUIItem*> _uiItems;
  std::vector<std::shared_ptr<const ShopItem>> _itemsData;
  ShopUIItem* selected = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnPointerDown(ShopUIItem* tile);

 private:
  void Select(size_t index);
  std::vector<engine::Subscription> _tilePresses;
  AnalyticsControl* _analyticsControl = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
};

class UIShopBalance : public engine::Component {
 public:
  engine::ui::Label* _balanceText = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

 private:
  void Show();
  IGameDataControl* _gameDataControl = nullptr;
  engine::Subscription _saved;
};

class ShopControl : public engine::Component {
 public:
  ShopUI* _shopUI = nullptr;
  std::vector<std::shared_ptr<const ShopItem>> _shopItems;
  engine::Event<const ShopItem*> createShopItem;
  void OnFirstFrame() override;
};

}  // namespace game
