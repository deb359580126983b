// Attributes: the computes of health and money, the order of the change events, what is ignored,
// and the bars of the overhead display.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/attributes_model.h"
#include "game/combat/abstract_bar.h"
#include "game/combat/attributes_control.h"
#include "game/combat/combat_components.h"
#include "game/combat/damage_data.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "game/combat/i_pickable.h"
#include "game/combat/picked_data.h"
#include "platform/core/component_registry.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

// The least a pick-up needs: a component, so that it can sit on a game object, and the interface
// that names an attribute and an amount. An object without it, like the stone below, is not picked
// up.
class Pickable : public engine::Component, public game::IPickable {
 public:
  const std::string& AttributeName() const override { return attribute; }
  float Value() const override { return value; }
  std::string attribute;
  float value = 0.0f;
};

// All three events of the control are written into one list, so a test can check their order
// relative to each other and not just that they came.
class AttributesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterCombatComponents(engine().registry());
    templates = engine::GameObject::Create("Templates");
    // The templates stay inactive, which is why the tests that look one up pass true to
    // GetComponentInChildren.
    templates->SetActive(false);
    control = engine::GameObject::Create("AttributesControl")->AddComponent<game::AttributesControl>();
    test::KeepForTest(control->AttributeChanged.Subscribe(
        [this](const std::string& n, const std::string& o, const std::string& v) {
          events.push_back("changed " + n + " " + o + " " + v);
        }));
    test::KeepForTest(
        control->AttributeChangedParsed.Subscribe([this](const std::string& n, float o, float v) {
          events.push_back(engine::Format("parsed {0} {1} {2}", n, o, v));
        }));
    test::KeepForTest(control->AllHealthLostEvent.Subscribe([this] { events.push_back("all health lost"); }));
  }
  // Gives the control a copy of a model with these values.
  game::AttributesModel& Model(float health, float maxHealth = 100.0f, float money = 0.0f) {
    auto number = [](float v) { return engine::detail::ToText(v); };
    // The file is numbered by the templates made so far, and each call adds one child, so the
    // calls write Attributes0.json, Attributes1.json and so on instead of overwriting a file.
    const std::string file = WriteAsset(
        "Templates/Attributes" + std::to_string(templates->transform().childCount()) + ".json",
        R"({"object": {"name": "Attributes", "components": [{"type": "AttributesModel", "health": )" +
            number(health) + R"(, "maxHealth": )" + number(maxHealth) + R"(, "money": )" + number(money) +
            "}]}}");
    auto* model = engine::GameObject::Instantiate(*engine::Prefab::Load(file), &templates->transform())
                      ->GetComponent<game::AttributesModel>();
    control->SetModel(*model);
    // Returns the control's own copy, not the template that was handed in. Tests must read and
    // change this one, since damage and pick-ups do not touch the template.
    return *control->attributesModel();
  }
  void Pick(const std::string& attribute, float value) {
    auto* pickup = engine::GameObject::Create("Pickup")->AddComponent<Pickable>();
    pickup->attribute = attribute;
    pickup->value = value;
    control->OnObjectPicked(game::PickedData(&pickup->gameObject()));
  }

  engine::GameObject* templates = nullptr;
  game::AttributesControl* control = nullptr;
  std::vector<std::string> events;
};

TEST_F(AttributesTest, TheModelIsTheControlsOwnCopyOfTheTemplate) {
  game::AttributesModel& model = Model(100);
  EXPECT_NE(&model, templates->GetComponentInChildren<game::AttributesModel>(true));
  EXPECT_EQ(&model.transform().parent()->gameObject(), &control->gameObject());
  // The template text gives no speed, so 200 is the value the component has by itself.
  EXPECT_EQ(model.speed, 200.0f);
  model.health = 10;
  EXPECT_EQ(templates->GetComponentInChildren<game::AttributesModel>(true)->health, 100.0f);
}

TEST_F(AttributesTest, DamageLowersHealthAndAnnouncesTextThenNumbers) {
  game::AttributesModel& model = Model(100);
  control->RecieveDamage(game::HittingDamage(nullptr, 30, game::DamageSource::Weapon));
  EXPECT_EQ(model.health, 70.0f);
  // 100 - 30 = 70. The text event comes first and the parsed one after it, with the same old and
  // new value.
  EXPECT_THAT(events, ElementsAre("changed health 100 70", "parsed health 100 70"));
}

