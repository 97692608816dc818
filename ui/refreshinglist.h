#pragma once

// Qt
#include <QComboBox>

namespace ui {

// A drop-down list that says when it is about to open, so what it offers can
// be read again first: the drive list shows a stick plugged in since the
// start, the MIDI lists a port that came up since they were last opened.
class RefreshingList : public QComboBox
{
    Q_OBJECT

public:
    explicit RefreshingList(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void aboutToShowPopup();
};

} // namespace ui
