#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes the bytes as the new content of the file through a temporary file beside it: an
// existing file is replaced only once the new content is complete, so a write that fails
// part way (disk full, quota, file size limit) leaves it as it was, and nothing is left
// behind. A file not there yet, also at the end of a link (which stays a link), gets the
// permissions the umask leaves. A device or pipe is written in place. Returns an empty text
// on success, else the system's reason.
QString WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// The file that a save through the name writes: links are followed to their end as the
// system follows them (a relative one from the real folder it lies in), so that a link stays
// a link and the file written is the one read.
QString LinkedFile(const QString& fileName);

// Creates the file, which must not exist yet, with the permissions and the bytes as its
// content. A write that fails leaves no file behind. Returns an empty text on success, else
// the system's reason.
QString WriteNewFile(const QString& fileName, const QByteArray& bytes,
                     QFileDevice::Permissions permissions);
