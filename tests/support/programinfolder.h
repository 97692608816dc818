#pragma once

// lib
#include "files/volumes.h"
#include "tests/support/program.h"

// Qt
#include <QString>
#include <QTemporaryDir>

// Std
#include <memory>

namespace testsupport {

// The program standing in a fresh temporary folder of its own: a test class
// starts it in init() and stops it in cleanup(), so every test function
// begins with a program and a folder nothing before it has touched. Reach
// the program with -> and *, the folder with folder() and filePath().
class ProgramInFolder
{
public:
    // A new folder, and the program in it; false when the folder cannot be
    // made.
    [[nodiscard]] bool start(const files::DriveChoice &drives = OneDrive())
    {
        stop();
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            return false;
        m_program = std::make_unique<Program>(m_folder->path(), drives);
        return true;
    }

    // The program started again in the same folder, so its lists hold the
    // files written there since.
    void restart()
    {
        m_program.reset();
        m_program = std::make_unique<Program>(m_folder->path());
    }

    // The program quits, as on Quit; the folder stays.
    void quit() { m_program.reset(); }

    // The program first, then the folder with whatever the test left in it.
    void stop()
    {
        m_program.reset();
        m_folder.reset();
    }

    Program &operator*() { return *m_program; }
    Program *operator->() { return m_program.get(); }

    QString folder() const { return m_folder->path(); }
    QString filePath(const QString &relative) const { return m_folder->filePath(relative); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Program> m_program;
};

} // namespace testsupport
