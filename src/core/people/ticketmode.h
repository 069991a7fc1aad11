#pragma once

class Database;

// Whether each draw needs a participant's code ("凭券抽奖"), whether a code not on the list
// is added on the spot ("现场登记") and whether the stage masks the winner's code
// ("中奖者编号打码"). Kept in DrawMode on the main store; without a row both modes are off
// and codes are masked.
struct TicketMode {
    bool on = false;
    bool walkIn = false;
    bool maskCodes = true;

    bool operator==(const TicketMode &) const = default;

    // Throws DbError.
    static TicketMode read(const Database &db);
    // Adds the row when there is none, so that the choice is not lost. Throws DbError.
    static void write(const Database &db, const TicketMode &mode);
};
