#pragma once
// PlayInputOpen: whether the pointer may reach play (passes, aiming) now. While a rewarded video
// covers the game, the player is watching it: no press beneath the video acts on the match.
namespace game {

bool PlayInputOpen();

}  // namespace game
