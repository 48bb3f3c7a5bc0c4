/*
 * Asks for a year, an optional reason and a first and last day, then opens the summary for them.
 * The constructor lays out the widgets and wires them afterwards, with a Return chain running from
 * the year down to the button. Leaving a list clears a text that is no valid day or month, so
 * checkPeriod meets a usable value or a blank. On a click, a failed check shows its message, while
 * a valid period opens TfrmRiepilogo modally on that year's file. The waiting notice appears on
 * press and is hidden on both ways out of the click handler.
 */
#include "TfrmMenuRiepilogo.h"

#include "ReportsHelp.h"
#include "TfrmRiepilogo.h"
#include "common/DataFolder.h"
#include "common/Text.h"
#include "register/core/TSchedaVisita.h"
#include "reports/core/ReportTexts.h"
#include "reports/core/SummaryPeriod.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {

// The list is editable so that it can stand blank and its line edit can be limited and filtered.
// NoInsert keeps Return from adding the text as a new item, and without a completer nothing is
// filled in unasked.
QComboBox* addPickList(QWidget* parent, const QString& name, const QStringList& items,
                       const QRect& place) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(items);
    list->setGeometry(place);
    list->setFont(verdanaBold(11));
    return list;
}

} // namespace

TfrmMenuRiepilogo::TfrmMenuRiepilogo(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmMenuRiepilogo"),
                     QStringLiteral(" Quarvenda - Riepilogo Visite"), services, router) {
    QWidget* p = panel();
    // The builders create the widgets that wireKeys and the connections below use, so they must
    // run first.
    buildHeading(p);
    buildYearSection(p);
    buildPeriodSection(p);
    buildButtons(p);
    wireKeys();
    // The notice shows as soon as the button goes down, before the work starts.
    connect(m_btnVisualizza, &QPushButton::pressed, m_lblAttendere, [this] {
        m_lblAttendere->show();
        // Painted at once: show alone leaves the painting to the event loop, which the click
        // handler may keep busy.
        m_lblAttendere->repaint();
    });
    connect(m_btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnVisualizzaClick);
}

void TfrmMenuRiepilogo::buildHeading(QWidget* p) {
    auto* info = addLabel(
        p, QStringLiteral("lblInformazioni"),
        QStringLiteral("In questo ambiente è possibile visualizzare il riepilogo delle entrate e "
                       "delle uscite registrate in un anno solare indicando all'occorrenza\nil "
                       "motivo della visita e specificando un intervallo di tempo."),
        QRect(0, 10, 995, 60), verdanaBold(10), Qt::AlignCenter);
    info->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px;")
                            .arg(palette::css(palette::kNavy)));
    addLabel(p, QStringLiteral("lblIstruzioni"),
             QStringLiteral("Compilare i campi sottostanti e premere il pulsante Visualizza "
                            "riepilogo."),
             QRect(0, 82, 995, 24), verdanaBold(11), Qt::AlignCenter);
}

void TfrmMenuRiepilogo::buildYearSection(QWidget* p) {
    addSection(p, QStringLiteral("shpAnno"),
               QStringLiteral("Indicare l'anno solare di interesse e il motivo della visita."),
               QRect(120, 120, 755, 150));
    auto* anno = addLabel(p, QStringLiteral("titAnno"), QStringLiteral("Anno:"),
                          QRect(150, 160, 120, 20), verdanaBold(10));
    m_txtAnno = addEdit(p, QStringLiteral("txtAnno"), 4, QRect(150, 182, 120, 34), verdanaBold(14));
    m_txtAnno->setAlignment(Qt::AlignCenter);
    anno->setBuddy(m_txtAnno);
    auto* motivo =
        addLabel(p, QStringLiteral("titTipologia"), QStringLiteral("Motivo della visita:"),
                 QRect(300, 160, 400, 20), verdanaBold(10));
    m_txtTipologia =
        addEdit(p, QStringLiteral("txtTipologia"), 30, QRect(300, 182, 540, 34), verdanaBold(12));
    motivo->setBuddy(m_txtTipologia);
    addLabel(p, QStringLiteral("lblMotivo"),
             QStringLiteral("Per ottenere il riepilogo di tutte le visite a prescindere dal "
                            "motivo, lasciare in bianco il relativo campo."),
             QRect(150, 226, 700, 30), QFont(QStringLiteral("Verdana"), 9));
}

