/*
 * Builds the window shared by the code checks from a Design and runs its check. The constructor
 * makes the panel, then the band inside it, whose edit becomes the m_edit that the other methods
 * rely on. An opener calls setEntry and then shows the window; a press of "Controlla" passes the
 * text to m_judge, whose verdict supplies the message and decides whether the window closes. The
 * window itself knows nothing of the kind of code.
 */
#include "CodeCheckWindow.h"

#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/Palette.h"
#include "widgets/PictureLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {

// Room around the edit inside the window: the margins and the button.
constexpr int kAroundEdit = 20 + 12 + 140;

// The TypeWriter hint asks for a fixed-pitch substitute where Courier New is not installed.
QFont entryFont() {
    QFont courier(QStringLiteral("Courier New"), 20);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setBold(true);
    return courier;
}

// Wide enough for a whole code of the longest kind, frame and margins included.
int entryWidth(int characters) {
    return QFontMetrics(entryFont()).horizontalAdvance(QString(characters, u'W')) + 16;
}

// The designed size, widened where the longest real code would not fit the edit.
QSize clientFor(const CodeCheckWindow::Design& design) {
    // If "W" took 16 pixels, a 27-character code would need 27 * 16 + 16 + 172 = 620, so a design
    // width of 608 would grow to 620; a 16-character one would need 444 and keep its 478.
    return {std::max(design.client.width(), entryWidth(design.shownWhole) + kAroundEdit),
            design.client.height()};
}

} // namespace

// The derived windows pass a temporary Design, so the judge is copied into m_judge to outlive it.
CodeCheckWindow::CodeCheckWindow(const Design& design, const Services& services, QWidget* parent)
    : PerUseWindow(QString::fromLatin1(design.name), QString::fromUtf8(design.caption),
                   clientFor(design), {palette::kMidnightBlue, Qt::white}, services, parent),
      m_judge(design.judge) {
    QWidget* panel = buildPanel(design);
    buildEntryBand(panel, design);
    const int w = width();
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(w - 130, design.client.height() - 46, 120, 36));

    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// The rounded panel with its strip and what the check asks for.
QWidget* CodeCheckWindow::buildPanel(const Design& design) {
    const int w = width();
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    // Ends 8 pixels above "Chiudi": for a height of 254 the panel covers 10 to 200 and the button
    // starts at 208.
    panel->setGeometry(10, 10, w - 20, design.client.height() - 64);
    panel->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(panel, palette::kCheckPanel, 6);
    auto* strip = new PictureLabel(QStringLiteral("imgStriscia"),
                                   QStringLiteral(":/pictures/strip_check.svg"), panel,
                                   PictureLabel::Stretch);
    strip->setGeometry(0, 0, w - 20, 50);

    auto* text =
        addLabel(panel, QStringLiteral("lblIstruzioni"), QString::fromUtf8(design.instruction),
                 QRect(15, 56, w - 50, 44), QFont(QStringLiteral("Arial"), 12));
    text->setWordWrap(true);
    return panel;
}

// The band with the code's edit, its typing rule and "Controlla".
void CodeCheckWindow::buildEntryBand(QWidget* panel, const Design& design) {
    const int w = width();
    auto* band = new QWidget(panel);
    band->setObjectName(QStringLiteral("shpBanda"));
    band->setGeometry(0, 106, w - 20, 72);
    band->setAttribute(Qt::WA_StyledBackground);
    // The #shpBanda selector, matched by the object name set above, keeps the gradient off the
    // edit and the button inside the band.
    band->setStyleSheet(QStringLiteral("QWidget#shpBanda { background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:0, stop:0 %1, stop:1 white); }")
                            .arg(palette::css(palette::kBlue)));
    // The limit binds typing only: a code handed over by the opener arrives whole.
    m_edit = addEdit(band, QString::fromLatin1(design.edit), 32767,
                     QRect(12, 14, w - kAroundEdit, 44), entryFont());
    // The edit ends at w - 160 in the band and this button starts at w - 150, so a widened window
    // keeps the gap of 10 pixels.
    auto* controlla = addButton(band, QStringLiteral("btnControlla"), QStringLiteral("Controlla"),
                                QRect(w - 20 - 130, 16, 118, 40));

    FieldRule rule;
    rule.typingLimit = design.maxLength;
    if (design.keys == Design::DigitsOnly) {
        DigitOnlyFilter::install(m_edit);
        rule.chars = FieldRule::Digits;
    }
    if (design.rule == Design::UpperTrimmed) {
        rule.letters = FieldRule::UpperAZ;
        rule.blanks = FieldRule::Trimmed;
    }
    TextRule::install(m_edit, rule);
    ReturnChain::link(m_edit, controlla);
    connect(controlla, &QPushButton::clicked, this, &CodeCheckWindow::btnControllaClick);
}

void CodeCheckWindow::setEntry(const QString& text) {
    m_edit->setText(text);
}

void CodeCheckWindow::showEvent(QShowEvent* event) {
    PerUseWindow::showEvent(event);
    m_edit->setFocus();
}

void CodeCheckWindow::btnControllaClick() {
    const Verdict verdict = m_judge(m_edit->text());
    // The message comes while the window is still open to be its parent; a verdict without one
    // goes straight to the closing.
    if (verdict.message)
        m_services.messages->show(this, *verdict.message);
    if (verdict.close)
        accept();
    else
        m_edit->setFocus();
}

} // namespace quarvenda
