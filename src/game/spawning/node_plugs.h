#pragma once
// The small plug interfaces that join the nodes of the trigger-driven spawn chain (spawn group →
// area spawn actor → spawn director):
//   INode<T>                  is told something, with a T
//   INodePlug<T>              accepts observers to tell with a T
//   ICallbackNode<TIn, TOut>  a service turning a TIn into a TOut (a template into a created object)
//   INodeCallbackPlug<...>    accepts such a service
namespace game {

template <class T>
class INode {
 public:
  virtual ~INode() = default;
  virtual void Compute(T value) = 0;
};

template <class T>
class INodePlug {
 public:
  virtual ~INodePlug() = default;
  virtual void PlugNode(INode<T>& node) = 0;
  virtual void UnPlugNode(INode<T>& node) = 0;
  virtual void Compute(T value) = 0;
};

template <class TIn, class TOut>
class ICallbackNode {
 public:
  virtual ~ICallbackNode() = default;
  virtual TOut Compute(TIn value) = 0;
};

template <class TIn, class TOut>
class INodeCallbackPlug {
 public:
  virtual ~INodeCallbackPlug() = default;
  virtual void PlugCallbackNode(ICallbackNode<TIn, TOut>& node) = 0;
  virtual void UnPlugCallbackNode(ICallbackNode<TIn, TOut>& node) = 0;
  virtual TOut Compute(TIn value) = 0;
};

}  // namespace game
