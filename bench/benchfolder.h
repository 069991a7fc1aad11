#pragma once

#include <QTemporaryDir>

namespace Bench
{

// A fresh program folder in a temporary directory, made the session's the way the shell makes
// the real one: AppPath and the connection texts point into it, its main database is open and
// the stage has its Chinese font family.
class Folder
{
public:
    Folder();
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

private:
    QTemporaryDir m_dir;
};

} // namespace Bench
