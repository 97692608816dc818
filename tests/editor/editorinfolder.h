#pragma once

// lib
#include "editor/editor.h"
#include "tests/support/fixturefile.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QTemporaryDir>

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

// An editor whose file panel stands in a fresh temporary folder, with helpers
// to put files there, read them back and run Load and Save on a name.
class EditorInFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        editor.setFileListFolder(dir.path());
    }

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    void writeFile(const QString &name, const std::string &bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFile(path(name), bytes));
    }

    // The file's bytes, or "<missing>" when it cannot be opened.
    std::string readFile(const QString &name) const { return testsupport::ReadFile(path(name)).toStdString(); }

    void load(const QString &name)
    {
        editor.setNameBoxText(name);
        editor.load();
    }

    // Writes the file into the folder and has another editor load it there,
    // for tables where each row starts from a program of its own.
    void writeAndLoad(editor::Editor &target, const QString &name, const std::string &bytes) const
    {
        writeFile(name, bytes);
        target.setFileListFolder(dir.path());
        target.setNameBoxText(name);
        target.load();
    }

    void save(const QString &name)
    {
        editor.setNameBoxText(name);
        editor.save();
    }

    QTemporaryDir dir;
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
};
