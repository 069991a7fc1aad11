#pragma once

#include <QString>

// What the stage shows of a participant's code, so that the hall cannot read a whole phone
// or ticket number off the screen; records and exports keep the whole code.
//
// The code, trimmed, counted in characters as a reader sees them (an emoji or a letter with
// its accents is one):
// - an 11-digit mobile number (1 and ten more digits): the first 3 and last 4 digits,
//   "****" between (13812345678 -> 138****5678), as such numbers are shown everywhere;
// - up to 6 characters: whole, as such a code alone tells little;
// - longer: at most 2 characters at each end stay, never more than a quarter of the code at
//   each end, so at most half of it shows; one "*" per hidden character, at most 4, so a
//   long code does not give its length away (ABCDEFG -> A****G, ABCDEFGHIJ -> AB****IJ).
QString maskCode(const QString &code);
