/*
 * Converts between the bytes of file names and QStrings that can carry any byte. HeldPath decodes
 * the bytes and keeps each byte that starts no valid UTF-8 character as the lone surrogate U+DC00
 * plus that byte. SystemPath reverses this and passes the rest through QFile's encoding, and
 * ShownPath replaces those surrogates for display. KindAt, IsLink and SameFile give the system
 * SystemPath's bytes, so they find names that Qt's classes cannot spell.
 */
#include "files/systempath.h"

// Qt
#include <QDir>
#include <QFile>

// System
#include <sys/stat.h>

namespace files {

namespace {

// Only bytes from 0x80 up are escaped, since any lower byte is a character of its own, so escapes
// run from U+DC80 to U+DCFF.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;
constexpr char16_t kReplacement = 0xFFFD;

// How many bytes from at make one UTF-8 character, or 0 when the byte at at
// starts none: a stray continuation byte, an overlong form, a surrogate or a
// character past U+10FFFF, as Qt's decoder refuses them.
qsizetype CharacterLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80; // the second byte's range
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so they are refused, along with F5 and
    // up.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs A0 or more to avoid an overlong form; ED allows at most 9F, since ED A0 and up
        // would encode a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs 90 or more to avoid an overlong form; F4 allows at most 8F, which caps the
        // character at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name starts no character either.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

// An escape stands alone: the low half of a surrogate pair is a character.
bool IsEscape(const QString &path, qsizetype at)
{
    const char16_t unit = path[at].unicode();
    return unit >= kFirstEscape && unit <= kLastEscape && (at == 0 || !path[at - 1].isHighSurrogate());
}

bool Status(const QString &path, struct stat &status)
{
    return ::stat(SystemPath(path).constData(), &status) == 0;
}

} // namespace

QByteArray SystemPath(const QString &path)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!IsEscape(path, at))
            continue;
        bytes += QFile::encodeName(path.mid(from, at - from));
        // The escape goes back to its byte: U+DCE9 gives 0xE9.
        bytes += static_cast<char>(path[at].unicode() - 0xDC00);
        from = at + 1;
    }
    // from stays 0 only when no escape was found, and then the path is encoded whole.
    return from == 0 ? QFile::encodeName(path) : bytes + QFile::encodeName(path.mid(from));
}

QString HeldPath(const QByteArray &bytes)
{
    QString path;
    qsizetype from = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = CharacterLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        path += QFile::decodeName(bytes.mid(from, at - from));
        // The text before the bad byte is decoded as usual, and the byte is kept as an escape:
        // "caf" followed by a final 0xE9 gives "caf" plus U+DCE9, since E9 would start three bytes
        // and only one is left.
        path += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        from = ++at;
    }
    return from == 0 ? QFile::decodeName(bytes) : path + QFile::decodeName(bytes.mid(from));
}

QString ShownPath(const QString &path)
{
    QString shown = path;
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (IsEscape(path, at))
            shown[at] = QChar(kReplacement);
    return shown;
}

PathKind KindAt(const QString &path)
{
    struct stat status = {};
    // stat follows links, so a dangling link and any failed stat both count as Nothing.
    if (!Status(path, status))
        return PathKind::Nothing;
    if (S_ISREG(status.st_mode))
        return PathKind::File;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

QString FolderOf(const QString &path)
{
    // Cuts at the last slash: "/a/kit.syx" gives "/a", "/kit.syx" gives "/", and "kit.syx" gives
    // ".".
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return QStringLiteral(".");
    return cut == 0 ? QStringLiteral("/") : path.left(cut);
}

bool IsLink(const QString &path)
{
    struct stat status = {};
    // lstat looks at the link itself rather than at where it leads.
    return ::lstat(SystemPath(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool SameFile(const QString &a, const QString &b)
{
    struct stat first = {};
    struct stat second = {};
    // The same device and inode, so two names for one file, through a link or a hard link, match.
    if (Status(a, first) && Status(b, second))
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // When either path is missing, they are compared as cleaned text, so "/a/./b" matches "/a/b".
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace files
