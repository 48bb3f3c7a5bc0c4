#pragma once

#include "FolderGate.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quarvenda {

class DiskSteps;

// A file of the data folder written anew and put in place whole: the bytes
// go to a file with no name, or where the file system has none such to a
// name made exclusively beside it (never a link, never a name that stood
// there before), through the data folder's gate, are pushed down to the
// disk, and only then take the file's name, replacing whatever stood at it
// (a link is replaced, never written through), with the access the file it
// replaces had. Dropped before commit(), the file stays as it was.
class ReplacingFile {
public:
    // What a folder that refuses new files gets, when it holds a writable
    // file of that name: a refusal, or that file written over in place.
    enum Fallback { Refuse, InPlace };
    // Throws IoError.
    ReplacingFile(DiskSteps& disk, const QString& path, Fallback fallback);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // What to write through (the disk's steps take it).
    QFile& file() { return m_file; }
    // Puts the new bytes in place; throws IoError when they did not get there.
    void commit();

private:
    DiskSteps& m_disk;
    Place m_place;
    bool m_unnamed = false; // written into a file with no name until commit()
    QByteArray m_aside;     // the name beside; empty when written in place or still unnamed
    QFile m_file;
    bool m_committed = false;
};

} // namespace quarvenda
