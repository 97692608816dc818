#pragma once

// Qt
#include <QDialog>
#include <QString>

// Std
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;

namespace editor {
class SoundChoice;
} // namespace editor

namespace sounds {
struct OfferedList;
} // namespace sounds

namespace ui {

class LabelledList;
class MessageLine;

// Adds a sampler's sound map and chooses it: one of the note lists that
// Ardour's installed devices name notes in, looked for off the window's
// thread, or a list of a map file the drummer picks (a file of several lists
// shows them to pick one). A file that is refused says why here, and the
// choice stays as it was; Cancel changes nothing.
class SoundsDialog : public QDialog
{
    Q_OBJECT

public:
    // Offers the lists of Ardour's installed patch folders.
    explicit SoundsDialog(editor::SoundChoice &choice, QWidget *parent = nullptr);
    // Offers the lists of these folders in their place.
    SoundsDialog(editor::SoundChoice &choice, std::vector<QString> ardourFolders, QWidget *parent = nullptr);

    // "From a file...": the file dialog, then the file chosen as takeFile.
    void FromFile_Click();
    // Adds the file's only list, or shows its lists to pick one.
    void takeFile(const QString &path);
    // Adds and chooses the list picked, or says why not and stays open.
    void accept() override;

    // Whether Ardour's lists are still being looked for.
    bool isListing() const { return m_listing; }

signals:
    // Ardour's lists were found and are offered, or found to be none.
    void ardourListed();

private:
    // One list offered: Ardour's or a file's.
    struct Offer
    {
        QString path;
        std::string name;
        std::string title;
        int notes = 0;
    };
    enum class Showing { Ardour, File };

    void createControls();
    void listArdourDevices();
    void takeArdourLists(const std::vector<sounds::OfferedList> &found);
    void showArdourDevices();
    void showOffers(const std::vector<Offer> &offers, const QString &noneWords);
    void filter();
    void showPickable();
    void refuse(const QString &path, const QString &reason);
    QListWidgetItem *picked() const;
    QString startFolder() const;

    editor::SoundChoice &m_choice;
    std::vector<QString> m_ardourFolders;
    std::vector<Offer> m_ardourOffers;
    bool m_listing = false;
    Showing m_showing = Showing::Ardour;
    QString m_lastFolder;

    QLineEdit *m_filter = nullptr;
    QLabel *m_caption = nullptr;
    LabelledList *m_list = nullptr;
    // The list's one line while it has nothing to pick: looking, none, or
    // none that the filter lets through.
    QListWidgetItem *m_placeholder = nullptr;
    QString m_noneWords;
    QPushButton *m_fromFile = nullptr;
    QPushButton *m_backToArdour = nullptr;
    MessageLine *m_line = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace ui
