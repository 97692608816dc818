#pragma once

// Qt
#include <QComboBox>

namespace ui {

// The drive list. It says when it is about to open, so the drives can be
// read again first: a stick plugged in since the start shows up.
class DriveSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveSelector(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void aboutToShowPopup();
};

} // namespace ui
