#pragma once

#include "support/tempprogramfolder.h"

// A temporary program folder made the session's: AppPath and the connection texts point into
// it and the session's MainDb is its main database.
class TestFolder : public TempProgramFolder
{
public:
    TestFolder();
    ~TestFolder() override;

    const Database &mainDb() const override;
};
