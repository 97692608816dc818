#pragma once

// lib
#include "editor/soundnames.h"

// Qt
#include <QList>
#include <QObject>

class QComboBox;
class QWidget;

namespace ui {

// Marks each pad whose chosen note the sampler's map plays nothing on: a
// small badge with "\u2205" on its selector's top-left corner, over the
// instrument picture, with the tool tip "no sound in <map>", which is also
// the selector's accessible description (its tool tip stays the pad's name).
// A mark follows its selector's note and the names; under General MIDI no
// pad is marked, and no badge is built until a map is first chosen.
class NoSoundMarks : public QObject
{
    Q_OBJECT

public:
    // selectors: in the order of geometry::kPadSelectors, in window.
    NoSoundMarks(const QList<QComboBox *> &selectors, QWidget &window);

    void showNames(const editor::SoundNames &names);

private:
    void showMark(qsizetype pad);

    QList<QComboBox *> m_selectors;
    QWidget &m_window;
    QList<QWidget *> m_badges;
    editor::SoundNames m_names;
    QString m_words;
};

} // namespace ui
