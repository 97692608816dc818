/*
 * Keeps one static pair of tables of makers, one by class name and one by object, and answers
 * every factory call Qt makes from them. A call for an object uses that object's own row if it has
 * one, and otherwise the row of the class name Qt asks about. Qt's factory hook is installed once,
 * when the first row is added. An object's row is dropped when the object is destroyed.
 */
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QString>

namespace ui {

namespace {

struct Rows
{
    QHash<QString, AccessibleMaker> classes;
    QHash<const QObject *, AccessibleMaker> objects;
};

Rows &TheRows()
{
    static Rows rows;
    return rows;
}

QAccessibleInterface *MakeAccessible(const QString &className, QObject *object)
{
    const Rows &rows = TheRows();
    if (const auto row = rows.objects.constFind(object); row != rows.objects.cend())
        return (*row)(object);
    // An unknown class name yields a null maker, so the factory returns null and Qt goes on to its
    // next class or factory.
    const AccessibleMaker make = rows.classes.value(className);
    return make ? make(object) : nullptr;
}

// Installed with the first row: a program that shows none of these objects
// leaves Qt's factories alone.
Rows &InstalledRows()
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    return TheRows();
}

} // namespace

void AddAccessibleClass(const QMetaObject &type, AccessibleMaker make)
{
    InstalledRows().classes.insert(QString::fromLatin1(type.className()), make);
}

void AddAccessibleObject(QObject &object, AccessibleMaker make)
{
    Rows &rows = InstalledRows();
    // The first maker stays, and no second destroyed connection is made for the same object.
    if (rows.objects.contains(&object))
        return;
    rows.objects.insert(&object, make);
    // Without this, an object later made at the same address would get the dead object's maker.
    QObject::connect(&object, &QObject::destroyed, [](QObject *gone) { TheRows().objects.remove(gone); });
}

} // namespace ui
