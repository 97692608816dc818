#pragma once

// Qt
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Std
#include <cerrno>
#include <cstring>
#include <string>

// System
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

// A real file system that runs full: a 64 KB tmpfs mounted on a temporary
// folder, filled to the last byte on request and unmounted at the end.
// Mounting needs root; problem() says why it could not be had.
class FullTmpfs
{
public:
    FullTmpfs()
    {
        if (::geteuid() != 0) {
            m_problem = "mounting a tmpfs needs root";
            return;
        }
        if (!m_mountPoint.isValid()) {
            m_problem = "no temporary folder";
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            m_problem = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
    FullTmpfs(const FullTmpfs &) = delete;
    FullTmpfs &operator=(const FullTmpfs &) = delete;
    ~FullTmpfs()
    {
        if (m_problem.empty())
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }

    const std::string &problem() const { return m_problem; }
    QString path() const { return m_mountPoint.path(); }

    // Writes a filler file until the file system refuses another byte; true
    // when it ended on ENOSPC.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last page can be part-filled: top it up byte by byte.
        while (::write(fd, "x", 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

    void makeRoom() const { QFile::remove(filler()); }

private:
    QString filler() const { return m_mountPoint.path() + QStringLiteral("/filler"); }

    QTemporaryDir m_mountPoint;
    std::string m_problem;
};

} // namespace testsupport
