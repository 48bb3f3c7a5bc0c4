/*
 * Writes and reads zip files through libzip, which is loaded on first use, and turns its failures
 * into IoError. To write, an archive is opened in Create mode, entries are added, and close()
 * produces the file; without a successful close() the destructor discards everything. To read,
 * entries are listed from the directory and their contents drawn in chunks that are held to the
 * stated size. A separate function reads the entry count and directory size straight from the end
 * of a file, without libzip.
 */
#include "ZipArchive.h"

#include "common/IoError.h"
#include "common/LibraryOnDemand.h"

#include <QFile>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace quarvenda {

namespace {
// Opened with the first zip, never at start.
LibraryOnDemand libzip(QUARVENDA_LIBZIP);
// One line for each libzip function called below; a new call needs its own line here to go through
// the library loaded on demand.
QUARVENDA_ON_DEMAND(libzip, zip_close);
QUARVENDA_ON_DEMAND(libzip, zip_dir_add);
QUARVENDA_ON_DEMAND(libzip, zip_discard);
QUARVENDA_ON_DEMAND(libzip, zip_error_fini);
QUARVENDA_ON_DEMAND(libzip, zip_error_init_with_code);
QUARVENDA_ON_DEMAND(libzip, zip_error_strerror);
QUARVENDA_ON_DEMAND(libzip, zip_fclose);
QUARVENDA_ON_DEMAND(libzip, zip_fdopen);
QUARVENDA_ON_DEMAND(libzip, zip_file_add);
QUARVENDA_ON_DEMAND(libzip, zip_file_get_external_attributes);
QUARVENDA_ON_DEMAND(libzip, zip_file_strerror);
QUARVENDA_ON_DEMAND(libzip, zip_fopen);
QUARVENDA_ON_DEMAND(libzip, zip_fread);
QUARVENDA_ON_DEMAND(libzip, zip_get_num_entries);
QUARVENDA_ON_DEMAND(libzip, zip_open);
QUARVENDA_ON_DEMAND(libzip, zip_set_file_compression);
QUARVENDA_ON_DEMAND(libzip, zip_source_buffer);
QUARVENDA_ON_DEMAND(libzip, zip_source_file);
QUARVENDA_ON_DEMAND(libzip, zip_source_free);
QUARVENDA_ON_DEMAND(libzip, zip_stat);
QUARVENDA_ON_DEMAND(libzip, zip_stat_index);
QUARVENDA_ON_DEMAND(libzip, zip_stat_init);
QUARVENDA_ON_DEMAND(libzip, zip_strerror);
} // namespace

// `zip` is null before a successful open and again after a successful close(); the destructor goes
// by this to know whether anything is left to discard.
struct ZipArchive::Handle {
    zip_t* zip = nullptr;
};

namespace {
IoError zipError(const QString& path, const char* what) {
    return IoError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(what)));
}

// Why libzip would not open the zip.
IoError openError(const QString& path, int error) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    // The message text belongs to `e`, so the IoError has to be built before zip_error_fini()
    // frees it.
    const IoError failure = zipError(path, zip_error_strerror(&e));
    zip_error_fini(&e);
    return failure;
}
} // namespace

ZipArchive::ZipArchive(const QString& path, Mode mode)
    : m_zip(std::make_unique<Handle>()), m_path(path) {
    int error = 0;
    const QByteArray native = QFile::encodeName(path);
    // ZIP_EXCL makes creation fail when the file already exists, so an existing zip is never
    // overwritten or added to. Reading opens read-only.
    m_zip->zip =
        zip_open(native.constData(), mode == Create ? ZIP_CREATE | ZIP_EXCL : ZIP_RDONLY, &error);
    if (!m_zip->zip)
        throw openError(path, error);
}

ZipArchive::ZipArchive(Fd fd, const QString& path)
    : m_zip(std::make_unique<Handle>()), m_path(path) {
    int error = 0;
    const int given = fd.get();
    // Works on the file already open, whatever the path leads to by now; `path` serves only for
    // messages. On failure libzip has not taken the descriptor, so `fd` still owns it, and
    // releasing it before the check would leak it.
    m_zip->zip = zip_fdopen(given, 0, &error);
    if (!m_zip->zip)
        throw openError(path, error);
    fd.release(); // libzip closes it with the archive
}

