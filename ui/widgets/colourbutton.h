#pragma once

// Qt
#include <QColor>
#include <QPushButton>

namespace ui {

// A caption-less push button whose face is one solid colour. Styles shade a
// button face with a gradient, which would show a different colour from the
// one the button gives the instrument.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourButton(const QColor &face, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
};

} // namespace ui
