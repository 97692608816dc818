#pragma once

// lib
#include "ui/widgets/refreshinglist.h"

namespace ui {

// A closed, non-editable list of the 128 note texts for one pad. The closed
// box is as narrow as the layout wants; the opened list is as wide as its
// longest text, so drum names are never cut off there.
class PadSelector : public RefreshingList
{
    Q_OBJECT

public:
    explicit PadSelector(QWidget *parent = nullptr);

    // Pixels the closed box has for its text at its present size and style.
    int textWidth() const;

    // The texts of the model changed (another sampler's names): the open
    // list is measured again on its next opening.
    void textsChanged();

    // The font itself where every text fits that width; otherwise the same
    // face narrowed just enough. The layout was drawn for a narrow system
    // font, and a wider stand-in would cut drum names off at the right.
    static QFont FittingFont(const QFont &font, const QStringList &texts, int width);

protected:
    void changeEvent(QEvent *event) override;
    void popupUpToDate() override;
};

} // namespace ui
