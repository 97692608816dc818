// A dump named on the command line or dropped on the window: the window shows
// the file's folder, its name and the loaded dump as after Load.

// lib
#include "editor/editor.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/program.h"

// Qt
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

// Std
#include <memory>

namespace {

using testsupport::FixtureDump;
using testsupport::FixtureDumpBytes;
using testsupport::Program;
using testsupport::WriteFile;

// The texts the window shows of the file panel, the two lines and pad T1.
struct Shown
{
    // Folder is the tool tip of the current folder item, or empty if no item is current; files are
    // the file list's rows in display order.
    QString folder, namebox, filemessage, status, t1;
    QStringList files;
};

// Reads every field at one moment, so two programs, or one program at two moments, can be compared
// field by field.
Shown WhatTheWindowShows(Program &program)
{
    QTreeWidgetItem *folder = program.find<QTreeWidget>("DirDirectoryList")->currentItem();
    auto *files = program.find<QListWidget>("filFileList");
    QStringList names;
    for (int row = 0; row < files->count(); ++row)
        names.append(files->item(row)->text());
    return Shown{folder ? folder->toolTip(0) : QString(),      program.find<QLineEdit>("Namebox")->text(),
                 program.find<QLabel>("filemessage")->text(),  program.find<QLabel>("Status")->text(),
                 program.find<QComboBox>("T1")->currentText(), names};
}

// Drags mime data onto the window as a file manager would; whether the
// window took the drag in.
bool Drop(QWidget &target, const QList<QUrl> &urls)
{
    // The mime data lives on the stack and outlives both events, which only point at it.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // A refused enter ends the drag there, as a real drag would, so no drop is sent; a refusal at
    // either step yields false.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace

class OpenFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namedFileShowsAsAfterLoad_data();
    void namedFileShowsAsAfterLoad();
    void droppedFileLoadsAsIfNamed();
    void dropsOfAnythingButLocalFilesAreRefused();

private:
    QString path(const QString &relative) const { return m_root->filePath(relative); }

    // Each test function gets a fresh temporary folder, made in init and removed in cleanup, so no
    // test sees another's files.
    std::unique_ptr<QTemporaryDir> m_root;
};

void OpenFileTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // Start is an empty folder the program begins in, so any folder shown afterwards can only have
    // come from the opened file.
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("Start")));
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("Dumps/Sub")));
    // The text dump ends in CRLF, so loading must tolerate a trailing line end; the .syx file
    // holds the same dump as bytes.
    QVERIFY(WriteFile(path(QStringLiteral("Dumps/Kit.txt")), FixtureDump() + "\r\n"));
    QVERIFY(WriteFile(path(QStringLiteral("Dumps/Kit.syx")), FixtureDumpBytes()));
}

void OpenFileTest::cleanup()
{
    m_root.reset();
}

void OpenFileTest::namedFileShowsAsAfterLoad_data()
{
    // clang-format off
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("namebox");
    QTest::addColumn<QString>("filemessage");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("text dump") << "Dumps/Kit.txt"
                               << "Kit.txt"
                               << "Sysex Loaded And Verified" << "" << true;
    QTest::newRow("binary .syx") << "Dumps/Kit.syx"
                                 << "Kit.syx"
                                 << "Sysex Loaded And Verified" << "" << true;
    // The %1 in filemessage is replaced by the temporary root in the test body, since that path is
    // only known at run time.
    QTest::newRow("missing file") << "Dumps/Gone.syx"
                                  << "Gone.syx"
                                  << "File Loading %1/Dumps/Gone.syx"
                                  << "CANNOT LOAD: FILE NOT FOUND" << false;
    // A folder given as a file still moves the panel to its parent and puts its name in the name
    // box, but nothing loads.
    QTest::newRow("a folder") << "Dumps/Sub"
                              << "Sub"
                              << "File Loading %1/Dumps/Sub"
                              << "CANNOT LOAD: NAME IS A FOLDER" << false;
    // clang-format on
}

