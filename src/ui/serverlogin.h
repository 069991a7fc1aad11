#pragma once

#include "data/serverstore.h"

class QWidget;

// Opens a server store the way the user meets it: with the password libpq finds in the
// user's password file, else one typed for this run, which is then kept in the session's
// memory (never on disk) so that nobody is asked twice. Throws ServerStore::ConnectError;
// a prompt the user cancelled counts as the password still missing.
Database openServerStore(QWidget *parent, const ServerAddress &address);