TEST_F(AttributesTest, LosingAllHealthIsAnnouncedBeforeTheChangeAndAgainByEveryLaterLoss) {
  game::AttributesModel& model = Model(100);
  control->RecieveDamage(game::HittingDamage(nullptr, 100, game::DamageSource::Collision));
  // Health reaches exactly 0, which already counts as lost. A listener to the loss is called
  // before the two change events have told anyone of the new value.
  EXPECT_THAT(events, ElementsAre("all health lost", "changed health 100 0", "parsed health 100 0"));
  events.clear();
  control->RecieveDamage(game::HittingDamage(nullptr, 5, game::DamageSource::Weapon));
  // Health has no lower bound: 0 - 5 stays at -5. Code that reads it has to compare with zero or
  // less, not with zero.
  EXPECT_EQ(model.health, -5.0f);
  EXPECT_THAT(events, ElementsAre("all health lost", "changed health 0 -5", "parsed health 0 -5"));
}

TEST_F(AttributesTest, DamageOfZeroOrLessChangesNothing) {
  game::AttributesModel& model = Model(100);
  // The negative value matters because subtracting -20 would heal. Such damage is dropped before
  // anything is computed or announced.
  for (float damage : {0.0f, -20.0f})
    control->RecieveDamage(game::HittingDamage(nullptr, damage, game::DamageSource::Weapon));
  EXPECT_EQ(model.health, 100.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(AttributesTest, PickUpsHealUpToTheMaximumAndAddMoney) {
  game::AttributesModel& model = Model(90, 100, 10);
  Pick("health", 25);
  Pick("money", 5);
  // 90 + 25 would be 115 and is held at maxHealth. The events below carry the capped 100, so
  // listeners see the same value as the model.
  EXPECT_EQ(model.health, 100.0f);
  EXPECT_EQ(model.money, 15.0f);
  EXPECT_THAT(events, ElementsAre("changed health 90 100", "parsed health 90 100", "changed money 10 15",
                                  "parsed money 10 15"));
  // An object that is no pick-up is ignored.
  control->OnObjectPicked(game::PickedData(engine::GameObject::Create("Stone")));
  // Still the four events from above, so the stone added none.
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(AttributesTest, AnAttributeWithoutComputeIsReportedAndLeftAlone) {
  game::AttributesModel& model = Model(100);
  control->ChangeAttribute("speed", "1", "2");
  EXPECT_TRUE(log().Contains("Attribute model doesn't contain requested attrName field speed"));
  EXPECT_EQ(model.speed, 200.0f);
  // The change is announced even though no compute exists: the old text passes through and the new
  // value is 0, not the requested 2. The model keeps 200, so here the events do not mirror the
  // model.
  EXPECT_THAT(events, ElementsAre("changed speed 1 0", "parsed speed 1 0"));
}

TEST_F(AttributesTest, TextValuesThatAreNoNumbersCountAsZero) {
  EXPECT_EQ(game::AttributesControl::ParseValue("12.5"), 12.5f);
  EXPECT_EQ(game::AttributesControl::ParseValue("-3"), -3.0f);
  // The whole text must be a plain number: "12abc" gives 0 and not 12, and a comma, a leading
  // space, a plus sign or hex is refused. 1e99 is well formed but beyond the range of a float,
  // which ends near 3.4e38.
  for (const char* text : {"", "abc", "12abc", "1,5", " 1", "+1", "0x10", "1e99"})
    EXPECT_EQ(game::AttributesControl::ParseValue(text), 0.0f) << text;
}

TEST_F(AttributesTest, TheModelIndexerReachesHealthMoneyAndSpeedOnly) {
  game::AttributesModel& model = Model(100);
  *model.Field("speed") = 1.5f;
  // Field returns a pointer into the model, so a write through it takes effect at once and, as the
  // empty event list shows, tells no listener.
  EXPECT_EQ(model.speed, 1.5f);
  EXPECT_EQ(model.Field("health"), &model.health);
  EXPECT_EQ(model.Field("money"), &model.money);
  // Names are matched with their case, and an unknown one gives null, so a caller must check the
  // result before writing through it.
  for (const char* name : {"maxHealth", "Speed", "mana"}) EXPECT_EQ(model.Field(name), nullptr) << name;
  EXPECT_TRUE(events.empty());
}

class HealthBarTest : public testing_support::EngineTest {
 protected:
  game::AbstractBar* Bar(float width) {
    auto* object = engine::GameObject::Create("Bar");
    // The size is set before AbstractBar is added, because the bar takes the width it finds at
    // creation as its full width. Set afterwards, it would not count as the 100% mark.
    object->AddComponent<engine::ui::RectTransform>()->sizeDelta = {width, 20.0f};
    return object->AddComponent<game::AbstractBar>();
  }
};

TEST_F(HealthBarTest, ABarIsAsWideAsItsShareOfItsWidthWhenCreated) {
  game::AbstractBar* bar = Bar(200);
  // The maximum comes first, since the width is a share of it: 25 of 100 units on a bar 200 wide
  // gives 50. The height stays as it was.
  bar->SetMaxUnits(100);
  bar->SetUnits(25);
  EXPECT_FLOAT_EQ(bar->bar->sizeDelta.x, 50.0f);
  EXPECT_FLOAT_EQ(bar->bar->sizeDelta.y, 20.0f);
  EXPECT_FLOAT_EQ(game::AbstractBar::GetBarPositionInPixels(200, 10, 50), -95.0f);
}

// A character nobody hurts carries no bar; the first change of health shows the bar and eases it
// to the new health, the flash bar following once the health bar has landed.
TEST_F(HealthBarTest, ThePanelIsOutOfSightAtFullHealthAndAChangeShowsAndEasesIt) {
  auto* object = engine::GameObject::Create("Panel");
  auto* control = object->AddComponent<game::HealthBarControl>();
  control->healthBar = Bar(120);
  control->flashBar = Bar(120);
  control->_maxHealth = 100;
  auto* panel = object->AddComponent<game::HealthBarPanel>();
  panel->healthBar = control;
  Frames(1);
  EXPECT_FALSE(object->activeSelf()) << "a full bar is not shown";
  EXPECT_FLOAT_EQ(control->healthBar->bar->sizeDelta.x, 120.0f);
  // An attribute other than health must not bring the panel up, even though its value changes.
  panel->AttributeChangedBar("speed", 200, 1);
  EXPECT_FALSE(object->activeSelf());
  // The panel is inactive at this point and has to be switched on for the easing to run in the
  // frames that follow.
  panel->AttributeChangedBar("health", 100, 55);
  EXPECT_TRUE(object->activeSelf());
  // 15 frames are a quarter of a second, early enough to catch the health bar between 100 and 55.
  Frames(15);
  EXPECT_GT(control->healthBar->GetUnits(), 55.0f) << "eased, not jumped";
  EXPECT_LT(control->healthBar->GetUnits(), 100.0f);
  // Leaves time for both animations, since the flash bar moves after the health bar has arrived.
  // The final width is 55 / 100 * 120 = 66.
  Frames(60 * 4);
  EXPECT_EQ(control->healthBar->GetUnits(), 55.0f);
  EXPECT_EQ(control->flashBar->GetUnits(), 55.0f);
  EXPECT_FLOAT_EQ(control->healthBar->bar->sizeDelta.x, 66.0f);
}

// The bar tween ends on its target even where start + 1 * (target - start) is not the target in
// floating point (100 -> 13.7 comes out as 13.6999969): it must not wait for an equality that never
// comes, or the flash bar after it never moves.
TEST_F(HealthBarTest, TheBarAnimationEndsExactlyOnItsTarget) {
  auto* object = engine::GameObject::Create("Bars");
  auto* control = object->AddComponent<game::HealthBarControl>();
  control->healthBar = Bar(100);
  control->flashBar = Bar(100);
  // Puts both bars at 100 of 100 units, so the later checks can tell a flash bar that has not
  // started from one that has landed.
  control->Init(100, 100);
  // Runs the animation directly on the control without a panel, so nothing but the tween itself
  // can bring the bars to their end values.
  control->StartRoutine(control->HealthAnimation(13.7f));
  Frames(31);  // 0.5 s: the health bar is there, the flash bar still waits
  // An exact comparison on purpose: a tolerance would let 13.6999969 through, and that is the
  // value this test is meant to rule out.
  EXPECT_EQ(control->healthBar->GetUnits(), 13.7f);
  EXPECT_EQ(control->flashBar->GetUnits(), 100.0f);
  Frames(60 * 3);
  EXPECT_EQ(control->flashBar->GetUnits(), 13.7f);
  EXPECT_FLOAT_EQ(control->flashBar->bar->sizeDelta.x, 13.7f);
}

}  // namespace
