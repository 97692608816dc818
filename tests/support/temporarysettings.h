#pragma once

// Qt
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace testsupport {

// Points the program's settings at a folder of this test run, so that no
// test reads the user's remembered ports or writes over them. Call before
// anything reads a setting; later calls keep the same folder, and what was
// remembered in it.
inline QString UseTemporarySettings()
{
    static QTemporaryDir folder;
    static const bool set = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)set;
    return folder.path();
}

// The same folder with nothing remembered in it: for a test function that
// must not find what the one before it chose.
inline QString FreshSettings()
{
    const QString path = UseTemporarySettings();
    QDir folder(path);
    folder.removeRecursively();
    folder.mkpath(path);
    return path;
}

} // namespace testsupport
