#include "social/UserData.h"

namespace sugarloop {

std::map<int, int> UserData::levelStars;
std::map<int, int> UserData::levelScores;
std::vector<std::pair<std::string, std::string>> UserData::boosters;
CloudMap UserData::otherdata_Server;

}  // namespace sugarloop
