#include "SystemServices.h"

#include "MessageText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace quarvenda {

namespace {
const QString kCaption = QStringLiteral(" Quarvenda");
}

QDate SystemClock::today() const {
    return QDate::currentDate();
}
QTime SystemClock::now() const {
    return QTime::currentTime();
}

void BoxMessageService::typed(QWidget* parent, MessageKind kind, const QString& text) {
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, kCaption, displayedText(text), QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.exec();
}

void BoxMessageService::plain(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kCaption, displayedText(text), QMessageBox::Ok, parent);
    box.exec();
}

Answer BoxMessageService::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kCaption, displayedText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> BoxMessageService::input(QWidget* parent, const QString& caption,
                                                const QString& prompt, const QString& start) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, start, &ok);
    return ok ? std::optional(text) : std::nullopt;
}

void DesktopOpenService::open(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void DesktopOpenService::openPath(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

FileChoice SystemFileDialog::openFile(QWidget* parent, const QString& title,
                                      const QString& filter) {
    // "*.*" means every file where the filter comes from; here a name needs
    // no dot for that.
    const QString path = QFileDialog::getOpenFileName(
        parent, title, QString(),
        QString(filter).replace(QStringLiteral("(*.*)"), QStringLiteral("(*)")));
    if (path.isEmpty())
        return {FileChoice::Cancelled, {}};
    return {FileChoice::Chosen, path};
}

QString executableFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace quarvenda
