#include "Fakes.h"

#include <QFile>

namespace quarvenda::test {

TestServices::TestServices()
    : services{folder.path() + u'/', &clock, &messages, &opener} {}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace quarvenda::test
