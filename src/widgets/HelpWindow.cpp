/*
 * Shows one help topic in a modal dialog, with a link that opens Guida.pdf from the program
 * folder. openHelp creates the dialog, passes it the title and the joined paragraphs through
 * setTopic, and returns once it is closed. The link is a LinkLabel, which filters the mouse events
 * of itself and of the pictures it follows and turns them into one clicked signal.
 */
#include "HelpWindow.h"

#include "FormKit.h"
#include "PictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quarvenda {

namespace {
const QColor kDarkBlue = QColor::fromRgba(0xFF00008B);
const QColor kOrange = QColor::fromRgba(0xFFFFA500);
} // namespace

LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setHeld(false);
    // The label filters its own events too, so link and picture share the one path through
    // eventFilter.
    follow(this);
}

void LinkLabel::follow(QWidget* picture) {
    picture->installEventFilter(this);
    picture->setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setHeld(bool held) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, held ? kOrange : kDarkBlue);
    setPalette(p);
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed through follow, which takes only widgets, so the cast holds.
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        setHeld(true);
        // The press is consumed, yet Qt still sends the matching release to the same widget, even
        // when the mouse has left it. No button is checked, so the right one works as well.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        setHeld(false);
        // The position is relative to the watched widget, so it is tested against that widget's
        // rectangle, not the label's. On the 32 x 32 picture a release at 31, 10 clicks and one at
        // 40, 10 only restores the colour.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (widget->rect().contains(at))
            emit clicked();
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

// The window hints ask for a title bar without a close button, which leaves btnChiudi and the
// Escape key to close the window.
TfrmGuida::TfrmGuida(const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    setFixedSize(640, 520);
    setAutoFillBackground(true);
    QPalette bg = palette();
    bg.setColor(QPalette::Window, QColor(0xf2, 0xf5, 0xf9));
    setPalette(bg);

    auto* logo = new PictureButton(QStringLiteral("imgLogo"),
                                   QStringLiteral(":/pictures/banner_registro.svg"), this, false);
    logo->setGeometry(0, 0, 640, 46);
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    auto* title =
        addLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."),
                 QRect(20, 56, 600, 32), titleFont);
    title->setStyleSheet(QStringLiteral("color: crimson;"));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("txtGuida"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setFont(verdanaBold(12));
    text->setGeometry(20, 94, 600, 350);

    auto* pdf = new PictureButton(QStringLiteral("imgPDF"),
                                  QStringLiteral(":/pictures/tb_stampa.svg"), this, false);
    pdf->setGeometry(20, 462, 32, 32);
    auto* link = new LinkLabel(QStringLiteral("lnkWeb"),
                               QStringLiteral("Visualizza guida in formato PDF"), this);
    link->setGeometry(60, 462, 380, 32);
    link->follow(pdf);
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(500, 462, 120, 34));
    chiudi->setAutoDefault(false);

    // services is captured by reference, so the object passed to the constructor has to outlive
    // the dialog.
    connect(link, &LinkLabel::clicked, this, [&services] {
        services.opener->open(services.inProgramFolder(QStringLiteral("Guida.pdf")));
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

// The names looked up here must match those set in the constructor: findChild returns null for an
// unknown name, and the result is used unchecked.
void TfrmGuida::setTopic(const QString& title, const QString& text) {
    findChild<QLabel*>(QStringLiteral("lblTitolo"))->setText(title);
    // The paragraphs come joined by CR LF pairs; the box breaks lines on LF alone.
    findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))
        ->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void openHelp(const Services& services, QWidget* opener, const QString& title,
              const QStringList& paragraphs) {
    TfrmGuida help(services, opener);
    help.setTopic(title, paragraphs.join(QStringLiteral("\r\n\r\n")));
    help.exec();
}

} // namespace quarvenda
