#pragma once

// Qt
#include <QObject>
#include <QString>

namespace editor {

// The two message lines of the main window, the status line and the file
// line: every command that has something to tell the user reports here, and
// the windows show what is reported.
class Messages : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString &status() const { return m_status; }
    void setStatus(const QString &text);

    const QString &fileLine() const { return m_fileLine; }
    void setFileLine(const QString &text);

signals:
    // Also for a text the same as before: an outcome repeated is news too.
    void statusChanged(const QString &text);
    void fileLineChanged(const QString &text);

private:
    QString m_status;
    QString m_fileLine;
};

} // namespace editor
