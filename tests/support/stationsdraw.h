#pragma once

#include "core/draw/drawclaim.h"
#include "data/serverstore.h"

#include <QStringList>

#include <vector>

// Several stations drawing on one server at the same moment, each on its own connection with
// its own draw session: what the claim's tests and the contention benchmark run.
struct StationsOutcome {
    int claimed = 0;
    // Draws that found no place left.
    int empty = 0;
    QStringList errors;
    // How long each draw took, in milliseconds.
    std::vector<double> drawMs;
    double seconds = 0;
};

// `stations` stations open their sessions together, then draw `draws` times each, all for
// `holder` when given.
StationsOutcome drawTogether(const ServerAddress &address, int stations, int draws,
                             const DrawClaim::Holder &holder = {});

// `stations` stations draw people rounds of up to `wanted` winners of the prize together until
// nobody is left to draw; `claimed` counts the winners, `empty` the rounds opened again.
StationsOutcome peopleTogether(const ServerAddress &address, int stations, int prizeId, int wanted);
