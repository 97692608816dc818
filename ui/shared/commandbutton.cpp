/*
 * MakeCommandButton creates a button with its caption and parent and hands it to
 * SetUpCommandButton, which names it, places it when given pixels, clears both default flags, and
 * gives it spoken words and, if asked, a tool tip.
 */
#include "ui/shared/commandbutton.h"

// Qt
#include <QPushButton>

namespace ui {

QPushButton *MakeCommandButton(const QString &name, const QString &caption, QWidget *parent,
                               const ButtonOptions &options)
{
    auto *button = new QPushButton(caption, parent);
    SetUpCommandButton(*button, name, options);
    return button;
}

void SetUpCommandButton(QPushButton &button, const QString &name, const ButtonOptions &options)
{
    button.setObjectName(name);
    if (!options.pixels.isNull())
        button.setGeometry(options.pixels);
    button.setAutoDefault(false);
    button.setDefault(false);
    // Words given in the options win over the table's.
    const SpokenWords words = options.words ? *options.words : WordsFor(name.toStdString());
    SetAccessibleWords(button, words);
    if (options.toolTip == ButtonOptions::ToolTip::Description)
        button.setToolTip(words.description);
}

} // namespace ui
