#include "SystemServices.h"

#include "MessageText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace quarvenda {

namespace {
const QString kCaption = QStringLiteral(" Quarvenda");
}

int inputBoxWidth(const QWidget& box, const QString& caption, const QString& prompt) {
    // The title bar's font is the window manager's: take the caption a fifth
    // wider than the box's font draws it, plus room for the bar's buttons.
    const QFontMetrics fm(box.font());
    const int title = fm.horizontalAdvance(caption) * 6 / 5 + 120;
    const int text = fm.horizontalAdvance(prompt) + 40;
    return std::max({box.sizeHint().width(), title, text});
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

void SystemTicker::every(QObject* owner, int ms, std::function<void()> tick) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
    timer->start(ms);
}

Answer BoxMessageService::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kCaption, displayedText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> BoxMessageService::input(QWidget* parent, const QString& caption,
                                                const QString& prompt, const QString& start) {
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(start);
    // The box's layout sizes it from its contents: widen what it holds.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(inputBoxWidth(box, caption, prompt) -
                              2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

void DesktopOpenService::open(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

bool DesktopOpenService::openPath(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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

FileChoice SystemFileDialog::chooseFolder(QWidget* parent, const QString& title) {
    const QString path = QFileDialog::getExistingDirectory(parent, title);
    if (path.isEmpty())
        return {FileChoice::Cancelled, {}};
    return {FileChoice::Chosen, path};
}

QString executableFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace quarvenda
