#pragma once

// Qt
#include <QString>

// The checks every read and write of a user's file makes before touching it,
// and the system's reasons in the status line's words. Failures come back as a
// short upper-case reason, never as an exception. Paths are held paths
// (files/systempath.h).
namespace files {

// An empty name or a folder name would otherwise reach the file system as the
// folder itself and come back as a puzzling error text.
QString NameProblem(const QString &path);

// What stops a file being written at path at all, before anything is opened.
QString WriteProblem(const QString &path);

// errno's text for the status line, path kept as it is spelt.
QString SystemReason(int error, const QString &path);

// A reason from the system in the status line's capitals, except every
// occurrence of path in it: upper-cased, "/home/me/Kit.txt" would name a file
// that is not there.
QString UpperCaseKeepingPath(const QString &reason, const QString &path);

} // namespace files
