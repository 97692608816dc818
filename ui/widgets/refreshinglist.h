#pragma once

// Qt
#include <QComboBox>

namespace ui {

// A closed drop-down list that says when it is about to open, so what it
// offers can be brought up to date first: the drive list shows a stick
// plugged in since the start, the MIDI lists a port that came up since they
// were last opened, a pad selector takes the window's font.
class RefreshingList : public QComboBox
{
    Q_OBJECT

public:
    explicit RefreshingList(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void aboutToShowPopup();

protected:
    // After aboutToShowPopup has been handled, before the list opens.
    virtual void popupUpToDate() { }
};

} // namespace ui
