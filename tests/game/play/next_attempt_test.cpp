// What the menu's choices do to the next level attempt: the chosen skin and the sound switch.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/actors/game_skin_mesh.h"
#include "game/persistence/player_prefs_data.h"
#include "game/play/play_fixture.h"
#include "platform/core/game_object.h"

namespace {

class NextAttemptTest : public testing_support::PlayTest {
 protected:
  // The record as the menu left it, written before the game starts.
  void Saved(int skin, int sound) {
    game::PlayerPrefsData record = game::PlayerPrefsData::Defaults();
    record.idSkinItem = skin;
    record.shopItemBought[size_t(skin)] = 1;
    record.sound = sound;
    WriteFile(RecordPath(), record.ToJson().dump(2));
  }
};

TEST_F(NextAttemptTest, TheFootballersWearTheChosenSkin) {
  Saved(3, 1);
  StartLevel(1, 1);
  ASSERT_FALSE(team().empty());
  for (game::IPlayerControl* footballer : team()) {
    auto* skin = footballer->transform().gameObject().GetComponentInChildren<game::GameSkinMesh>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->id, 3);
  }
}

TEST_F(NextAttemptTest, SoundOffMutesTheBallsKicks) {
  for (int sound : {0, 1}) {
    Saved(0, sound);
    StartLevel(1, 1);
    EXPECT_EQ(ball().MuteSound(), sound == 0) << "sound " << sound;
  }
}

}  // namespace
