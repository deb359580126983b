#pragma once
// The names of a character's anchor points (its ServiceLocatorModel) and of the character
// description templates under assets/Templates/Characters/.
#include <string_view>

namespace game {

namespace anchors {
inline constexpr std::string_view kSoccerBall = "SoccerBallLocator";  // the ball's carry point at the feet
inline constexpr std::string_view kAiming = "AimingLocator";          // what the aiming solver turns to
inline constexpr std::string_view kHUD = "HUDLocator";                // where the overhead display sits
}  // namespace anchors

namespace character_templates {
inline constexpr std::string_view kFootballer = "Templates/Characters/Footballer.json";  // the user's side
inline constexpr std::string_view kDefender = "Templates/Characters/Defender.json";
inline constexpr std::string_view kGoalkeeper = "Templates/Characters/Goalkeeper.json";
}  // namespace character_templates

}  // namespace game
