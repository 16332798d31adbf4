#include "social/UserData.h"

namespace sugarloop {

std::map<int, int> UserData::levelStars;
std::map<int, int> UserData::levelScores;
UserData::Fields UserData::boosters;
CloudMap UserData::otherdata_Server;

}  // namespace sugarloop
