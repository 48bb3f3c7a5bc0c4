/*
 * Answers the date and time, message box and open requests with direct Qt calls. Nothing is kept
 * between calls, and a box holds its caller in a nested event loop until the user closes it.
 */
#include "Services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace quarvenda {

QDate SystemClock::today() const {
    return QDate::currentDate();
}
QTime SystemClock::now() const {
    return QTime::currentTime();
}

// Information is the starting icon, so a kind other than Warning and Error shows it.
void BoxMessageService::typed(QWidget* parent, MessageKind kind, const QString& text) {
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, QStringLiteral(" Quarvenda"), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.exec();
}

void BoxMessageService::plain(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" Quarvenda"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void DesktopOpenService::open(const QString& target) {
    // Addresses keep their scheme; anything else is a path on this machine.
    const QUrl url(target);
    // "http" as a prefix covers https too. A drive letter parses as a scheme of one letter, so
    // "C:/a.pdf" goes out as a local file.
    const bool isAddress =
        url.scheme().size() > 1 && (url.scheme() == u"mailto" || url.scheme().startsWith(u"http"));
    QDesktopServices::openUrl(isAddress ? url : QUrl::fromLocalFile(target));
}

QString executableFolder() {
    // The slash is added because applicationDirPath() ends without one.
    return QCoreApplication::applicationDirPath() + u'/';
}

} // namespace quarvenda
