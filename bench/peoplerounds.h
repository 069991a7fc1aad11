#pragma once

class Database;

// People rounds over a long list, on the file or a server alike.
namespace PeopleRounds
{

// Participants P1 … P`count` in 40 groups, one draw each.
void addParticipants(const Database &db, int count);
// The median of `runs` stops (after a few unmeasured), each claiming a round of `winners` of
// the prize in one transaction; each round is opened beforehand, unmeasured.
double claimMedianMs(const Database &db, int prizeId, int winners, int runs);
// The median of `runs` openings of such a round: the list read and checked, its entry logged.
double openMedianMs(const Database &db, int prizeId, int winners, int runs);

} // namespace PeopleRounds
