#include "SystemServices.h"

#include "MessageText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace quarvenda {

namespace {
const QString kCaption = QStringLiteral(" Quarvenda");

// Sets the box's text with its quoted paths on one line where one holds
// them: a box grows at most to a limit of its screen's (as Qt's own sizing
// says), less its icon and margins.
int boxExec(QMessageBox& box, const QString& text) {
    const QSize screen = box.screen()->availableGeometry().size();
    const int limit =
        screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
    const QFontMetrics fm(box.font());
    box.setText(pathsKeptWhole(displayedText(text), [&](const QString& path) {
        return fm.horizontalAdvance(path) + 120 <= limit;
    }));
    return box.exec();
}
} // namespace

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
    QMessageBox box(icon, kCaption, QString(), QMessageBox::Ok | QMessageBox::Cancel, parent);
    boxExec(box, text);
}

void BoxMessageService::plain(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kCaption, QString(), QMessageBox::Ok, parent);
    boxExec(box, text);
}

void SystemTicker::every(QObject* owner, int ms, std::function<void()> tick) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
    timer->start(ms);
}

Answer BoxMessageService::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kCaption, QString(), QMessageBox::Yes | QMessageBox::No,
                    parent);
    return boxExec(box, text) == QMessageBox::Yes ? Answer::Yes : Answer::No;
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
