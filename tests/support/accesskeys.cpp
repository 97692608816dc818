/*
 * Reads the access key of each button and label caption in some windows and records the caption
 * that took each key, stopping at the first key two captions share.
 */
#include "tests/support/accesskeys.h"

// Qt
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testsupport {

QChar AccessKey(const QString &caption)
{
    // Each "&&" is passed over by stepping two past it, so "a&&b" gives none and "&x&&" gives X; a
    // trailing "&" ends the loop.
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2))
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
    return {};
}

AccessKeys AccessKeysOf(const QList<QWidget *> &windows)
{
    AccessKeys keys;
    for (QWidget *window : windows) {
        QStringList captions;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            captions << button->text();
        for (QLabel *label : window->findChildren<QLabel *>())
            captions << label->text();
        for (const QString &caption : std::as_const(captions)) {
            const QChar key = AccessKey(caption);
            if (key.isNull())
                continue;
            // Returns at once, leaving taken holding only the captions read so far.
            if (keys.taken.contains(key)) {
                keys.clash = caption + " and " + keys.taken.value(key) + " share Alt+" + key;
                return keys;
            }
            keys.taken.insert(key, caption);
        }
    }
    return keys;
}

} // namespace testsupport
