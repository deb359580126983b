/*
 * Runs the skin shop: tiles, buy dialog, balance and the saved choice. ShopUI::OnCreate makes one
 * tile per item, so _uiItems and _itemsData share their indexes, and that index is what a tap, the
 * purchase callback and Select work with. A tile's button raises its press event, which ShopUI
 * answers by selecting an owned item or asking UIBuyDialog about an affordable one. Purchases and
 * selections change the saved record in place and then call TrySave; UIShopBalance redraws on the
 * record's save event.
 */
#include "game/ui/shop_ui.h"

#include <string>

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/persistence/save_report.h"
#include "game/ui/analytics_control.h"
#include "game/ui/shop_item.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

// The record's list may be shorter than the id, for example empty; such an item counts as not
// owned.
bool Owned(const PlayerPrefsData& record, int64_t id) {
  return id >= 0 && size_t(id) < record.shopItemBought.size() && record.shopItemBought[size_t(id)] == 1;
}

}  // namespace

void ShopUIItem::OnCreate() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnPointerDownEvent.Invoke(this); });
}

void ShopUIItem::SetSelected(bool value) {
  SetActive(selection, value);
}

void ShopUIItem::SetIcon(const std::string& sprite) {
  // An empty name keeps the sprite the tile already has.
  if (icon && !sprite.empty()) icon->SetSprite(sprite);
}

void ShopUIItem::SetPrice(int price) {
  if (priceText) priceText->text = std::to_string(price);
}

// Price and shadow are shown just for items still to be bought.
void ShopUIItem::SetBought(bool value) {
  SetActive(priceField, !value);
  SetActive(shadowImage, !value);
}

void UIBuyDialog::OnCreate() {
  if (yes) _yes = yes->onClick.Subscribe([this] { Answer(true); });
  if (no) _no = no->onClick.Subscribe([this] { Answer(false); });
}

void UIBuyDialog::Request(const std::string& icon, int price, DialogRequest request) {
  // One request is held at a time: a new one replaces a pending one, whose callback is then not
  // called.
  newRequest = std::move(request);
  SetActive(dialogScreen, true);
  if (_shopUIItem) {
    _shopUIItem->SetIcon(icon);
    _shopUIItem->SetPrice(price);
  }
}

void UIBuyDialog::Answer(bool value) {
  SetActive(dialogScreen, false);
  // Taken out first: the answer is given once, and the callback may open a new request.
  DialogRequest request = std::move(newRequest);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a further
  // press then finds no request to answer.
  newRequest = nullptr;
  if (request) request(value);
}

void ShopUI::Inject(engine::di::Container& container) {
  _analyticsControl = container.Resolve<AnalyticsControl>();
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void ShopUI::OnCreate() {
  PlayerPrefsData& record = _gameDataControl->GetPlayerPrefsData();
  for (const auto& item : _itemsData) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*tileTemplate, &contentContainer->transform());
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    copy->transform().SetLocalScale(glm::vec3(1.0f));
    ShopUIItem* tile = copy->GetComponent<ShopUIItem>();
    if (!tile)
      throw std::runtime_error("ShopUI: the tile template " + tileTemplate->file() + " has no ShopUIItem");
    tile->id = int(item->id());
    tile->SetIcon(item->Icon());
    tile->SetPrice(item->price());
    // The subscription is kept in a member so that it outlives this loop.
    _tilePresses.push_back(tile->OnPointerDownEvent.Subscribe([this](ShopUIItem* t) { OnPointerDown(t); }));
    _uiItems.push_back(tile);
    bool bought = Owned(record, item->id());
    tile->SetBought(bought);
    // Copies the saved state into the shared item, which OnPointerDown reads later, and tells the
    // item's listeners.
    item->SetBought(bought);
  }
  // Marks the saved choice directly instead of through Select, which would save the record again.
  // If no tile has the saved id, selected stays null.
  for (ShopUIItem* tile : _uiItems)
    if (tile->id == record.idSkinItem) {
      selected = tile;
      tile->SetSelected(true);
      break;
    }
}

void ShopUI::OnPointerDown(ShopUIItem* tile) {
  size_t index = 0;
  while (index < _uiItems.size() && _uiItems[index] != tile) ++index;
  // A tile that is not in the list, or has no item at its index, is ignored.
  if (index == _uiItems.size() || index >= _itemsData.size()) return;
  const ShopItem& item = *_itemsData[index];
  PlayerPrefsData& record = _gameDataControl->GetPlayerPrefsData();
  if (item.bought()) {
    Select(index);
    return;
  }
  // Having exactly the price is enough: 150 - 150 = 0 passes, while 100 - 150 = -50 returns.
  if (record.currency - item.price() < 0) return;  // unaffordable: no reaction
  if (!_buyDialog) return;
  // The callback runs later, when the player answers, so it captures the index and fetches the
  // item and the record again.
  _buyDialog->Request(item.Icon(), item.price(), [this, index](bool yes) {
    if (!yes) return;
    const ShopItem& bought = *_itemsData[index];
    PlayerPrefsData& data = _gameDataControl->GetPlayerPrefsData();
    data.currency -= bought.price();
    // Grows a short list before the write below; the added entries are 0, not bought, and existing
    // ones keep their values.
    if (data.shopItemBought.size() < size_t(PlayerPrefsData::kShopItems))
      data.shopItemBought.resize(PlayerPrefsData::kShopItems, 0);
    data.shopItemBought[size_t(bought.id())] = 1;
    // The payment and the ownership go into the same save, so neither is saved without the other.
    // Select below saves again with the new choice.
    TrySave(data);
    bought.SetBought(true);
    _uiItems[index]->SetBought(true);
    Select(index);
    _analyticsControl->item_bought(bought.id());
  });
}

void ShopUI::Select(size_t index) {
  ShopUIItem* tile = _uiItems[index];
  // Tapping the chosen tile again neither redraws nor saves.
  if (tile == selected) return;
  if (selected) selected->SetSelected(false);
  selected = tile;
  tile->SetSelected(true);
  PlayerPrefsData& record = _gameDataControl->GetPlayerPrefsData();
  record.idSkinItem = _itemsData[index]->id();
  TrySave(record);
}

void UIShopBalance::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void UIShopBalance::OnFirstFrame() {
  // Drawn once by hand, since the event only reports later saves.
  Show();
  _saved = _gameDataControl->GetPlayerPrefsData().SaveDataEvent.Subscribe([this] { Show(); });
}

void UIShopBalance::Show() {
  if (_balanceText) _balanceText->text = std::to_string(_gameDataControl->GetPlayerPrefsData().currency);
}

// Raises one event per item, in list order. Listeners get a plain pointer; ownership stays with
// _shopItems.
void ShopControl::OnFirstFrame() {
  for (const auto& item : _shopItems) createShopItem.Invoke(item.get());
}

}  // namespace game
