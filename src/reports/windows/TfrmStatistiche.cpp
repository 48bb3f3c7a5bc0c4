/*
 * Asks for a year, counts its visits by month and shows them as a pie or bar chart that can be
 * printed. Two panels of the same size take turns: onShow brings up the year panel, and showChart
 * swaps in the chart once the counting has succeeded. btnApriClick starts countMonths through the
 * JobRunner, and the outcome comes back to one of two callbacks: the chart, or a warning that
 * leaves the year panel in place. Hiding the window stops the counting. Printing takes counts and
 * kind from the chart view, so the page matches the screen.
 */
#include "TfrmStatistiche.h"

#include "ReportsHelp.h"
#include "VisitChartView.h"
#include "common/DataFolder.h"
#include "common/FormMessages.h"
#include "common/RecordFile.h"
#include "common/Text.h"
#include "register/core/TSchedaVisita.h"
#include "register/core/VisitRules.h"
#include "reports/core/Copies.h"
#include "reports/core/ReportTexts.h"
#include "reports/core/Summary.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/KeyRules.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Printing.h"
#include "widgets/StatusLine.h"
#include "widgets/TfrmGuida.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {

// Both panels get the full panel size at the same origin and so cover each other; onShow and
// showChart keep one visible and the other hidden.
QWidget* addPanel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(0, 0, ResidentWindow::kPanelSize.width(),
                       ResidentWindow::kPanelSize.height());
    return panel;
}

PageDocument chartPage(const std::array<int, 12>& counts, ChartKind kind) {
    Page page;
    // The drawing captures counts and kind by value, so the page does not depend on the chart view
    // or on this function's arguments when it is drawn later.
    page.drawings.push_back({QStringLiteral("ChartStats"), QRectF(0, 0, 277, 190),
                             [counts, kind](QPainter& p, const QRectF& place) {
                                 drawVisitChart(p, place, counts, kind);
                             }});
    return {QStringLiteral("Statistiche visite mensili"), a4(QPageLayout::Landscape), {page}};
}

} // namespace

TfrmStatistiche::TfrmStatistiche(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmStatistiche"),
                     QStringLiteral(" Quarvenda - Statistiche visite mensili"), services, router) {
    QWidget* p = panel();
    buildYearPanel(p);
    buildChartPanel(p);
    m_lblFile = addHiddenLabel(p, QStringLiteral("lblFile"));
}

// The year to open, under which the counting shows its progress.
void TfrmStatistiche::buildYearPanel(QWidget* p) {
    m_panAvvio = addPanel(p, QStringLiteral("panAvvio"));
    addSection(m_panAvvio, QStringLiteral("shpAnno"), QString(), QRect(247, 220, 500, 230));
    addLabel(m_panAvvio, QStringLiteral("lblIstruzioni"),
             QStringLiteral("Indicare l'anno solare e premere Apri."), QRect(267, 240, 460, 30),
             verdanaBold(12), Qt::AlignCenter);
    m_txtAnno = addEdit(m_panAvvio, QStringLiteral("txtAnno"), 4, QRect(337, 290, 140, 48),
                        verdanaBold(20));
    m_txtAnno->setAlignment(Qt::AlignCenter);
    FocusHighlight::attach(m_txtAnno);
    auto* apri = addButton(m_panAvvio, QStringLiteral("btnApri"), QStringLiteral("Apri"),
                           QRect(507, 294, 150, 40));
    apri->setFont(verdanaBold(12));
    auto* guida = new PictureButton(QStringLiteral("imgGuida"),
                                    QStringLiteral(":/pictures/guida.svg"), m_panAvvio);
    guida->setGeometry(267, 370, 150, 55);
    auto* esci = new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/pictures/esci.svg"),
                                   m_panAvvio);
    esci->setGeometry(577, 370, 150, 55);
    DigitOnlyFilter::install(m_txtAnno);
    // The same pair of year rules as in the period selection: one filter for the keys, one rule
    // for the text as a whole.
    TextRule::install(m_txtAnno, {FieldRule::Digits});
    ReturnChain::link(m_txtAnno, apri);
    const auto help = [this] { openHelp(m_services, this, statisticsHelp()); };
    connect(guida, &PictureButton::clicked, this, help);
    connect(esci, &PictureButton::clicked, this, &QWidget::close);
    // Under the year box, counting a big year on a slow share can be stopped.
    m_counting = new JobRunner(m_services, m_panAvvio, QRect(247, 462, 500, 34), {apri});
    connect(apri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);
}