namespace {
// Reads a little-endian number of up to 8 bytes, starting from the highest: the bytes 34 12 give
// 0x12, then 0x12 << 8 | 0x34 = 0x1234.
quint64 little(const uchar* at, int bytes) {
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// Fills the whole of `into` or returns false. pread() may return less than asked, hence the loop,
// and 0 means the file ended too soon. It does not move the descriptor's position, so another
// reader of the same descriptor is not disturbed.
bool readAt(int fd, QByteArray& into, qint64 offset) {
    qsizetype got = 0;
    while (got < into.size()) {
        const ssize_t n = ::pread(fd, into.data() + got, size_t(into.size() - got), offset + got);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}
} // namespace

// Reads only the file's end, so its cost does not grow with the number of entries. The figures are
// what the zip states about itself, not a count. Nothing is returned for a file under 22 bytes,
// one that cannot be read or one without an end record.
std::optional<ZipDirectory> zipDirectoryOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 22)
        return std::nullopt;
    // The end record is the last 22 bytes, or followed by a comment of up to 64 KB.
    const qint64 tail = std::min<qint64>(st.st_size, 22 + 0xffff);
    QByteArray bytes(tail, Qt::Uninitialized);
    if (!readAt(fd, bytes, st.st_size - tail))
        return std::nullopt;
    // The search runs backwards from the last place where a whole 22-byte record still fits, so
    // the fields read below stay inside the buffer. In a 1000-byte zip without a comment it starts
    // at 978 and matches there at once.
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("PK\x05\x06", 4), tail - 22);
    if (end < 0)
        return std::nullopt;
    const auto* record = reinterpret_cast<const uchar*>(bytes.constData() + end);
    ZipDirectory directory{little(record + 10, 2), little(record + 12, 4)};
    // All bits set in either field means the real figure may stand in the ZIP64 record. If that
    // record is not found, the plain figures are returned, since a zip may hold exactly 65535
    // entries without it.
    if (directory.entries != 0xffff && directory.bytes != 0xffffffff)
        return directory;
    // ZIP64: its locator stands just before the end record and says where
    // the ZIP64 end record is.
    const qint64 locatorAt = st.st_size - tail + end - 20;
    // `end` counts from the start of the buffer, so the file offset adds what was skipped: for
    // 100000 bytes the tail is 65557 and `end` 65535, which puts the end record at 34443 + 65535 =
    // 99978 and the 20-byte locator at 99958.
    QByteArray locator(20, Qt::Uninitialized);
    if (locatorAt < 0 || !readAt(fd, locator, locatorAt) || !locator.startsWith("PK\x06\x07"))
        return directory;
    // The mask clears the top bit so that the offset cannot turn negative; one past the end of the
    // file simply makes readAt() fail.
    const qint64 zip64At = qint64(
        little(reinterpret_cast<const uchar*>(locator.constData()) + 8, 8) & quint64(INT64_MAX));
    QByteArray zip64(56, Qt::Uninitialized);
    if (!readAt(fd, zip64, zip64At) || !zip64.startsWith("PK\x06\x06"))
        return directory;
    const auto* big = reinterpret_cast<const uchar*>(zip64.constData());
    return ZipDirectory{little(big + 32, 8), little(big + 40, 8)};
}

ZipArchive::~ZipArchive() {
    if (m_zip->zip)
        zip_discard(m_zip->zip); // never written: nothing half-made is left by it
}

