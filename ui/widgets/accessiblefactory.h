#pragma once

class QAccessibleInterface;
class QObject;
struct QMetaObject;

namespace ui {

// Makes the accessible object assistive technology sees for an object.
using AccessibleMaker = QAccessibleInterface *(*)(QObject *object);

// The program's own accessible objects, all made by the one factory Qt asks.
// Qt asks it for each class of an object in turn, the most derived first:
// a class's row answers for its objects and for those of classes derived from
// it that have no row of their own. An object's row answers before any
// class's, whatever its class, while the object lives. A constructor adds its
// row before Qt can first ask for the object; adding it again changes nothing.
void AddAccessibleClass(const QMetaObject &type, AccessibleMaker make);
void AddAccessibleObject(QObject &object, AccessibleMaker make);

// The row of class Object, whose accessible object is an Accessible made from
// a pointer to it.
template <typename Object, typename Accessible> void AddAccessibleClass()
{
    AddAccessibleClass(Object::staticMetaObject, [](QObject *object) -> QAccessibleInterface * {
        return new Accessible(static_cast<Object *>(object));
    });
}

} // namespace ui
