// Who serves whom: the links between a general's clan and the posts, houses and castles he holds,
// as the long games check them after every turn besides the game's own checks and the roster's.
//
//   - a province's governor is a general in play of the province's ruling clan, in the 家老 post
//     or the heir's (an heir may be made governor and keeps his post);
//   - a man of a house or band stands in the clan his group serves (an independent group's men
//     in none);
//   - a castle's lord is in play and serves the castle's clan, or, where no clan owns it, stands
//     in the group that holds it (a castle nobody holds: a lord of no clan); the one lord out of
//     play is a clan's fallen head who is still its recorded head, on the castles he lorded,
//     until the next update phase installs his successor or ruins the clan.
#pragma once

#include <string>
#include <vector>

namespace harness {

// Every broken link of the three kinds above, one line each (empty when there is none).
std::vector<std::string> World_Service_Violations();

}  // namespace harness