// The chart with its title, its buttons and the status line.
void TfrmStatistiche::buildChartPanel(QWidget* p) {
    m_panContainer = addPanel(p, QStringLiteral("panContainer"));
    m_lblTitolo = addLabel(
        m_panContainer, QStringLiteral("lblTitolo"),
        QStringLiteral("Rappresentazione grafica delle visite registrate nell'anno solare."),
        QRect(10, 6, 975, 28), verdanaBold(13), Qt::AlignCenter);
    palette::setTextColor(m_lblTitolo, palette::kNavy);
    addLabel(m_panContainer, QStringLiteral("lblRiga1"),
             QStringLiteral("Il presente grafico statistico mostra le visite totalizzate in "
                            "ciascun mese dell'anno in base agli ingressi registrati."),
             QRect(10, 36, 975, 20), QFont(QStringLiteral("Verdana"), 9), Qt::AlignCenter);
    addLabel(m_panContainer, QStringLiteral("lblRiga2"),
             QStringLiteral("Servirsi dei pulsanti in calce per visualizzare il tipo di grafico "
                            "desiderato e per mandarlo in stampa."),
             QRect(10, 56, 975, 20), QFont(QStringLiteral("Verdana"), 9), Qt::AlignCenter);
    m_chart = new VisitChartView(m_panContainer);
    m_chart->setGeometry(10, 82, 975, 520);

    // Created before the buttons, because the loop below registers their hover texts with it.
    m_panInfo =
        new StatusLine(QStringLiteral("Grafico statistico delle visite mensili."), m_panContainer);
    m_panInfo->setGeometry(0, 662, 995, 30);
    // One row of the button table; the loop below turns each row into a button, its hover text and
    // its click.
    struct Button {
        const char* name;
        const char* text;
        const char* hover;
        int x, width;
        std::function<void()> click;
    };
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new field has to be added at the same place in both.
    const Button buttons[] = {
        {.name = "btnTorta",
         .text = "Visualizza grafico a torta",
         .hover = "Visualizza le statistiche delle visite sotto forma di grafico a torta "
                  "tridimensionale.",
         .x = 10,
         .width = 230,
         .click = [this] { m_chart->setKind(ChartKind::Pie); }},
        {.name = "btnBarre",
         .text = "Visualizza grafico a barre",
         .hover = "Visualizza le statistiche delle visite sotto forma di grafico a barre "
                  "tridimensionali.",
         .x = 250,
         .width = 230,
         .click = [this] { m_chart->setKind(ChartKind::Bars); }},
        {.name = "btnStampa",
         .text = "Stampa grafico",
         .hover = "Stampa il grafico corrente.",
         .x = 490,
         .width = 170,
         .click = [this] { btnStampaClick(); }},
        {.name = "btnEsci",
         .text = "Esci",
         .hover = "Esci da questo ambiente di lavoro.",
         .x = 825,
         .width = 160,
         .click = [this] { close(); }},
    };
    for (const Button& b : buttons) {
        auto* button = addButton(m_panContainer, QString::fromLatin1(b.name),
                                 QString::fromUtf8(b.text), QRect(b.x, 612, b.width, 40));
        button->setFont(verdanaBold(10));
        m_panInfo->addHover(button, QString::fromUtf8(b.hover));
        // connect stores its own copy of the function, so the table may end with this method. What
        // the functions capture is the window itself, which is also the receiver of the
        // connection.
        connect(button, &QPushButton::clicked, this, b.click);
    }
    auto* cmdGuida = new PictureButton(QStringLiteral("cmdGuida"),
                                       QStringLiteral(":/pictures/tb_guida.svg"), m_panContainer);
    cmdGuida->setGeometry(680, 614, 36, 36);
    m_panInfo->addHover(cmdGuida,
                        QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    // The casts give the braces a single element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* background :
         {static_cast<QWidget*>(this), p, m_panContainer, static_cast<QWidget*>(m_chart)})
        m_panInfo->addBackground(background);
    connect(cmdGuida, &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, statisticsHelp()); });
}

