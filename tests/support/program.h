#pragma once

// lib
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/miditransfer.h"
#include "tests/support/recordingbox.h"
#include "tests/support/temporarysettings.h"
#include "ui/form1.h"

// Qt
#include <QString>
#include <QTest>

namespace testsupport {

// Everything the program builds at start, with the box replaced by a recorder
// and the file panel standing in a folder of the caller's own, on a single
// drive, so that nothing depends on the machine's mounts.
struct Program
{
    explicit Program(const QString &folder)
        : settingsFolder(UseTemporarySettings())
        , panel(editor, OneDrive(), folder)
    {
    }

    static editor::DriveChoice OneDrive()
    {
        editor::DriveChoice choice;
        choice.drives = {editor::MountedVolume{QStringLiteral("/"), "ext4", "/dev/sda1"}};
        choice.current = 0;
        return choice;
    }

    void showAndActivate()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // The control of that name; a missing one is reported and comes back null.
    template <class T>
    T *find(const QString &name)
    {
        T *control = form.findChild<T *>(name);
        if (!control)
            qWarning("no control named %s", qPrintable(name));
        return control;
    }

    QString settingsFolder;
    RecordingBox box;
    editor::Editor editor{box};
    editor::FilePanel panel;
    editor::Colours colours;
    editor::MidiTransfer midi{editor, panel};
    ui::Form1 form{editor, panel, colours, midi};
};

} // namespace testsupport
