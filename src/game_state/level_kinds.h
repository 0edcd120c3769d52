#pragma once
// What each of the fifteen levels is, and which of them a game mode offers.
namespace game {

enum class LevelKind { Stunt, Trial, Parking, Passenger };

LevelKind levelKind(int level);  // 1..15; outside that, Stunt

// "SelectedMode": 1 free (every level), 2 time trial (the trials), 3 arcade (stunt and parking).
// An unknown mode offers every level, so a damaged store never empties the screen.
bool modeOffersLevel(int mode, int level);

}  // namespace game