// Two groups, start and end, each a day, a month and the year it falls in.
void TfrmMenuRiepilogo::buildPeriodSection(QWidget* p) {
    addSection(p, QStringLiteral("shpIntervallo"),
               QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare."),
               QRect(120, 290, 755, 200));
    QStringList days;
    // Two digits, "01" to "31", the form that tidy requires of a day.
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
    QStringList months;
    for (const char* name : kMonthNames)
        months << QString::fromLatin1(name);
    struct Group {
        const char* name;
        const char* title;
        int x;
    };
    const Group groups[] = {{"Inizio", " Data inizio intervallo: ", 150},
                            {"Fine", " Data fine intervallo: ", 510}};
    QLabel* years[2];
    for (int g = 0; g < 2; ++g) {
        const Group& group = groups[g];
        addSection(p, QStringLiteral("grp") + QString::fromLatin1(group.name),
                   QString::fromLatin1(group.title), QRect(group.x, 330, 335, 140));
        addLabel(p, QStringLiteral("titGiorno") + group.name, QStringLiteral("Giorno:"),
                 QRect(group.x + 15, 370, 80, 20), verdanaBold(9));
        addLabel(p, QStringLiteral("titMese") + group.name, QStringLiteral("Mese:"),
                 QRect(group.x + 105, 370, 140, 20), verdanaBold(9));
        // Group g puts its day list at 2 * g and its month list at 2 * g + 1, so the start takes 0
        // and 1 and the end 2 and 3. The named pointers set after the loop and the Return chain
        // depend on this order.
        m_lists[2 * g] = addPickList(p, QStringLiteral("txtGiorno") + group.name, days,
                                     QRect(group.x + 15, 392, 80, 32));
        m_lists[2 * g + 1] = addPickList(p, QStringLiteral("txtMese") + group.name, months,
                                         QRect(group.x + 105, 392, 140, 32));
        m_lists[2 * g]->lineEdit()->setMaxLength(2);
        // Nine letters hold the longest month name, "Settembre".
        m_lists[2 * g + 1]->lineEdit()->setMaxLength(9);
        years[g] = addLabel(p, QStringLiteral("lblAnno") + group.name, QStringLiteral("ANNO"),
                            QRect(group.x + 255, 392, 70, 32), verdanaBold(11), Qt::AlignCenter);
    }
    m_txtGiornoInizio = m_lists[0];
    m_txtMeseInizio = m_lists[1];
    m_txtGiornoFine = m_lists[2];
    m_txtMeseFine = m_lists[3];
    m_lblAnnoInizio = years[0];
    m_lblAnnoFine = years[1];
}

void TfrmMenuRiepilogo::buildButtons(QWidget* p) {
    m_btnVisualizza = addButton(p, QStringLiteral("btnVisualizza"),
                                QStringLiteral("Visualizza riepilogo"), QRect(595, 520, 280, 44));
    m_btnVisualizza->setFont(verdanaBold(11));
    auto* esci =
        addButton(p, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(120, 520, 160, 44));
    esci->setFont(verdanaBold(11));
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    m_lblAttendere = addLabel(p, QStringLiteral("lblAttendere"),
                              QStringLiteral("Caricamento riepilogo in corso. Attendere..."),
                              QRect(120, 580, 755, 30), verdanaBold(10), Qt::AlignCenter);
    palette::setTextColor(m_lblAttendere, palette::kDarkCyan);
    // Hidden until the button is pressed; btnVisualizzaClick hides it again.
    m_lblAttendere->hide();
    // These hold the dates and the path of the last request, written by btnVisualizzaClick.
    m_lblDataInizio = addHiddenLabel(p, QStringLiteral("lblDataInizio"));
    m_lblDataFine = addHiddenLabel(p, QStringLiteral("lblDataFine"));
    m_lblFile = addHiddenLabel(p, QStringLiteral("lblFile"));
}

