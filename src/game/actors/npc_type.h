#pragma once
// NPCType: which intention an opponent's actor installs.
namespace game {

enum class NPCType { Regular = 0, Goalkeeper = 1 };

}  // namespace game
