#pragma once

// lib
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "files/volumes.h"
#include "tests/support/onedrive.h"
#include "tests/support/recordingbox.h"
#include "tests/support/temporarysettings.h"
#include "transfer/miditransfer.h"
#include "ui/form1.h"
#include "ui/program.h"

// Qt
#include <QString>
#include <QTest>

namespace testsupport {

// The program as main() builds it, with the box replaced by a recorder and
// the file panel standing in a folder of the caller's own, on a single drive
// unless told otherwise, so that nothing depends on the machine's mounts.
struct Program
{
    explicit Program(const QString &folder, const files::DriveChoice &drives = OneDrive())
        : settingsFolder(UseTemporarySettings())
        , program(ui::ProgramParts{&box, folder, drives})
    {
    }

    void showAndActivate()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // The control of that name; a missing one is reported and comes back null.
    template <class T> T *find(const QString &name)
    {
        T *control = form.findChild<T *>(name);
        if (!control)
            qWarning("no control named %s", qPrintable(name));
        return control;
    }

    QString settingsFolder;
    RecordingBox box;
    ui::Program program;
    editor::Messages &messages = program.messages();
    editor::Editor &editor = program.editor();
    editor::FilePanel &panel = program.filePanel();
    editor::Colours &colours = program.colours();
    ui::Form1 &form = program.window();
    transfer::MidiTransfer &midi = program.midiTransfer();
    midi::PortChoices &ports = program.ports();
};

} // namespace testsupport
