#pragma once

// Qt
#include <QList>
#include <QWidget>

class QPushButton;

namespace editor {
class SoundChoice;
} // namespace editor

namespace ui {

class RefreshingList;

// The row under the MIDI strip for the sampler the pads are named by: the
// sound maps added, General MIDI first, a map that no longer reads greyed
// with the reason; Add, which opens the dialog that adds a map; and Fit
// setup, which the window answers. It shows the choice's state and hands
// every event to it.
class SoundsRow : public QWidget
{
    Q_OBJECT

public:
    explicit SoundsRow(editor::SoundChoice &choice, QWidget *parent = nullptr);

    // The row's controls in Tab order.
    QList<QWidget *> keyboardOrder() const;

signals:
    void fitClicked();

private:
    void showMaps();
    void showChosen();
    void addMap();

    editor::SoundChoice &m_choice;
    RefreshingList *m_maps = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_fit = nullptr;
};

} // namespace ui
