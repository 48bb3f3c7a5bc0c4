/*
 * Asks for filter texts and lists the records that match. Two panels share one place in the
 * window: the filters, shown first, and the inherited result panel, which replaces them once a
 * search succeeds. A click on btnCerca, or searchFor from code, gathers the edits into a FilterSet
 * on the window's thread. The job runner then does the search and the sort in the background and
 * reports to showFound or to the failure handler.
 */
#include "SearchWindow.h"

#include "FocusHighlight.h"
#include "FormKit.h"
#include "JobRunner.h"
#include "KeyRules.h"
#include "MarkerLabel.h"
#include "Palette.h"
#include "PictureLabel.h"
#include "common/FormMessages.h"
#include "common/RecordFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

SearchWindow::SearchWindow(const QString& name, const QString& caption, const QString& area,
                           const Services& services, QWidget* parent, const RecordLayout& layout,
                           const std::vector<Filter>& filters)
    : RecordListWindow(name, caption, {area, ListOrder::Sorted, 11, ListLook::WithCount}, services,
                       parent),
      m_layout(layout) {
    m_panAvvio = new QWidget(this);
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry(resultPanel()->geometry());
    m_panAvvio->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(m_panAvvio, palette::kPanel, 8);
    resultPanel()->hide();

    buildInstructions();
    buildFilters(filters);

    auto* annulla = addButton(m_panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"),
                              QRect(12, 486, 140, 32));
    auto* cerca = addButton(m_panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"),
                            QRect(681, 486, 140, 32));
    m_lblAttendere = addLabel(m_panAvvio, QStringLiteral("lblAttendere"),
                              QStringLiteral("Ricerca schede in corso. Attendere..."),
                              QRect(160, 486, 513, 32), verdanaBold(10), Qt::AlignCenter);
    palette::setTextColor(m_lblAttendere, palette::kDarkCyan);
    m_lblAttendere->hide();
    m_lblConta = addHiddenLabel(m_panAvvio, QStringLiteral("lblConta"), QStringLiteral("0"));
    m_lblMemory = new MarkerLabel(m_panAvvio);

    m_searching = new JobRunner(services, m_panAvvio, QRect(160, 440, 513, 34), {cerca});
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
}

void SearchWindow::buildInstructions() {
    addSection(m_panAvvio, QStringLiteral("shpIstruzioni"), QString(), QRect(12, 10, 809, 92));
    auto* lens = new PictureLabel(QStringLiteral("imgCerca"),
                                  QStringLiteral(":/pictures/tb_trova.svg"), m_panAvvio);
    lens->setGeometry(24, 30, 52, 52);
    const char* const instructions[] = {
        "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
        "trovare e premere il pulsante Cerca.",
        "Lasciare in bianco tutti gli altri campi.",
        "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."};
    const QRect places[] = {{90, 14, 720, 34}, {90, 50, 720, 20}, {90, 72, 720, 20}};
    for (int i = 0; i < 3; ++i) {
        auto* label = addLabel(m_panAvvio, QStringLiteral("lblAvviso%1").arg(i + 1),
                               QString::fromUtf8(instructions[i]), places[i],
                               QFont(QStringLiteral("Verdana"), 9));
        label->setWordWrap(true);
    }
}

// An edit for each filter, two to a row, in a Return cycle.
void SearchWindow::buildFilters(const std::vector<Filter>& filters) {
    QList<QWidget*> chain;
    for (size_t i = 0; i < filters.size(); ++i) {
        // Even indexes go left, odd ones right, and every second filter starts a row: index 3
        // lands at x 430, y 118 + 1 * 62 = 180.
        const int x = i % 2 == 0 ? 40 : 430;
        const int y = 118 + int(i / 2) * 62;
        // The label takes the edit's name with its first three letters replaced: txtNome would
        // give lblNome.
        auto* label = addLabel(
            m_panAvvio, QStringLiteral("lbl") + QString::fromLatin1(filters[i].edit).mid(3),
            QString::fromUtf8(filters[i].label), QRect(x, y, 360, 20), verdanaBold(9));
        auto* edit = addEdit(m_panAvvio, QString::fromLatin1(filters[i].edit), 32767,
                             QRect(x, y + 22, 360, 30), verdanaBold(12));
        label->setBuddy(edit); // what a screen reader calls the filter
        FocusHighlight::attach(edit);
        // The order kept here decides which edit showEvent focuses and in which order
        // btnCercaClick adds the filters.
        m_filters.emplace_back(edit, filters[i].field);
        chain.append(edit);
    }
    ReturnChain::cycle(chain);
}

void SearchWindow::setMarker(const QString& word) {
    m_lblMemory->setText(word);
}

// Needs at least one filter, since front() of an empty vector is undefined. The focus is set after
// the base class has done its own work on showing.
void SearchWindow::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    m_filters.front().first->setFocus();
}

// The search is stopped before the base class empties the list.
void SearchWindow::done(int result) {
    m_searching->stop();
    m_lblAttendere->hide();
    RecordListWindow::done(result);
}

// Empties the edits of all other fields, so texts left from an earlier search do not narrow this
// one. A `field` that no filter has leaves every edit empty, and the search still runs.
void SearchWindow::searchFor(int field, const QString& text) {
    for (const auto& [edit, shown] : m_filters)
        edit->setText(shown == field ? text : QString());
    btnCercaClick();
}

void SearchWindow::btnCercaClick() {
    // Built here and captured by value below, so the background work reads no widget and later
    // typing cannot alter a running search.
    FilterSet set(m_layout);
    for (const auto& [edit, field] : m_filters)
        set.add(field, edit->text());
    m_lblConta->setText(QString::number(set.count()));
    m_lblAttendere->show();
    // search() itself is called here, on the window's thread; only the function it returns runs in
    // the background, followed by the sort that inListOrder adds.
    m_searching->run<ListLines>(
        inListOrder([search = search(), set](Progress& progress) { return search(set, progress); }),
        [this](ListLines found) { showFound(std::move(found)); },
        [this](const IoError& failure) {
            // Only showFound switches panels, so the filters and their texts are still up behind
            // the message, ready for another search.
            m_lblAttendere->hide();
            m_services.messages->plain(this, readFailureText(failure, m_services.folder.path()));
        });
}

void SearchWindow::showFound(ListLines found) {
    m_lblAttendere->hide();
    // Counted before the lines are moved out of `found` below.
    setCount(int(found.lines.size()));
    const bool complete = found.complete;
    setLines(std::move(found.lines));
    resultPanel()->show();
    m_panAvvio->hide();
    guardAgainstDoubleClick();
    findEdit()->clear();
    findEdit()->setFocus();
    // Comes last, so the partial list is already in view when the warning appears.
    if (!complete)
        m_services.messages->typed(this, MessageKind::Warning, kListIncomplete);
}

} // namespace quarvenda
