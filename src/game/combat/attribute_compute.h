#pragma once
// Attribute computes: the rule that turns a change into an attribute's new value.
//   HealthAttributeCompute  health + change, at most maxHealth (logs the model first)
//   SimpleAdditiveCompute   old + change
//   AttributeCompute        one attribute's rule: computes, stores the result in the model and
//                           runs its callback
#include <functional>
#include <memory>
#include <string>

namespace game {

class AttributesModel;

class IAttributeCompute {
 public:
  virtual ~IAttributeCompute() = default;
  virtual float Compute(float newValue, float oldValue, AttributesModel& model) const = 0;
};

class HealthAttributeCompute : public IAttributeCompute {
 public:
  float Compute(float newValue, float oldValue, AttributesModel& model) const override;
};

class SimpleAdditiveCompute : public IAttributeCompute {
 public:
  float Compute(float newValue, float oldValue, AttributesModel& model) const override;
};

class AttributeCompute {
 public:
  AttributeCompute(std::string attributeName, AttributesModel* model,
                   std::shared_ptr<const IAttributeCompute> attributeCompute,
                   std::function<void()> callBack = {})
      : attributeCompute(std::move(attributeCompute)),
        model(model),
        attributeName(std::move(attributeName)),
        callBack(std::move(callBack)) {}

  // newValue is the change; returns the attribute's new value.
  float Compute(float oldValue, float newValue);

  std::shared_ptr<const IAttributeCompute> attributeCompute;
  AttributesModel* model;
  std::string attributeName;
  std::function<void()> callBack;
};

}  // namespace game