void OpenFileTest::namedFileShowsAsAfterLoad()
{
    QFETCH(QString, argument);
    QFETCH(QString, namebox);
    QFETCH(QString, filemessage);
    QFETCH(QString, status);
    QFETCH(bool, loaded);

    // Each row starts its own program in Start; openFiles receives an absolute path, as a command
    // line would give.
    Program program(path(QStringLiteral("Start")));
    program.showAndActivate();
    program.panel.openFiles({path(argument)});

    const Shown shown = WhatTheWindowShows(program);
    // Even for a missing file or a folder, the panel moves to Dumps, whose list holds only the two
    // files, sorted, and not the Sub folder.
    QCOMPARE(shown.folder, path(QStringLiteral("Dumps")));
    QCOMPARE(shown.files, (QStringList{QStringLiteral("Kit.syx"), QStringLiteral("Kit.txt")}));
    QCOMPARE(shown.namebox, namebox);
    QCOMPARE(shown.filemessage,
             filemessage.contains(QLatin1String("%1")) ? filemessage.arg(m_root->path()) : filemessage);
    QCOMPARE(shown.status, status);
    // Setup 1 of the fixture shows on the pads only when the dump loaded.
    QCOMPARE(shown.t1.isEmpty(), !loaded);
    // Setup button 1 is checked only after a successful load.
    QCOMPARE(program.find<QPushButton>("Option1(0)")->isChecked(), loaded);
}

void OpenFileTest::droppedFileLoadsAsIfNamed()
{
    // Two programs side by side: one opens the file by name, the other by a drop, and their
    // windows must read the same.
    Program named(path(QStringLiteral("Start")));
    named.showAndActivate();
    named.panel.openFiles({path(QStringLiteral("Dumps/Kit.syx"))});

    Program dropped(path(QStringLiteral("Start")));
    dropped.showAndActivate();
    QVERIFY(dropped.form.acceptDrops());
    QVERIFY(Drop(dropped.form, {QUrl::fromLocalFile(path(QStringLiteral("Dumps/Kit.syx")))}));

    const Shown viaDrop = WhatTheWindowShows(dropped);
    const Shown viaName = WhatTheWindowShows(named);
    QCOMPARE(viaDrop.folder, viaName.folder);
    QCOMPARE(viaDrop.namebox, QStringLiteral("Kit.syx"));
    QCOMPARE(viaDrop.filemessage, QStringLiteral("Sysex Loaded And Verified"));
    QCOMPARE(viaDrop.status, viaName.status);
    QCOMPARE(viaDrop.t1, viaName.t1);
    QVERIFY(dropped.editor.dumpText() == FixtureDump());
    // The dropped .syx is recognised as binary rather than taken as text.
    QVERIFY(dropped.editor.dumpForm() == editor::Editor::DumpForm::Binary);

    // The name box takes no drop of its own: the file opens as anywhere else.
    Program onNameBox(path(QStringLiteral("Start")));
    onNameBox.showAndActivate();
    auto *namebox = onNameBox.find<QLineEdit>("Namebox");
    QVERIFY(!namebox->acceptDrops());
    QVERIFY(Drop(onNameBox.form, {QUrl::fromLocalFile(path(QStringLiteral("Dumps/Kit.txt")))}));
    QCOMPARE(namebox->text(), QStringLiteral("Kit.txt"));
}

void OpenFileTest::dropsOfAnythingButLocalFilesAreRefused()
{
    // Three drops are refused: a remote URL, a list in which one of two URLs is remote, and no URL
    // at all; one non-local URL spoils the whole drop.
    Program program(path(QStringLiteral("Start")));
    program.showAndActivate();
    const Shown before = WhatTheWindowShows(program);

    QVERIFY(!Drop(program.form, {QUrl(QStringLiteral("https://example.org/Kit.syx"))}));
    QVERIFY(!Drop(program.form,
                  {QUrl::fromLocalFile(path(QStringLiteral("Dumps/Kit.syx"))),
                   QUrl(QStringLiteral("sftp://host/Kit.syx"))}));
    QVERIFY(!Drop(program.form, {}));

    const Shown after = WhatTheWindowShows(program);
    QCOMPARE(after.folder, before.folder);
    QCOMPARE(after.namebox, before.namebox);
    // No loading message appears, since no load was attempted.
    QCOMPARE(after.filemessage, QString());
    // No dump is held after the refused drops.
    QVERIFY(program.editor.dumpText().empty());
}

QTEST_MAIN(OpenFileTest)
#include "openfile_test.moc"