// The rules of the year, the lists that only pick, and the Return chain.
void TfrmMenuRiepilogo::wireKeys() {
    DigitOnlyFilter::install(m_txtAnno);
    TextRule::install(m_txtAnno, {FieldRule::Digits});
    // Also after an edit, once the rule (connected first) has mended what was
    // pasted: the labels show what the field holds, never the paste itself.
    const auto showYear = [this] {
        m_lblAnnoInizio->setText(trimText(m_txtAnno->text()));
        m_lblAnnoFine->setText(trimText(m_txtAnno->text()));
    };
    // textChanged also answers setText, which textEdited does not, so the year that onShow puts in
    // reaches both labels.
    connect(m_txtAnno, &QLineEdit::textChanged, this, showYear);
    connect(m_txtAnno, &QLineEdit::textEdited, this, showYear);
    // The order of this list is the order of the Return key: year, reason, then the four lists as
    // they stand in m_lists. The loop below highlights the two edits; the lists get their
    // highlight when they join the chain.
    QList<QWidget*> chain{m_txtAnno, m_txtTipologia};
    for (QWidget* edit : chain)
        FocusHighlight::attach(edit);
    for (QComboBox* list : m_lists) {
        FocusHighlight::attach(list);
        // Nothing can be typed: a day or a month is picked from its list.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        // The check runs when the focus leaves the list, so a text is judged once the operator has
        // finished with it.
        FocusOutHook::install(list, [this, list] { tidy(list); });
        chain.append(list);
    }
    // Six widgets give five links; the last list is then linked to the button separately, since
    // the button is not in the chain.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        ReturnChain::link(chain[i], chain[i + 1]);
    ReturnChain::link(m_txtMeseFine, m_btnVisualizza);
}

// Watches the four lists and their line edits. Return and Enter go on so that the chain works,
// while other keys, arrows and Tab included, end here.
bool TfrmMenuRiepilogo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return true;
    }
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing a
    // shortcut, so it then meets the test above.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return ResidentWindow::eventFilter(watched, event);
}

// A day needs two digits from 01 to 31 once trimmed: "05" stays, "5" and "32" are cleared. A month
// is valid when monthNumber knows its name. Whether that day exists in that month is left to
// checkPeriod.
void TfrmMenuRiepilogo::tidy(QComboBox* field) {
    const QString text = field->currentText();
    const bool day = field == m_txtGiornoInizio || field == m_txtGiornoFine;
    const QString t = trimText(text);
    const bool valid = day ? (t.size() == 2 && IsStrANumber(t) && t.toInt() >= 1 && t.toInt() <= 31)
                           : monthNumber(text) != 0;
    if (!valid) {
        // Selection and text both go, so checkPeriod finds the field blank and asks for it.
        field->setCurrentIndex(-1);
        field->setEditText(QString());
    }
}

// The period starts blank and the year is the current one, but the reason keeps what it held when
// the window was last shown.
void TfrmMenuRiepilogo::onShow() {
    for (QComboBox* list : {m_txtGiornoInizio, m_txtMeseInizio, m_txtGiornoFine, m_txtMeseFine}) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    m_txtAnno->setText(QString::number(m_services.clock->today().year()));
    m_txtTipologia->setFocus();
}

void TfrmMenuRiepilogo::btnVisualizzaClick() {
    m_lblDataInizio->clear();
    m_lblDataFine->clear();
    // The braces follow the member order of PeriodFields: year, first day, first month, last day,
    // last month. They are all QString, so a swapped pair would still compile.
    const auto result = checkPeriod({m_txtAnno->text(), m_txtGiornoInizio->currentText(),
                                     m_txtMeseInizio->currentText(), m_txtGiornoFine->currentText(),
                                     m_txtMeseFine->currentText()},
                                    m_services.clock->today().year());
    if (const auto* failure = std::get_if<PeriodFailure>(&result)) {
        // Shows the dates as far as they were built; a failure on the year or on a blank field
        // carries none, and both labels stay empty.
        m_lblDataInizio->setText(failure->first);
        m_lblDataFine->setText(failure->last);
        m_services.messages->show(this, failure->message);
        if (failure->focus) {
            // Same order as PeriodField, whose value is the index: GiornoFine is 3 and picks
            // m_txtGiornoFine. A change to the enum must be matched here.
            QWidget* const targets[] = {m_txtAnno, m_txtGiornoInizio, m_txtMeseInizio,
                                        m_txtGiornoFine, m_txtMeseFine};
            targets[int(*failure->focus)]->setFocus();
        }
        m_lblAttendere->hide();
        return;
    }
    const Period& period = std::get<Period>(result);
    m_lblDataInizio->setText(period.first);
    m_lblDataFine->setText(period.last);
    // The year is trimmed for the file name, since the field was handed to checkPeriod as typed.
    const QString path = m_services.folder.file(yearFileName(trimText(m_txtAnno->text())));
    m_lblFile->setText(path);
    TfrmRiepilogo summary(m_services, this,
                          {path, period.first, period.last, m_txtTipologia->text()});
    // Blocks until the summary is closed. The window object is still alive afterwards, so it can
    // be asked whether the file could be read.
    summary.exec();
    if (summary.unreadable())
        m_services.messages->plain(this, kArchiveNotAccessible);
    m_lblAttendere->hide();
}

} // namespace quarvenda