// Stops the counting before the base class handles the event, so it does not go on behind a hidden
// window. m_counting is created in the constructor and needs no null check.
void TfrmStatistiche::hideEvent(QHideEvent* event) {
    m_counting->stop();
    ResidentWindow::hideEvent(event);
}

// Each showing starts over at the year panel with the current year, whatever chart was open
// before.
void TfrmStatistiche::onShow() {
    m_txtAnno->setText(QString::number(m_services.clock->today().year()));
    m_txtAnno->setFocus();
    // Clears the chart of the year opened earlier.
    m_chart->clear();
    m_panAvvio->show();
    m_panContainer->hide();
}

void TfrmStatistiche::btnApriClick() {
    // typedYear gives no value for a text it does not take as a year; the warning then leaves the
    // operator in the field.
    const std::optional<QString> typed = typedYear(m_txtAnno->text());
    if (!typed) {
        m_services.messages->typed(this, MessageKind::Warning, kYearWarning);
        m_txtAnno->setFocus();
        return;
    }
    // The one checked text serves the file name, the comparison in countMonths and the chart's
    // title, so the three cannot disagree.
    const QString year = *typed;
    const QString path = m_services.folder.file(yearFileName(year));
    m_lblFile->setText(path);
    // Path, year and disk are captured by value, so the job does not read the window's fields
    // while the operator may be changing them. An IoError from countMonths, which includes a file
    // not read to its end, leads to the last callback.
    m_counting->run<std::array<int, 12>>(
        [path, year, disk = m_services.disk](Progress& p) {
            return countMonths(path, year, *disk, &p);
        },
        [this, year](std::array<int, 12> counts) { showChart(year, counts); },
        [this](const IoError&) {
            // Counting a year the program cannot read is no chart: say so and stay.
            m_services.messages->typed(this, MessageKind::Warning,
                                       namingDataFolder(kCountFailed, m_services.folder.path()));
            m_txtAnno->setFocus();
        });
}

// Title and counts are set before the panels are swapped, so the chart appears with its new
// figures. The year panel goes out of sight until onShow runs again.
void TfrmStatistiche::showChart(const QString& year, const std::array<int, 12>& counts) {
    m_lblTitolo->setText(QStringLiteral("Rappresentazione grafica delle visite registrate "
                                        "nell'anno ") +
                         year + u'.');
    m_chart->setCounts(counts);
    m_panAvvio->hide();
    m_panContainer->show();
}

// Printing can end early in three ways: a No to the question, no answer to the prompt for copies,
// or a number that copiesToPrint refuses. The last of them shows a warning, the other two end
// silently.
void TfrmStatistiche::btnStampaClick() {
    if (m_services.messages->ask(this, kAskPrintChart) == Answer::No)
        return;
    // The prompt starts from "1", so accepting it as it stands asks for a single copy.
    const auto answer =
        m_services.messages->input(this, kCopiesCaption, kCopiesPrompt, QStringLiteral("1"));
    if (!answer)
        return;
    // Holds either the number of copies or a refusal with its own warning text. The refusal must
    // be dealt with first, because std::get<int> below throws if the variant does not hold the
    // number.
    const auto copies = copiesToPrint(*answer);
    if (const auto* refused = std::get_if<CopiesRefused>(&copies)) {
        m_services.messages->typed(this, MessageKind::Warning, refused->warning);
        return;
    }
    // Counts and kind are read from the view at this point, so a switch between pie and bars made
    // before printing is what reaches the page.
    printOrWarn(m_services, this, chartPage(m_chart->counts(), m_chart->kind()),
                {std::get<int>(copies), PrintOptions::AskFirst});
}

} // namespace quarvenda
