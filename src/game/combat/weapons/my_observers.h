#pragma once
// A small observer pattern: a subject hands a value of T to each observer in the order they were
// added.
namespace game::MyObservers {

template <class T>
class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void OnNotify(T info) = 0;
};

template <class T>
class ISubject {
 public:
  virtual ~ISubject() = default;
  virtual void AddObserver(IObserver<T>* observer) = 0;
  virtual void RemoveObserver(IObserver<T>* observer) = 0;
  virtual void NotifyObserver(T info) = 0;
};

}  // namespace game::MyObservers
