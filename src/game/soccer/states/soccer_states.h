#pragma once
// Registers every state class of the soccer play with the actor scopes' state registry, so that
// each actor's container has their factories, and the three intentions with their roles.
namespace game {

void RegisterSoccerStates();

}  // namespace game
