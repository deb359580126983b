#pragma once
// BaseMegaSpawnNode: the plain spawn-tree node. PlugNode re-parents the child node's object under
// this node's object and completes this node when the child completes. ConnectedTo is a link kept
// for callers; nothing here sets it. Invoke does nothing; Initialize is not supported.
#include <vector>

#include "game/spawning/i_mega_spawn_node.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/rx/disposable.h"
#include "platform/rx/subject.h"

namespace game {

class BaseMegaSpawnNode : public engine::Component, public IMegaSpawnNode {
 public:
  std::vector<engine::Handle<IMegaSpawnNode>>& PluggedNodes() override { return _pluggedNodes; }
  IMegaSpawnNode* ConnectedTo() const override { return _connectedTo.get(); }
  void SetConnectedTo(IMegaSpawnNode* node) override { _connectedTo = engine::Handle<IMegaSpawnNode>(node); }
  engine::GameObject& gameObject() const override { return Component::gameObject(); }

  void Invoke() override {}
  void PlugNode(IMegaSpawnNode& node) override;
  engine::rx::Observable<engine::rx::Unit> Compute() override { return CompleteSubject.AsObservable(); }
  // Throws std::logic_error: a node has nothing to initialise.
  void Initialize() override;
  void OnComplete() override { CompleteSubject.OnCompleted(); }

  void OnDestroy() override;

  engine::rx::Subject<engine::rx::Unit> CompleteSubject;

 protected:
  // Subscriptions to streams of other components, dropped when this node goes.
  std::vector<engine::rx::Subscription> _subscriptions;

 private:
  std::vector<engine::Handle<IMegaSpawnNode>> _pluggedNodes;
  engine::Handle<IMegaSpawnNode> _connectedTo;
};

}  // namespace game