void ZipArchive::add(const QString& name, QByteArray bytes) {
    // libzip does not copy the buffer and reads it only in close(), so the bytes must live until
    // then. Each array has its own heap object, so its address holds while m_kept grows.
    m_kept.push_back(std::make_unique<QByteArray>(std::move(bytes)));
    const QByteArray& kept = *m_kept.back();
    zip_source_t* source =
        zip_source_buffer(m_zip->zip, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source)
        throw zipError(m_path, zip_strerror(m_zip->zip));
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_file_add(m_zip->zip, utf8.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; freeing it after a success
        // would free it twice.
        zip_source_free(source);
        throw zipError(m_path, zip_strerror(m_zip->zip));
    }
    zip_set_file_compression(m_zip->zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
}

void ZipArchive::addFile(const QString& name, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // 0 and -1 stand for the whole file from its start. The contents are read when close() runs,
    // so the file has to stay in place and unchanged until then.
    zip_source_t* source = zip_source_file(m_zip->zip, native.constData(), 0, -1);
    if (!source)
        throw zipError(m_path, zip_strerror(m_zip->zip));
    const QByteArray utf8 = name.toUtf8();
    if (zip_file_add(m_zip->zip, utf8.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        throw zipError(m_path, zip_strerror(m_zip->zip));
    }
}

void ZipArchive::addFolder(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    // libzip ends the stored name with "/" when it has none, so entries() gives the folder back
    // with that slash.
    if (zip_dir_add(m_zip->zip, utf8.constData(), ZIP_FL_ENC_UTF_8) < 0)
        throw zipError(m_path, zip_strerror(m_zip->zip));
}

void ZipArchive::close() {
    // The zip is written here, so errors in reading the added files or in writing can surface only
    // now. On failure libzip keeps the archive open, and the destructor then discards it.
    if (zip_close(m_zip->zip) != 0)
        throw zipError(m_path, zip_strerror(m_zip->zip));
    m_zip->zip = nullptr;
    // Only after the handle is gone, since until then libzip may still read these buffers.
    m_kept.clear();
}

std::vector<ZipEntry> ZipArchive::entries() const {
    std::vector<ZipEntry> found;
    const zip_int64_t count = zip_get_num_entries(m_zip->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0)
            throw zipError(m_path, zip_strerror(m_zip->zip));
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        // Sizes are unsigned 64-bit in the zip; capping them keeps a huge one from turning
        // negative and passing as small.
        entry.size = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(INT64_MAX)));
        entry.compressed = qint64(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(INT64_MAX)));
        entry.crc = stat.crc;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(m_zip->zip, zip_uint64_t(i), 0, &system,
                                             &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            entry.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        found.push_back(entry);
    }
    return found;
}

QByteArray ZipArchive::read(const QString& name) const {
    QByteArray bytes;
    // A failure part-way throws, so the caller gets the whole entry or nothing.
    readChunks(name, [&](QByteArrayView chunk) { bytes.append(chunk); });
    return bytes;
}

// Hands over the entry in pieces of at most 1 MiB, each valid only during its call because the
// buffer is reused. A damaged entry may throw after some pieces have been delivered, so they count
// as good only once this returns.
void ZipArchive::readChunks(const QString& name,
                            const std::function<void(QByteArrayView)>& chunk) const {
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_zip->zip, utf8.constData(), 0, &stat) != 0)
        throw zipError(m_path, zip_strerror(m_zip->zip));
    zip_file_t* file = zip_fopen(m_zip->zip, utf8.constData(), 0);
    if (!file)
        throw zipError(m_path, zip_strerror(m_zip->zip));
    // Closes the entry on every way out, also when `chunk` throws.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closing(
        file, [](zip_file_t* f) { return zip_fclose(f); });
    // The stated size is the zip's word, not the truth: never more than it
    // is read, and never is anything allocated by it.
    constexpr qsizetype kChunk = 1 << 20;
    const qint64 stated = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(INT64_MAX)));
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    // Read to the end: libzip checks the CRC only once the entry is exhausted.
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), zip_uint64_t(kChunk));
        if (n < 0)
            throw zipError(m_path, zip_file_strerror(file));
        if (n == 0)
            break;
        total += n;
        // Checked before the piece is passed on, so the callback never receives more than the
        // stated size: with 10 stated and 4096 read, it throws without a call.
        if (total > stated)
            throw zipError(m_path, "entry longer than its stated size");
        chunk(QByteArrayView(buffer.constData(), qsizetype(n)));
    }
    // An entry that ends early is refused too, so a normal return means that exactly the stated
    // number of bytes was delivered.
    if (total != stated)
        throw zipError(m_path, "entry shorter than its stated size");
}

} // namespace quarvenda
