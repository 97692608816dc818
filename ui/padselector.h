#pragma once

// Qt
#include <QComboBox>

namespace ui {

// A closed, non-editable list of the 128 note texts for one pad. The closed
// box is as narrow as the layout wants; the opened list is as wide as its
// longest text, so drum names are never cut off there.
class PadSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit PadSelector(QWidget *parent = nullptr);

    void showPopup() override;
};

} // namespace ui
