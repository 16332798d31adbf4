/*
 * Defines the four static containers that carry a cloud download to its merge.
 */
#include "social/UserData.h"

namespace sugarloop {

WorldLocal<std::map<int, int>> UserData::levelStars;
WorldLocal<std::map<int, int>> UserData::levelScores;
WorldLocal<UserData::Fields> UserData::boosters;
WorldLocal<CloudMap> UserData::otherdata_Server;

}  // namespace sugarloop
