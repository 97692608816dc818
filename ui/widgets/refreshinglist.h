#pragma once

// Qt
#include <QComboBox>

namespace ui {

// A closed drop-down list that says when it is about to open, so what it
// offers can be brought up to date first: the drive list shows a stick
// plugged in since the start, the MIDI lists a port that came up since they
// were last opened, a pad selector takes the window's font.
//
// To a screen reader the list's text is the entry it shows, which Orca
// reads as a closed list's value, and a new entry chosen while the list has
// the focus is told as that text changing, which Orca speaks (Qt 6.4 tells
// of it in a way Orca passes over for a drop-down list).
class RefreshingList : public QComboBox
{
    Q_OBJECT

public:
    explicit RefreshingList(QWidget *parent = nullptr);

    void showPopup() override;

    // What the list reads as its value while it shows no entry at all:
    // "No note chosen". Empty by default.
    void setNoEntryWords(const QString &words);

    // The entry the box shows, greyed or not, or else the no-entry words.
    QString shownEntry() const;

signals:
    void aboutToShowPopup();

protected:
    // After aboutToShowPopup has been handled, before the list opens.
    virtual void popupUpToDate() { }

private:
    void tellOfEntry();

    QString m_noEntryWords;
    // The entry last told of.
    QString m_told;
};

} // namespace ui
