#pragma once

#include "common/FolderGate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quarvenda {

// One file of a zip as its central directory gives it.
struct ZipEntry {
    QString name;
    qint64 size = 0;       // as the zip states it
    qint64 compressed = 0; // the bytes it takes inside the zip
    quint32 crc = 0;
    bool isLink = false; // a symbolic link stored by a Unix zip tool
};

// What the end of a zip says of its central directory, read before libzip
// reads the directory itself (and holds all of it in memory).
struct ZipDirectory {
    quint64 entries = 0;
    quint64 bytes = 0;
};

// None when no end record is found: then the file is no zip libzip would open.
std::optional<ZipDirectory> zipDirectoryOf(int fd);

// A zip file through libzip: written whole, or read entry by entry with each
// entry's CRC checked by libzip as it is read. Failures throw IoError.
class ZipArchive {
public:
    enum Mode { Create, Read };
    ZipArchive(const QString& path, Mode mode);
    // Reads the zip open at `fd` (taken over): what is checked and what is
    // read are the same bytes, whatever is done to its name meanwhile.
    ZipArchive(Fd fd, const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Create: the bytes are kept, and a file is read, when close() writes
    // the archive.
    void add(const QString& name, QByteArray bytes);
    void addFile(const QString& name, const QString& path);
    // A folder entry "<name>/", for a folder that holds no file.
    void addFolder(const QString& name);
    // Writes everything; throws when the archive cannot be written whole.
    void close();

    std::vector<ZipEntry> entries() const;
    // The entry's bytes; throws when they cannot be read or their CRC is wrong.
    QByteArray read(const QString& name) const;
    // The same a chunk at a time, never more than the stated size held in
    // memory or handed on; the CRC is checked after the last chunk, so what
    // was handed on counts only once this returns.
    void readChunks(const QString& name, const std::function<void(QByteArrayView)>& chunk) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_zip;
    QString m_path;
    std::vector<std::unique_ptr<QByteArray>> m_kept; // what libzip reads at close()
};

} // namespace quarvenda
