#pragma once

#include <QString>

// What the operator types for one participant.
struct ParticipantValues {
    // Ticket, receipt, employee number or phone: what identifies the person at the draw.
    QString code;
    QString name;
    QString group;
    // How many times the person may be drawn, and how many of them are used.
    qint64 entries = 1;
    qint64 used = 0;

    bool operator==(const ParticipantValues &) const = default;
};

// One row of UserList with the prize the person won ("" for none).
struct Participant {
    int id = 0;
    ParticipantValues values;
    int prizeId = 0;
    QString prize;
};
