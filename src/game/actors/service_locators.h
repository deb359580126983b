#pragma once
// Named anchor points of a character ("SoccerBallLocator", "AimingLocator", "HUDLocator").
//   SimpleLocator        marks an anchor object (its fields only say how an editor draws it)
//   ServiceLocatorModel  the anchors of one character model, set in the model's template
//   ServiceLocators      the character's lookup: the first anchor of its model with a given name
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class SimpleLocator : public engine::Component {
 public:
  bool showName = true;
  bool showLocator = true;
  glm::vec4 locatorColor{1, 1, 0, 1};
};

struct ServiceLocator {
  std::string name;
  SimpleLocator* locatorTransform = nullptr;
};

class IServiceLocatorsModel {
 public:
  virtual ~IServiceLocatorsModel() = default;
  virtual const std::vector<ServiceLocator>& Locators() const = 0;
};

class ServiceLocatorModel : public engine::Component, public IServiceLocatorsModel {
 public:
  std::vector<ServiceLocator> serviceLocators;
  const std::vector<ServiceLocator>& Locators() const override { return serviceLocators; }
};

class IServiceLocators {
 public:
  virtual ~IServiceLocators() = default;
  virtual IServiceLocatorsModel* Model() const = 0;
  // The first anchor whose name equals `name` exactly, or nullptr.
  virtual const ServiceLocator* GetLocator(const std::string& name) const = 0;
  virtual void SetModel(IServiceLocatorsModel* model) = 0;
};

class ServiceLocators : public engine::Component, public IServiceLocators {
 public:
  IServiceLocatorsModel* Model() const override { return _model.get(); }
  const ServiceLocator* GetLocator(const std::string& name) const override;
  void SetModel(IServiceLocatorsModel* model) override {
    _model = engine::Handle<IServiceLocatorsModel>(model);
  }

 private:
  // A weak handle: the model is part of a character's copied template and may go before this.
  engine::Handle<IServiceLocatorsModel> _model;
};

}  // namespace game
