#pragma once

// Qt
#include <QChar>
#include <QList>
#include <QMap>
#include <QString>

class QWidget;

namespace testsupport {

// The letter after the "&" of a caption, upper case, or none; "&&" is a
// plain "&".
QChar AccessKey(const QString &caption);

// The access keys the buttons and labels of some windows name, each with
// its caption, and the first two captions that name the same key, said as
// "<caption> and <caption> share Alt+<key>" (empty when none do).
struct AccessKeys
{
    QMap<QChar, QString> taken;
    QString clash;
};

// The windows are read in turn, the first clash found in that order.
AccessKeys AccessKeysOf(const QList<QWidget *> &windows);

} // namespace testsupport
