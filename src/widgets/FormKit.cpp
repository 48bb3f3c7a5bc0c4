/*
 * Builds the labels, edits, buttons, bars and lists that windows place by fixed geometry. The
 * widgets become children of the parent passed in, which deletes them with itself, and they carry
 * object names by which they can be found. addButton also installs a ButtonKeys filter, which
 * presses the button on Return or Enter and shows a FocusFrame over it while it has the focus.
 */
#include "FormKit.h"

#include "Palette.h"
#include "PictureButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace quarvenda {

QFont verdanaBold(int points) {
    QFont f(QStringLiteral("Verdana"), points);
    f.setBold(true);
    return f;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                 const QFont& font, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    return label;
}

QLineEdit* addEdit(QWidget* parent, const QString& name, int maxLength, const QRect& place,
                   const QFont& font) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // QLineEdit cuts text set by code to this length as well, not just what is typed.
    edit->setMaxLength(maxLength);
    edit->setGeometry(place);
    edit->setFont(font);
    return edit;
}

namespace {

// A clear frame around a button that has the focus, drawn over it so that
// the button keeps the style's own look.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QPushButton* button) : QWidget(button) {
        setObjectName(button->objectName() + QStringLiteral("Fuoco"));
        // The frame covers the whole button and would otherwise take the clicks meant for it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::kFocus, 2.5));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on the line and reaches 1.25 outwards, so the inset of 1.5 leaves
        // 0.25 to the edge and the frame isn't clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
};

// Return or Enter on a button with the focus presses it, as Space does; the
// frame shows while it has the focus.
class ButtonKeys : public QObject {
public:
    ButtonKeys(QPushButton* button)
        : QObject(button), m_button(button), m_frame(new FocusFrame(button)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key, Key_Enter the one on the keypad. The press is consumed,
            // so it doesn't travel on to the dialog after the click.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_button->click();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Fitted at each focus, since the button may have been given another size since the
            // last one.
            m_frame->setGeometry(m_button->rect());
            m_frame->show();
            m_frame->raise();
            break;
        case QEvent::FocusOut:
            m_frame->hide();
            break;
        default:
            break;
        }
        // Other keys and the focus events themselves still reach the button.
        return false;
    }

private:
    QPushButton* m_button;
    FocusFrame* m_frame;
};

} // namespace

QPushButton* addButton(QWidget* parent, const QString& name, const QString& text,
                       const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    // Return in an edit never reaches a dialog's default button.
    button->setAutoDefault(false);
    // Installed after setObjectName, because the frame takes its name from the button at once:
    // btnChiudi gives btnChiudiFuoco. The filter is the button's child and is deleted with it.
    button->installEventFilter(new ButtonKeys(button));
    return button;
}

QLabel* addHiddenLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // An explicit hide keeps the label out of sight when its window is shown; its text can still
    // be read.
    label->hide();
    return label;
}

QWidget* addSection(QWidget* parent, const QString& name, const QString& header,
                    const QRect& place) {
    auto* section = new QLabel(parent);
    section->setObjectName(name);
    section->setGeometry(place);
    palette::setRoundedBackground(section, Qt::white, 8, palette::kBorder);
    auto* title = new QLabel(header, section);
    title->setObjectName(name + QStringLiteral("Titolo"));
    // Leaves 12 on either side: a section 300 wide gets a title of 276.
    title->setGeometry(12, 6, place.width() - 24, 22);
    title->setFont(verdanaBold(10));
    palette::setTextColor(title, palette::kNavy);
    // Mouse events over the title go to the section beneath it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return section;
}

QWidget* addBar(QWidget* parent, const QString& name, const QRect& place) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setGeometry(place);
    bar->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(bar, palette::kRoyalBlue, 2);
    return bar;
}

void addTitleBand(QWidget* window, const QString& title, int width) {
    auto* band = addBar(window, QStringLiteral("shpTitolo"), QRect(0, 0, width, 48));
    // The heading is a child of the band, so its rectangle counts from the band's corner, not the
    // window's.
    auto* heading = addLabel(band, QStringLiteral("lblTitolo"), title, QRect(0, 0, width, 48),
                             verdanaBold(14), Qt::AlignCenter);
    palette::setTextColor(heading, Qt::white);
}

QListWidget* addResultList(QWidget* window, const QString& accessibleName, const QRect& place) {
    auto* list = new QListWidget(window);
    list->setObjectName(QStringLiteral("lstRisultato"));
    list->setAccessibleName(accessibleName);
    list->setGeometry(place);
    QFont lineFont(QStringLiteral("Courier New"), 10);
    // Where Courier New isn't installed, the hint asks for another fixed-width font, so that
    // aligned text stays aligned.
    lineFont.setStyleHint(QFont::Monospace);
    list->setFont(lineFont);
    return list;
}

// Keeps the list's order; an empty list gives an empty result.
QStringList listLines(const QListWidget* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

// Connects nothing: the calling window has to connect clicked itself. `at` is the top left corner
// of the button.
PictureButton* addHelpButton(QWidget* window, const QPoint& at) {
    auto* guida = new PictureButton(QStringLiteral("cmdGuida"),
                                    QStringLiteral(":/pictures/tb_guida.svg"), window);
    guida->setGeometry(QRect(at, QSize(40, 40)));
    guida->setAccessibleName(QStringLiteral("Guida"));
    return guida;
}

} // namespace quarvenda
